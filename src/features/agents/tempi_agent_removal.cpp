/*
 * Removes an agent from a workspace after the user has seen a preview, given a reason and ticked a
 * consent. tempiRemoveWorkspaceAgent() is the entry: it runs previewAndConfirm(), which loads the
 * preview, opens the dialog and waits for it to close. The dialog sends the removal itself and
 * closes with the reason only once it is applied, so the presence of a reason is what makes the
 * answer true. The user's rights are tested before the preview, after it and again just before
 * sending, because each wait leaves time for them to change.
 */
#include <QKeyEvent>

#include "data/api/tempi_agent_removal_api.h"
#include "features/agents/tempi_agent_edit.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {
namespace {

constexpr int kDialogWidth = 480;
// Also written out in the helper text of the reason field, so both have to change together.
constexpr int kShortestReason = 3;
constexpr int kLongestReason = 500;

using Confirm = std::function<Future<>(QString reason)>;

/// The owner's consent to the removal, tinted once given. Without `onChanged` (while the removal runs) it is dimmed;
/// the checkbox shows the keyboard focus itself.
struct TempiWorkspaceRemovalConsent {
    bool value = false;
    Callback<bool> onChanged;

    View build(Context) const {
        return TintedBox{.tone = value ? Tone::danger : Tone::neutral,
                         .padding = 4,
                         .child = Checkbox{.name = u"tempi-removal-consent"_s,
                                           .label = u"Je confirme le retrait de cet agent de ce workspace."_s,
                                           .value = value,
                                           .onChanged = onChanged}};
    }
};

struct TempiWorkspaceRemovalConfirmation {
    QString agentName;
    QString workspaceName;
    /// Fails as the removal does.
    Confirm onConfirm;
    /// After a lost answer: whether the agent is gone.
    Task<bool> removed;
    // Closing with a reason means that the removal was applied; closing without one means that the
    // agent was kept.
    Close<QString> close;

    static std::shared_ptr<ViewState> createState();
};

// Keeps the reason and the consent while the dialog is open and runs the removal, so that a
// refusal can be shown beside what was typed and tried again without reopening.
class RemovalConfirmationState : public StateOf<TempiWorkspaceRemovalConfirmation> {
    Future<void> confirm() {
        // Keeps a repeated tap from sending a second removal. The consent and the length of the
        // reason are not tested here: the confirm button has no action until both are met.
        if (!write_.maySend()) co_return;
        // Read once before waiting, so the reason sent and the reason handed back on closing are
        // the same text.
        const QString reason = reason_->value().trimmed();
        const bool applied =
            co_await write_.send(*this, {.write = [confirm = inputs().onConfirm, reason] { return confirm(reason); },
                                         .landed = inputs().removed,
                                         .words = {.subject = u"le retrait de l’agent"_s,
                                                   .feminine = false,
                                                   .refusalCause = TempiAgentRemovalApi::removalRefusalCause}});
        // A removal that was not applied leaves the dialog open, with the notice below the consent
        // as the place for its message.
        if (applied && mounted()) inputs().close(reason);
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        const bool busy = write_.busy();
        // Counts the trimmed text, so spaces do not help: "  ab  " has length 2 and keeps the
        // button inactive, while "abc" has 3 and passes once the consent is ticked. This is worked
        // out during build, which is why the reason field asks for a rebuild at each edit.
        const bool ready = consentGiven_ && reason_->value().trimmed().size() >= kShortestReason;
        const View consent = TempiWorkspaceRemovalConsent{
            .value = consentGiven_,
            .onChanged = busy ? Callback<bool>() : Callback<bool>([this](bool ticked) { set(consentGiven_, ticked); })};
        const View content =
            Column{.gap = 12,
                   .children = {
                       Text{.text = inputs().agentName, .style = TempiTextStyles::title()},
                       Muted{.text = u"Workspace : "_s + inputs().workspaceName},
                       Text{.text = u"Cet agent perdra son accès à ce workspace dans Tempiro, Invoza, Crewpod, Remindo "
                                    u"et les outils liés. La synchronisation ne le réactivera pas."_s},
                       Text{.text = u"Son compte global, ses autres workspaces et les historiques de factures, "
                                    u"salaires, paiements et suivi sont conservés. Ce retrait est distinct de "
                                    u"l’archivage."_s},
                       TextField{.name = u"tempi-removal-reason"_s,
                                 .controller = reason_,
                                 .label = u"Motif du retrait"_s,
                                 .helper = u"Au moins 3 caractères. Conservé dans l’audit."_s,
                                 .lines = 3,
                                 .maxLength = kLongestReason,
                                 .masked = tempiPrivacyMaskingEnabled().value(),
                                 .enabled = !busy,
                                 .onChanged = [this](const QString&) { rebuild(); }},
                       consent, write_.notice([this] { write_.check(*this); }, u"tempi-removal-error"_s)}};
        const View body = DialogBody{
            .name = u"tempi-workspace-removal"_s,
            .title = u"Retirer du workspace ?"_s,
            .content = content,
            .actions = write_.actions(Button{.name = u"tempi-close-workspace-removal"_s,
                                             .label = u"Conserver l’agent"_s,
                                             .kind = ButtonKind::text,
                                             .onTap = inputs().close},
                                      Button{.name = u"tempi-confirm-workspace-removal"_s,
                                             .label = busy ? u"Retrait en cours…"_s : u"Retirer du workspace"_s,
                                             .icon = Icons::person_remove,
                                             .kind = ButtonKind::filled,
                                             .tone = Tone::danger,
                                             .onTap = tapIf(ready, [this] { confirm(); })})};
        // Claims Escape only while the removal runs. Closing then would unmount the dialog before
        // confirm() could return the reason, and the caller would be told that nothing was removed
        // even if the removal went through. At other times the key is left to the dialog.
        return Interactive{.role = QAccessible::Grouping,
                           .onKey = [busy](const QKeyEvent& event) { return busy && event.key() == Qt::Key_Escape; },
                           .child = body};
    }

