/*
 * Asks the backend whether the signed-in user may use the product, and turns each outcome into a
 * decision. A record goes through fromMap, which reads it, and then admitting, which withholds
 * access from a reviewer without a valid grant. Errors become refusals whose reason tells a denial
 * from a question that got no answer.
 */
#include "access/tempi_product_access.h"

#include "backend/backend_client.h"
#include "core/log.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

using Decision = TempiProductAccessDecision;

constexpr Duration kCheckLimit = 12s;

// 42501 is PostgreSQL's insufficient privilege, a real denial. PGRST202 and 42883 mean that the
// function was not found, which isUnavailable counts as no answer.
Decision decisionAfter(const Failure& failure) {
    if (failure.is<TimeoutError>()) return Decision::timedOut();
    const QString code = failure.backendCode();
    if (code == u"42501") return Decision::refusal(u"access_denied"_s);
    if (isOneOf(code, {u"PGRST202", u"42883"})) return Decision::refusal(u"entitlement_unavailable"_s);
    return Decision::refusal(u"access_check_error"_s);
}

// The client is taken by value, so the coroutine keeps it alive when the controller is gone.
Future<Decision> ask(std::shared_ptr<BackendClient> client) {
    const auto userId = client->userId();
    if (!userId) co_return Decision::refusal(u"not_authenticated"_s);
    try {
        const Json answer =
            co_await client->schema(u"tempi_api"_s).rpc(deployment().productAccessProcedure, {}, kCheckLimit);
        // The user can change while the call is pending, and the answer would then belong to
        // someone else. The throw is caught below and ends as a refusal.
        if (client->userId() != userId) throw StateError(u"The user changed during the check."_s);
        // The answer may be one object or a list of rows, of which the first counts.
        const Json record = answer.isObject() ? answer : answer.rows().value(0);
        if (record.size() == 0) co_return Decision::refusal(u"empty_access_response"_s);
        co_return Decision::fromMap(record).admitting(userId);
    } catch (...) {
        logFailure(u"[AUTH] checkAccess"_s, Failure::current());
        co_return decisionAfter(Failure::current());
    }
}

} // namespace

Decision Decision::fromMap(const Json& map) {
    // Nothing but a JSON true allows. A record without a reason gets one that matches this flag.
    const bool allowed = map["allowed"].isTrue();
    Decision decision{.allowed = allowed,
                      .reason = map["reason"].text(allowed ? u"allowed"_s : u"access_denied"_s),
                      .role = map["role"].isNull() ? OptionalText() : map["role"].text(),
                      .productKey = map["product_key"].text(u"tempi"_s),
                      .source = map["source"].text(u"unknown"_s),
                      .accessProfile = map["access_profile"].optText(),
                      .visibilityScope = map["visibility_scope"].optText(),
                      .workspaceId = map["workspace_id"].optText(),
                      .teamId = map["team_id"].optText(),
                      .reviewerAccess = TempiReviewerAccess::tryParse(map)};
    decision.reviewerMarked = TempiReviewerAccess::marked(decision.accessProfile, decision.role, decision.source);
    return decision;
}

Decision Decision::admitting(const OptionalText& userId) const {
    // Decisions that are already refused, or are not a reviewer's, pass unchanged. The refusal
    // below starts from defaults, so the record's workspace, team and profile do not survive in
    // it.
    if (!allowed || !reviewerMarked || (reviewerAccess && reviewerAccess->validFor(userId, now()))) return *this;
    return {.reason = u"reviewer_grant_invalid"_s, .reviewerMarked = true};
}

bool Decision::isUnavailable() const {
    return isOneOf(reason, {u"entitlement_unavailable", u"identity_access_unavailable", u"empty_access_response",
                            u"access_check_timeout", u"access_check_error"});
}

bool Decision::isPreTeamSelf() const {
    return allowed && source == u"pre_team_existing_membership" && visibilityScope == u"self"_s;
}

bool Decision::isLimitedSelf() const {
    return isPreTeamSelf() || (allowed && visibilityScope == u"self"_s && accessProfile == u"tempi_tracking_only"_s);
}

Future<Decision> TempiSupabaseProductAccessController::checkAccess() const {
    return ask(client_);
}

} // namespace tempi
