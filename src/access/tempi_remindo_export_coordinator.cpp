/*
 * Runs a hand-off from session check to redirect, and reads the backend's explanation when one is
 * refused. prepare settles which user the hand-off is for, waits for the backend, renews an
 * expired session and gets the address; redirectIfCurrent then opens it. Since the user can sign
 * out or change during each wait, requireCurrent reads the session afresh after the waits instead
 * of relying on an earlier copy. The outside calls come in through Steps, which forRoute fills
 * from the process's client.
 */
#include "access/tempi_remindo_export_coordinator.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/supabase_ready.h"
#include "core/errors.h"

namespace tempi {
namespace {

constexpr Duration kRefreshLimit = 10s;
constexpr Duration kReasonLimit = 8s;
constexpr int kMostSteps = 2;

[[noreturn]] void fail(const char* code) {
    throw FormatError(QString::fromUtf8(code));
}

std::optional<TempiRemindoSourceSession> sourceOf(const std::optional<AuthSession>& session) {
    if (!session) return std::nullopt;
    return TempiRemindoSourceSession{session->user.id, session->accessToken, session->isExpired()};
}

Future<std::optional<TempiRemindoSourceSession>> refreshed() {
    const auto client = SupabaseReady::clientOrNull();
    if (!client) co_return std::nullopt;
    const AuthSession session = co_await withTimeout(client->auth().refreshSession(), kRefreshLimit);
    co_return sourceOf(session);
}

Future<Uri> handoffFor(QString target, OptionalText workspaceId, OptionalText state, QString accessToken) {
    // The shared pointer stays in this coroutine's frame, so the client outlives the request it is
    // waiting for.
    const auto client = std::make_shared<TempiRemindoHandoffClient>(target, workspaceId, state);
    co_return co_await client->create(accessToken);
}

OptionalText nonBlank(const Json& value) {
    const auto text = value.ifString();
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return text->trimmed();
}

Future<std::optional<TempiSsoExportReason>> readReason(QString target, QString workspaceId) {
    const auto client = SupabaseReady::clientOrNull();
    if (!client) co_return std::nullopt;
    // settle hands a failure back as a value, so an error or a timeout ends as none instead of
    // being thrown to the reader's caller.
    const auto answer = co_await settle(
        client->schema(u"tempi_api"_s)
            .rpc(u"rpc_sso_export_reason_v1"_s, {{"p_workspace_id", workspaceId}, {"p_app", target}}, kReasonLimit));
    if (!answer.ok()) co_return std::nullopt;
    co_return TempiSsoExportReason::fromJson(answer.value());
}

} // namespace

std::shared_ptr<TempiRemindoExportCoordinator>
TempiRemindoExportCoordinator::forRoute(const QString& target, const TempiOutgoingSsoRequest& request) {
    return std::make_shared<TempiRemindoExportCoordinator>(
        Steps{.isLoggedOut = CorvanaExplicitLogoutMarker::isMarked,
              .waitForReady = SupabaseReady::waitForReady,
              .currentSession = []() -> std::optional<TempiRemindoSourceSession> {
                  // The client is looked up on each call, so a session that changed since forRoute
                  // is seen.
                  const auto client = SupabaseReady::clientOrNull();
                  return client ? sourceOf(client->auth().currentSession()) : std::nullopt;
              },
              .refreshSession = refreshed,
              .createHandoff =
                  [target, request](QString accessToken) {
                      return handoffFor(target, request.workspaceId, request.state, accessToken);
                  },
              .expectedUserId = request.sourceUserId});
}

TempiRemindoSourceSession TempiRemindoExportCoordinator::requireCurrent(const OptionalText& expected) const {
    // The logout marker is checked before the session, so it wins even while a session is still
    // held.
    if (steps_.isLoggedOut()) fail("source_session_logged_out");
    const auto session = steps_.currentSession();
    if (!session || session->userId.isEmpty() || session->accessToken.isEmpty()) fail("source_session_missing");
    // Without an expected user, whoever is signed in is accepted.
    if (expected && *expected != session->userId) fail("source_session_changed");
    return *session;
}

Future<TempiRemindoExportReceipt> TempiRemindoExportCoordinator::prepare() {
    if (steps_.isLoggedOut()) fail("source_session_logged_out");
    // The route's user takes precedence. Otherwise the session held before the wait fixes the
    // user, so a change during waitForReady is noticed. If there is neither, the session found
    // after the wait decides.
    OptionalText expected = steps_.expectedUserId;
    if (!expected) {
        const auto session = steps_.currentSession();
        if (session) expected = session->userId;
    }
    if (!co_await steps_.waitForReady()) fail("source_session_unavailable");
    TempiRemindoSourceSession session = requireCurrent(expected);
    const QString user = session.userId;
    if (session.expired) {
        const auto renewed = co_await steps_.refreshSession();
        if (!renewed || renewed->userId != user) fail("source_session_refresh_invalid");
        // The renewed session is used just to compare users. The token comes from a new read,
        // which also catches a logout or a change of user during the refresh.
        session = requireCurrent(user);
        if (session.expired) fail("source_session_refresh_invalid");
    }
    const Uri address = co_await steps_.createHandoff(session.accessToken);
    // Called for its throw alone. If user A began and B signs in while the hand-off is pending,
    // this fails with "source_session_changed" and A's address is not returned.
    requireCurrent(user);
    co_return TempiRemindoExportReceipt{address, user};
}

Future<bool> TempiRemindoExportCoordinator::redirectIfCurrent(TempiRemindoExportReceipt receipt,
                                                              std::function<Future<bool>(Uri)> redirect) {
    // Time may pass between prepare and this call, so the receipt's user is checked once more
    // before anything opens.
    requireCurrent(receipt.userId);
    co_return co_await redirect(receipt.redirect);
}

std::optional<TempiSsoExportReason> TempiSsoExportReason::fromJson(const Json& answer) {
    // The reason code must be present for the answer to count, though it is not kept.
    if (answer["contract_version"] != "tempi_sso_export_reason_v1" || !nonBlank(answer["reason_code"])) return {};
    const OptionalText title = nonBlank(answer["title_fr"]);
    const OptionalText message = nonBlank(answer["message_fr"]);
    if (!title || !message) return std::nullopt;
    QStringList steps;
    for (const Json& step : answer["steps_fr"].items()) {
        // Blank steps are skipped before the limit counts: "", "a", "b", "c" gives "a" and "b".
        if (const OptionalText text = nonBlank(step); text && steps.size() < kMostSteps) steps.append(*text);
    }
    return TempiSsoExportReason{*title, *message, steps};
}

std::optional<TempiSsoExportReasonReader> tempiSsoExportReasonReader(const QString& target,
                                                                     const OptionalText& workspaceId) {
    if (!workspaceId) return std::nullopt;
    // The workspace is copied out of the optional, so the reader can run after the arguments are
    // gone.
    return [target, workspaceId = *workspaceId] { return readReason(target, workspaceId); };
}

} // namespace tempi