    TextController reason_ = makeTextController();
    // Starts unticked each time the dialog opens, so consent is not carried over from an earlier
    // removal.
    bool consentGiven_ = false;
    TempiFormWrite write_;
};

std::shared_ptr<ViewState> TempiWorkspaceRemovalConfirmation::createState() {
    return std::make_shared<RemovalConfirmationState>();
}

// Sends the removal that the dialog confirmed. The arguments are taken by value because the
// coroutine outlives the call that started it.
Future<> removeAfterConfirmation(std::function<bool()> stillAllowed, std::shared_ptr<BackendClient> client,
                                 TempiAgentRemovalPreview preview, QString reason) {
    // Nothing is sent once the user's rights here have changed: this is told as the backend's own refusal would be.
    if (!stillAllowed()) throw BackendError(u"42501"_s, u"workspace_access_changed"_s);
    // Uses the identifiers and the revision from the preview, so the request refers to the state
    // that the user was shown rather than to whatever is current.
    co_await TempiAgentRemovalApi::remove(client, {.workspaceId = preview.workspaceId,
                                                   .agentProfileId = preview.agentProfileId,
                                                   .expectedRevision = preview.revision,
                                                   .reason = reason});
}

// Answers true only after an applied removal. A failed preview is not handled here; it passes on
// to the caller, which reports it.
Future<bool> previewAndConfirm(Context context, TempiAgentProfile profile, std::function<bool()> stillAllowed,
                               std::shared_ptr<BackendClient> client, QString workspaceId) {
    const auto preview = co_await TempiAgentRemovalApi::preview(client, {workspaceId, profile.agentProfileId});
    // Loading the preview takes time: the view may have closed or the rights may have changed, and
    // in either case the dialog is not opened.
    if (!context.mounted() || !stillAllowed()) co_return false;
    const bool masked = tempiPrivacyMaskingEnabled().value();
    // A click outside does not close the dialog. The nested functions copy what they need, so the
    // removal can be sent again or checked later while the dialog stays open.
    const auto reason = co_await tempiShowDialog<QString>(
        context, {.maxWidth = kDialogWidth, .barrierDismissible = false}, [=](Context, Close<QString> close) -> View {
            return TempiWorkspaceRemovalConfirmation{
                .agentName = tempiPrivatePerson(profile.displayLabel, masked),
                .workspaceName = tempiPrivateIdentity(preview.workspaceName, {.enabled = masked}),
                .onConfirm =
                    [=](QString typed) { return removeAfterConfirmation(stillAllowed, client, preview, typed); },
                .removed =
                    [=] {
                        return TempiAgentRemovalApi::removed(client, {preview.workspaceId, preview.agentProfileId});
                    },
                .close = close};
        });
    // The reason itself is not used further; it only tells an applied removal from a dialog that
    // was closed to keep the agent.
    co_return reason.has_value();
}

} // namespace

Future<bool> tempiRemoveWorkspaceAgent(Context context, TempiAgentProfile profile, std::function<bool()> stillAllowed,
                                       std::shared_ptr<BackendClient> client, QString workspaceId) {
    // Comes before the first request, so without the right nothing is loaded and no dialog
    // appears.
    if (!stillAllowed()) co_return false;
    // Turns a thrown failure into a value that can be reported below. A refused removal is dealt
    // with inside the open dialog, so what arrives here is a failure outside that send, such as
    // the preview's.
    const auto outcome = co_await settle(previewAndConfirm(context, profile, stillAllowed, client, workspaceId));
    if (outcome.ok()) co_return outcome.value();
    // The message needs a view that is still there; without one the failure is reported only as
    // false.
    if (context.mounted()) showMessage(context, TempiAgentRemovalApi::removalError(outcome.failure()), Tone::danger);
    co_return false;
}

} // namespace tempi
