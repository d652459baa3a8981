/*
 * Loads fraud cases, quotes an amount for a number of minutes, sends decisions and policies, and
 * reads back whether they took hold. The base class covers a workspace month by month; the derived
 * one narrows it to one member's service on one day, for the user signed in when it was built.
 * Cases travel as the JSON that was loaded, and their id and revision go back with a quote or
 * decision. A confirmed decision is also published as a productivity change.
 */
#include "data/api/tempi_fraud_review_api.h"

#include "data/api/tempi_rpc.h"
#include "domain/activity/tempi_productivity_cache_change.h"

#include <typeinfo>

namespace tempi {
namespace {

// Given to the reads; decisions and policy saves are sent without it.
constexpr auto kReadLimit = 30s;

// Only a literal true counts, so an answer without "ok" throws too.
void checkConfirmed(const Json& answer) {
    if (!answer["ok"].isTrue()) throw StateError(u"fraud_review_reload_required"_s);
}

// The revision says which version of the case the reviewer had in hand; decided() later measures
// against the same number.
JsonObject caseParams(const QString& workspaceId, const Json& fraudCase) {
    return {{"p_workspace_id", workspaceId}, {"p_case_id", fraudCase["id"]}, {"p_revision", fraudCase["revision"]}};
}

/// What a case's status becomes by the decision `action`.
QString statusAfter(const QString& action) {
    if (action == u"confirm") return u"validated"_s;
    if (action == u"dismiss") return u"dismissed"_s;
    // Any action other than the two above ends here.
    return u"restored"_s;
}

} // namespace

Future<Json> TempiFraudReviewApi::load(Query query) {
    const Json answer = co_await TempiRpc::Schema(client).rpc(u"rpc_get_fraud_review_v1"_s,
                                                              {{"p_workspace_id", workspaceId},
                                                               {"p_start", startOfMonth(query.month)},
                                                               {"p_end", endOfMonth(query.month)},
                                                               {"p_status", query.status},
                                                               {"p_limit", kPageSize},
                                                               {"p_offset", query.offset}},
                                                              kReadLimit);
    // The workspace is compared so that another one's cases are never shown, and the right to
    // review must be stated as true. The service variant below accepts either value.
    if (answer["workspace_id"] != workspaceId || !answer["can_review"].isTrue() || !answer["cases"].isArray())
        throw FormatError(u"fraud_review_unavailable"_s);
    co_return answer;
}

Future<Json> TempiFraudReviewApi::quote(Json fraudCase, int minutes) {
    const Json answer = co_await TempiRpc::Schema(client).rpc(
        u"rpc_quote_fraud_review_v1"_s, caseParams(workspaceId, fraudCase).set("p_minutes", minutes), kReadLimit);
    // Hash and amount are both required, since decide() sends both back with the decision.
    if (!answer["quote_hash"].isString() || !answer["amount_fcfa"].isNumber())
        throw FormatError(u"fraud_quote_unavailable"_s);
    co_return answer;
}

Future<> TempiFraudReviewApi::decide(Json fraudCase, QString action, TempiFraudDecision decision) {
    // Remembered before the wait, to be compared once the answer is in.
    const OptionalText actor = client->userId();
    JsonObject parameters = caseParams(workspaceId, fraudCase);
    parameters.setAll({{"p_action", action},
                       {"p_reason", decision.reason},
                       {"p_minutes", decision.minutes},
                       {"p_amount_fcfa", decision.amountFcfa},
                       {"p_quote_hash", decision.quoteHash}});
    checkConfirmed(co_await TempiRpc::callWithNulls(client, u"rpc_decide_fraud_review_v1"_s, parameters));
    // After a change of user the decision still stands, but no change is published into the new
    // user's session.
    if (client->userId() == actor)
        TempiProductivityCacheChanges::publish(TempiProductivityCacheChange::fromCase(workspaceId, fraudCase));
}

// Tells from a fresh read whether a decision was applied. False means that the case was found but
// does not show it; a case that is missing or has no numeric revision throws, as nothing can be
// concluded from it.
Future<bool> TempiFraudReviewApi::decided(Json fraudCase, QString action) {
    const Json answer = co_await TempiRpc::Schema(client).rpc(u"rpc_get_fraud_service_v1"_s,
                                                              {{"p_workspace_id", workspaceId},
                                                               {"p_user_uid", fraudCase["user_uid"]},
                                                               {"p_service_date", fraudCase["service_date"]}},
                                                              kReadLimit);
    if (answer["workspace_id"] != workspaceId || !answer["cases"].isArray())
        throw FormatError(u"fraud_service_unavailable"_s);
    for (const Json& found : answer["cases"].items()) {
        if (found["id"] != fraudCase["id"]) continue;
        const auto sent = fraudCase["revision"].ifNumber();
        const auto now = found["revision"].ifNumber();
        if (!sent || !now) throw FormatError(u"fraud_case_revision_unknown"_s);
        // Both conditions are needed. For "dismiss" sent at revision 3, revision 4 with
        // "dismissed" is true; revision 3 with "dismissed" was so beforehand, and revision 4 with
        // "validated" is another decision, so both are false.
        co_return *now > *sent&& found["status"] == statusAfter(action);
    }
    throw FormatError(u"fraud_case_not_found"_s);
}

Future<> TempiFraudReviewApi::savePolicy(JsonObject policy, int revision) {
    checkConfirmed(co_await TempiRpc::callWithNulls(
        client, u"rpc_save_fraud_review_policy_v1"_s,
        {{"p_workspace_id", workspaceId}, {"p_policy", policy}, {"p_revision", revision}}));
}

Future<bool> TempiFraudReviewApi::policyHolds(JsonObject sent, QDate month) {
    // The policy comes along with the month's cases, so the checks in load() apply here too.
    const Json policy = (co_await load({.month = month}))["policy"];
    if (!policy.isObject()) throw FormatError(u"fraud_policy_unavailable"_s);
    // Only the keys that were sent are compared; further keys in the stored policy do not matter.
    for (const auto& [key, value] : sent) {
        const Json& stored = policy[key];
        // 4 and 4.0 are the same threshold.
        const bool same = value.isNumber() ? stored.ifNumber() == value.ifNumber() : stored == value;
        if (!same) co_return false;
    }
    co_return true;
}

bool TempiFraudReviewApi::operator==(const TempiFraudReviewApi& other) const {
    // The types are compared first because the derived hasScopeOf casts `other` without checking
    // it.
    return typeid(*this) == typeid(other) && hasScopeOf(other);
}

bool TempiFraudReviewApi::hasScopeOf(const TempiFraudReviewApi& other) const {
    return client == other.client && workspaceId == other.workspaceId;
}

TempiFraudServiceReviewApi::TempiFraudServiceReviewApi(std::shared_ptr<BackendClient> client, QString workspaceId,
                                                       QString userUid, QDate serviceDate)
    : TempiFraudReviewApi(std::move(client), std::move(workspaceId)),
      userUid(std::move(userUid)),
      serviceDate(serviceDate),
      actorId_(this->client->userId()) {}

// The query is ignored: member and day come from the object, and there is no paging.
Future<Json> TempiFraudServiceReviewApi::load(Query) {
    checkActor();
    const Json answer = co_await TempiRpc::Schema(client).rpc(
        u"rpc_get_fraud_service_v1"_s,
        {{"p_workspace_id", workspaceId}, {"p_user_uid", userUid}, {"p_service_date", serviceDate}}, kReadLimit);
    // Checked again because the user may have changed during the wait, and the answer belongs to
    // the earlier one.
    checkActor();
    // With no paging, a list that has more to come would be incomplete, so has_more must be an
    // explicit false.
    if (!isAboutService(answer) || !answer["can_review"].isBool() || !answer["cases"].isArray() ||
        !answer["has_more"].isFalse())
        throw FormatError(u"fraud_service_unavailable"_s);
    // One case of another workspace, member or day fails the whole load.
    for (const Json& fraudCase : answer["cases"].items()) checkCase(fraudCase);
    co_return answer;
}

Future<Json> TempiFraudServiceReviewApi::quote(Json fraudCase, int minutes) {
    checkCase(fraudCase);
    const Json answer = co_await TempiFraudReviewApi::quote(fraudCase, minutes);
    checkActor();
    co_return answer;
}

Future<> TempiFraudServiceReviewApi::decide(Json fraudCase, QString action, TempiFraudDecision decision) {
    checkCase(fraudCase);
    // Unlike quote(), no check follows the wait: the decision is already made by then, and the
    // base method itself holds back the publishing if the user changed.
    co_await TempiFraudReviewApi::decide(fraudCase, action, decision);
}

Future<> TempiFraudServiceReviewApi::savePolicy(JsonObject, int) {
    // The error arrives through the future, as with the other calls, not as a throw at the call
    // itself.
    return Future<>::failed(StateError(u"fraud_service_policy_not_available"_s));
}

bool TempiFraudServiceReviewApi::hasScopeOf(const TempiFraudReviewApi& other) const {
    // Valid only because operator== has already found both types equal.
    const auto& service = static_cast<const TempiFraudServiceReviewApi&>(other);
    return TempiFraudReviewApi::hasScopeOf(other) && userUid == service.userUid && serviceDate == service.serviceDate &&
           actorId_ == service.actorId_;
}

// Serves for a whole answer and for a single case, as both carry these three fields.
bool TempiFraudServiceReviewApi::isAboutService(const Json& object) const {
    return object["workspace_id"] == workspaceId && object["user_uid"] == userUid &&
           object["service_date"] == serviceDate;
}

void TempiFraudServiceReviewApi::checkActor() const {
    // An object built while nobody was signed in fails here each time; without the first test, two
    // absent users would count as equal.
    if (!actorId_ || actorId_ != client->userId()) throw StateError(u"fraud_service_actor_changed"_s);
}

void TempiFraudServiceReviewApi::checkCase(const Json& fraudCase) const {
    checkActor();
    if (!isAboutService(fraudCase)) throw FormatError(u"fraud_service_scope_changed"_s);
}

} // namespace tempi
