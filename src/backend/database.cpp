/*
 * Turns queries and procedure calls into requests for the client, and the answers into JSON. Each
 * step of a query copies it and changes only the copy, so a partly built query can be reused.
 * Reads go through readWithRetries and then decoded, which throws on a refusal. Procedure calls
 * and updates skip the retries, because a lost answer does not tell whether the write went
 * through.
 */
#include "backend/database.h"

#include "backend/backend_client.h"

namespace tempi {
namespace {

constexpr int kReadRetries = 3;
constexpr Duration kFirstReadPause = 1s;

Future<Json> decoded(Future<HttpResponse> answer) {
    const auto response = co_await answer;
    // The status is checked before parsing, so a refusal whose body is not JSON still gives a
    // BackendError and not a FormatError.
    if (!response.ok()) throw backendErrorFrom(response);
    co_return co_await decodeJson(response.body);
}

/// How long to wait before reading again; none when the outcome is final.
std::optional<Duration> retryPause(const Settled<HttpResponse>& outcome, int retry) {
    // Doubles from the first pause: retries 0, 1 and 2 wait 1 s, 2 s and 4 s.
    const Duration usual = kFirstReadPause * (1 << retry);
    if (!outcome.ok()) return outcome.failure().is<NetworkError>() ? std::optional(usual) : std::nullopt;
    const HttpResponse response = outcome.value();
    if (response.status != 503 && response.status != 520) return {};
    // A missing header or one that holds a date converts to 0, which leaves the usual pause.
    const int asked = response.headers.value("retry-after").toInt();
    return asked > 0 ? Duration(std::chrono::seconds(asked)) : usual;
}

Future<HttpResponse> readWithRetries(std::shared_ptr<BackendClient> client, HttpRequest request) {
    // One deadline spans all attempts and pauses, so retrying never extends the limit that the
    // caller set.
    const Duration deadline = elapsed() + request.limit;
    const auto asker = client->userId();
    for (int retry = 0;; ++retry) {
        const auto outcome = co_await settle(client->send(request));
        const auto pause = retryPause(outcome, retry);
        // Retry 3 is the last, which makes four sends at most. With a 60 s limit, a first attempt
        // lost after 59.5 s ends here, since a 1 s pause would pass the deadline.
        if (!pause || retry == kReadRetries || elapsed() + *pause >= deadline) co_return outcome.value();
        co_await delay(*pause);
        // A request never goes out in the name of someone who did not make it.
        if (client->userId() != asker) co_return outcome.value();
        request.headers.insert("x-retry-count", QByteArray::number(retry + 1));
        request.limit = deadline - elapsed();
    }
}

Future<Json> onlyRow(Future<Json> answer) {
    // No limit is added to the query, so a second row does arrive and is noticed.
    const JsonArray rows = (co_await answer).asArray();
    if (rows.size() > 1) throw BackendError(u"PGRST116"_s, u"Several rows were found where one was expected."_s);
    co_return rows.value(0);
}

Future<void> withoutValue(Future<Json> answer) {
    co_await answer;
}

QString literal(const Json& value) {
    // A string goes in bare, since dump would put quotes around it; other values use their JSON
    // text, as in "eq.true".
    return value.ifString().value_or(value.dump());
}

/// Quoted always, so that no value can end the list or add to it.
QString listItem(QString value) {
    // Backslashes are doubled first; the other way round, those added before quotes would be
    // doubled too. The value a"b becomes "a\"b".
    return u'"' + value.replace(u'\\', uR"(\\)"_s).replace(u'"', uR"(\")"_s) + u'"';
}

} // namespace

Future<Json> DatabaseSchema::rpc(const QString& procedure, const JsonObject& parameters, Duration limit) const {
    const Uri url = client_->config().endpoint(u"/rest/v1/rpc/"_s + encodeUriComponent(procedure));
    auto request = HttpRequest::postJson(url, parameters, {{"content-profile", name_.toUtf8()}});
    request.limit = limit;
    return decoded(client_->send(std::move(request)));
}

TableQuery TableQuery::select(QString columns) const {
    return with(u"select"_s, columns.remove(u' '));
}

TableQuery TableQuery::eq(const QString& column, const Json& value) const {
    return filtered(column, u"eq."_s + literal(value));
}

TableQuery TableQuery::gte(const QString& column, const Json& value) const {
    return filtered(column, u"gte."_s + literal(value));
}

TableQuery TableQuery::lte(const QString& column, const Json& value) const {
    return filtered(column, u"lte."_s + literal(value));
}

TableQuery TableQuery::in(const QString& column, const QStringList& values) const {
    QStringList items;
    for (const QString& value : values) items.append(listItem(value));
    return filtered(column, u"in.("_s + items.join(u',') + u')');
}

TableQuery TableQuery::order(const QString& column, SortOrder direction) const {
    // Earlier terms are kept in front, since with replaces the whole parameter:
    // "day.asc.nullslast" becomes "day.asc.nullslast,id.desc.nullslast".
    QStringList terms = query_.values(u"order"_s);
    terms.append(column + (direction == SortOrder::ascending ? u".asc.nullslast"_s : u".desc.nullslast"_s));
    return with(u"order"_s, terms.join(u','));
}

TableQuery TableQuery::limit(int count) const {
    return with(u"limit"_s, QString::number(count));
}

Future<Json> TableQuery::rows() const {
    return decoded(readWithRetries(client_, {.url = url(), .headers = {{"accept-profile", schema_.toUtf8()}}}));
}

Future<Json> TableQuery::maybeSingle() const {
    return onlyRow(rows());
}

Future<void> TableQuery::update(const JsonObject& values) const {
    auto request = HttpRequest::postJson(url(), values, {{"content-profile", schema_.toUtf8()}});
    // postJson sets POST, which would insert a row. The filters in the address choose the rows to
    // change, so they must be added before this call.
    request.method = "PATCH";
    return withoutValue(decoded(client_->send(std::move(request))));
}

TableQuery TableQuery::filtered(const QString& column, const QString& condition) const {
    TableQuery next = *this;
    // Adds where with replaces, so gte and lte on the same column both apply and form a range.
    next.query_.add(column, condition);
    return next;
}

TableQuery TableQuery::with(const QString& key, QString value) const {
    TableQuery next = *this;
    next.query_.set(key, std::move(value));
    return next;
}

Uri TableQuery::url() const {
    return client_->config().endpoint(u"/rest/v1/"_s + encodeUriComponent(table_), query_);
}

} // namespace tempi
