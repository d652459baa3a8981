/*
 * Shapes what goes to the backend and what comes back: null parameters are dropped, answers become
 * rows or a single object, and user filters are cleaned and applied to table queries. The filter
 * functions keep "no list" apart from "empty list" until filterUserUids, which merges the two.
 * Large filters are split into several reads whose rows are joined again.
 */
#include "data/api/tempi_api_json.h"

#include <algorithm>

#include "domain/activity/tempi_productivity_rules.h"

namespace tempi::TempiApiJson {

JsonObject rpcParams(const JsonObject& parameters) {
    return parameters.withoutNulls();
}

JsonArray ensureList(const Json& answer) {
    return answer.isObject() ? JsonArray{answer} : answer.rows();
}

Json ensureMap(const Json& answer) {
    return ensureList(answer).value(0, JsonObject());
}

JsonArray rowsHolding(const Json& answer, JsonKey key) {
    if (answer.isNull()) return {};
    const auto holdsKey = [key](const Json& row) { return row.isObject() && !row[key].isNull(); };
    const JsonArray rows = answer.isArray() ? answer.items() : JsonArray{answer};
    // all_of holds for an empty array, so [] gives no rows without an error, while one row with a
    // null key rejects the whole answer.
    if (!std::ranges::all_of(rows, holdsKey)) throw FormatError(u"Answer rows without %1."_s.arg(key.toString()));
    return rows;
}

OptionalText cleanString(const OptionalText& text) {
    return cleaned(text);
}

TempiUserFilter normalizeUserUids(const TempiUserFilter& userUids) {
    return userUids ? TempiUserFilter(cleanedList(*userUids)) : std::nullopt;
}

QStringList filterUserUids(const TempiUserFilter& userUids) {
    // Both "everybody" and "nobody" come out as an empty list here, so a caller that must tell
    // them apart needs normalizeUserUids.
    return normalizeUserUids(userUids).value_or(QStringList());
}

TempiUserFilter combineUserFilters(const OptionalText& userUid, const TempiUserFilter& userUids) {
    const auto single = cleanString(userUid);
    const auto allowed = normalizeUserUids(userUids);
    if (!single) return allowed;
    // User "a" with the list a, b gives just a; with the list b alone it gives an empty list,
    // which matchesNobody recognises.
    return !allowed || allowed->contains(*single) ? QStringList{*single} : QStringList();
}

bool matchesNobody(const TempiUserFilter& userUids) {
    return userUids && userUids->isEmpty();
}

TableQuery applyUserFilter(const TableQuery& query, const TempiUserFilter& userUids) {
    if (!userUids) return query;
    return userUids->size() == 1 ? query.eq(u"user_uid"_s, userUids->first()) : query.in(u"user_uid"_s, *userUids);
}

Future<JsonArray> rowsForUsers(std::function<Future<Json>(TempiUserFilter)> read, TempiUserFilter userUids) {
    if (!userUids || userUids->size() <= kUsersPerRead) co_return ensureList(co_await read(userUids));
    QList<Future<Json>> parts;
    // 250 ids make three reads of 100, 100 and 50, since mid stops at the end of the list. All are
    // requested before the first is awaited.
    for (qsizetype first = 0; first < userUids->size(); first += kUsersPerRead)
        parts.append(read(userUids->mid(first, kUsersPerRead)));
    JsonArray rows;
    for (const Json& part : co_await all(parts)) rows.append(ensureList(part));
    co_return rows;
}

bool isNet(const Json& row) {
    return tempiIsFraudNetProductivityAlgorithmVersion(row["algorithm_version"].text());
}

QString formatDate(const DateTime& time) {
    return dateKey(time.date());
}

} // namespace tempi::TempiApiJson
