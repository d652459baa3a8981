/*
 * Draws its child unchanged and, beside it, looks for alerts when it starts or when its workspace
 * or enabled flag changes. A process-wide set lets each pair of user and workspace through once;
 * the alerts that this user has not seen then open a dialog. An action from there either sends an
 * invitation again, with the dialog left open, or closes the dialog and goes to another page.
 */
#include "features/owner_alerts/tempi_owner_alerts_host.h"

#include "access/supabase_ready.h"
#include "core/process_wide.h"
#include "data/api/tempi_invitation_mail.h"
#include "features/owner_alerts/tempi_owner_alerts_dialog.h"
#include "features/session/tempi_session_scope.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_limited_actions.h"

namespace tempi {
namespace {

using AlertsService = TempiOwnerAlertsService;

constexpr int kDialogWidth = 560;

/// Each "user/workspace" that has been looked at.
struct HandledPairs : QSet<QString> {};

// Asks first, then sends. A refusal, or a page that went away during the question, ends it without
// a mail.
Future<> resendInvitation(Context host, QString workspaceId, QString requestId) {
    const bool confirmed = co_await confirmTempiLimitedAction(
        host, u"Un nouveau lien Tempiro sera envoyé à cette personne. Son compte est créé quand elle l’ouvre."_s,
        u"Renvoyer l’invitation ?"_s, u"Envoyer"_s);
    if (!confirmed || !host.mounted()) co_return;

    const auto sent = co_await settle(TempiLimitedManagementSupabaseService::sendInvitation(
        SupabaseReady::clientOrNull(), {.workspaceId = workspaceId, .kind = u"member"_s, .entityId = requestId}));
    // A failed send returns here, before the alerts are invalidated, since nothing has changed for
    // the workspace.
    if (!sent.ok())
        co_return showMessage(host, u"Envoi impossible. Réessayez depuis Agents > Membres."_s, Tone::danger);
    // This is the same instance that check() reads from, so the alert just dealt with does not
    // linger in what it holds.
    processWide<AlertsService>().invalidate(workspaceId);
    tempiInvitationEmailAccepted(host);
}

class AlertsHostState : public StateOf<TempiOwnerAlertsHost> {
    void started() override { schedule(); }

    void inputsChanged(const TempiOwnerAlertsHost& old) override {
        if (old.workspaceId != inputs().workspaceId || old.enabled != inputs().enabled) schedule();
    }

    void schedule() {
        const auto client = SupabaseReady::clientOrNull();
        const QString workspaceId = trimmed(inputs().workspaceId);
        // Leaves before the pair is recorded, so a workspace that is not enabled yet, or has no
        // signed-in user, can still be looked at on a later change.
        if (!inputs().enabled || workspaceId.isEmpty() || !client || !client->userId()) return;
        const QString pair = *client->userId() + u'/' + workspaceId;
        if (processWide<HandledPairs>().contains(pair)) return;
        // Recorded before the read starts, so that a change of inputs meanwhile does not open a
        // second dialog. A read that fails is therefore not repeated for this pair in the same
        // run.
        processWide<HandledPairs>().insert(pair);
        check(client, *client->userId(), workspaceId).ignoreFailure();
    }

    Future<> check(std::shared_ptr<BackendClient> client, QString userUid, QString workspaceId) {
        const AlertsService::Alerts alerts = co_await processWide<AlertsService>().alerts(client, workspaceId);
        const AlertsService::Alerts unseen = AlertsService::unseen(userUid, workspaceId, alerts);
        // The host may have gone during the read.
        if (!mounted() || unseen.isEmpty()) co_return;
        // The callbacks outlive this coroutine, so they hold copies. markSeen receives the full
        // list besides the one alert, not just the unseen part.
        tempiShowDialog(context(), {.maxWidth = kDialogWidth}, [=, this](Context, Close<> close) {
            return TempiOwnerAlertsDialog{
                .alerts = unseen,
                .onSeen =
                    [=](const TempiOwnerAlert& alert) { AlertsService::markSeen(userUid, workspaceId, alert, alerts); },
                .onAction = [=, this](const TempiOwnerAlert& alert) { return act(workspaceId, alert, close); }};
        });
    }

    Future<> act(QString workspaceId, TempiOwnerAlert alert, Close<> close) {
        // A resend without a request id cannot name its invitation, so it falls through to the
        // admin page like the other targets.
        if (alert.target == u"resend_invitation" && alert.requestId)
            co_return co_await resendInvitation(context(), workspaceId, *alert.requestId);
        // The dialog is closed before the page beneath it changes. "planning" leads to /planning,
        // and "teams", for example, to /admin.
        close();
        tempiRouter(context())->navigate(alert.target == u"planning" ? u"/planning"_s : u"/admin"_s);
    }

    View build(Context) override { return inputs().child; }
};

} // namespace

std::shared_ptr<ViewState> TempiOwnerAlertsHost::createState() {
    return std::make_shared<AlertsHostState>();
}

} // namespace tempi
