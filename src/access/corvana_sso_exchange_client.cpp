/*
 * Sends a one-time code to the account platform and reads the session out of the answer. The
 * return address, the code and the state are checked first, so a request that breaks the rules
 * never reaches the network. Refusals made here are thrown as CorvanaSsoExchangeException with a
 * short code as the message; a missing account host comes through as the StateError of
 * exchangeEndpoint.
 */
#include "access/corvana_sso_exchange_client.h"

#include "access/corvana_sso_handoff.h"
#include "backend/http.h"
#include "core/json.h"

namespace tempi {
namespace {

constexpr int kShortestCode = 32;

Uri exchangeUri() {
    const Uri endpoint = CorvanaSsoHandoff::exchangeEndpoint();
    // Trailing slashes go first, so that the path ends in "/exchange" and not in "//exchange".
    QString path = endpoint.path();
    while (path.endsWith(u'/')) path.chop(1);
    return endpoint.withPath(path + u"/exchange");
}

/// Anything that is not a JSON object reads as an empty one.
Json objectOf(const QByteArray& body) {
    const auto parsed = Json::tryParse(body);
    return parsed && parsed->isObject() ? *parsed : Json(JsonObject{});
}

// Null gives an empty text, which the callers treat as missing. Other values that are no string
// are written out as JSON, so a user id of 42 becomes "42".
QString textOf(const Json& value) {
    if (value.isNull()) return {};
    return (value.isString() ? value.asString() : value.dump()).trimmed();
}

CorvanaSsoExchangeException refusal(const char* code) {
    return CorvanaSsoExchangeException(QString::fromUtf8(code));
}

} // namespace

Future<CorvanaSsoSessionPayload> CorvanaSsoExchangeClient::exchange(Exchange request) {
    // The page's own address still carries the code and state, and the check below refuses any
    // address with those keys, so they are removed first.
    const Uri returnTo = CorvanaSsoHandoff::returnToWithoutHandoffParameters(request.returnTo);
    if (!CorvanaSsoHandoff::isAllowedReturnToForApp(request.app, returnTo)) throw refusal("invalid_return_to");
    const QString code = request.code.trimmed();
    const QString state = request.state.trimmed();
    if (code.size() < kShortestCode || !CorvanaSsoHandoff::isValidState(state)) throw refusal("expired_handoff");

    HttpRequest post = HttpRequest::postJson(
        exchangeUri(),
        JsonObject{{"app", request.app}, {"return_to", returnTo.toString()}, {"code", code}, {"state", state}});
    post.limit = kLimit;
    // settle turns a failed request into a value, so that a timeout and a broken connection both
    // end as "exchange_failed".
    const auto sent = co_await settle(sendHttp(post));
    if (!sent.ok()) throw refusal("exchange_failed");
    const HttpResponse response = sent.value();
    const Json answer = objectOf(response.body);
    if (!response.ok()) {
        // The platform's own error code is passed on in lower case; without one, the general code
        // stands in.
        const QString error = textOf(answer["error"]).toLower();
        throw CorvanaSsoExchangeException(error.isEmpty() ? u"exchange_failed"_s : error);
    }

    const Json& session = answer["session"];
    if (!session.isObject()) throw refusal("session_invalid");
    // A missing user reads as an empty object, which leaves the user id empty, and isValid then
    // refuses the session.
    const Json user = session["user"].isObject() ? session["user"] : Json(JsonObject{});
    const CorvanaSsoSessionPayload payload{textOf(session["access_token"]), textOf(session["refresh_token"]),
                                           textOf(user["id"])};
    if (!payload.isValid()) throw refusal("session_invalid");
    co_return payload;
}

} // namespace tempi
