/*
 * Shows an agent's sign-in address with a copy button, replaces it through a dialog, and lists
 * former addresses that match a search. The replacement checks the typed address, asks for consent
 * in a second dialog and hands the write to `TempiFormWrite`. Its dialog closes with the new
 * address only once the write is applied. While identities are masked, the copy view and the hint
 * show nothing, whereas the dialog stays open and masks its fields.
 */
#include "features/agents/tempi_agent_email_views.h"

#include "core/process_wide.h"
#include "data/api/tempi_agent_email_api.h"
#include "domain/people/tempi_agent_form.h"
#include "platform/clipboard.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {
namespace {

constexpr int kReplaceDialogWidth = 460;

// Opens above the replacement dialog, which stays in place with its typed text, so the user can
// correct the address after OK.
Future<> tellRefusal(Context context, QString message) {
    co_await tempiShowDialog(context, {.maxWidth = kReplaceDialogWidth}, [message](Context, Close<> close) {
        return DialogBody{.name = u"tempi-agent-email-replace-error"_s,
                          .title = u"Remplacement impossible"_s,
                          .content = Text{.text = message},
                          .actions = {Button{.label = u"OK"_s, .kind = ButtonKind::filled, .onTap = close}}};
    });
}

Future<bool> confirmReplacement(Context context, QString oldEmail, QString newEmail) {
    const auto answer =
        co_await tempiShowDialog<bool>(context, {.maxWidth = kReplaceDialogWidth}, [=](Context, Close<bool> close) {
            return DialogBody{
                .title = u"Confirmer le remplacement"_s,
                .content =
                    Text{.text = oldEmail + u"\n→ "_s + newEmail + u"\n\nPour tous les workspaces de cet employé."_s},
                .actions = {Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = [close] { close(false); }},
                            Button{.name = u"tempi-agent-email-replace-confirm"_s,
                                   .label = u"Confirmer"_s,
                                   .kind = ButtonKind::filled,
                                   .onTap = [close] { close(true); }}}};
        });
    // Closing the dialog without choosing a button gives no answer, which counts as a refusal.
    co_return answer.value_or(false);
}

struct ReplaceDialog {
    QString oldEmail;
    TempiAgentEmailReplacer replace;
    Close<QString> close;

    static std::shared_ptr<ViewState> createState();
};

// Holds the typed address and the state of the write across rebuilds. Enter in the field and the
// submit button both lead to `confirm`.
class ReplaceDialogState : public StateOf<ReplaceDialog> {
    Future<void> confirm() {
        // The guard stands here and not on the button, because Enter in the field also arrives
        // here.
        if (!write_.maySend()) co_return;
        // Copied before the first wait: two dialogs and a write may follow, and the inputs could
        // be replaced during any of them.
        const ReplaceDialog in = inputs();
        const Context context = this->context();
        const QString typed = normalized(field_->value());
        if (!tempiLooksLikeEmail(typed))
            co_return co_await tellRefusal(context, u"La nouvelle adresse e-mail n’est pas valide."_s);
        if (typed == normalized(in.oldEmail))
            co_return co_await tellRefusal(context, u"La nouvelle adresse est identique à l’ancienne."_s);
        // The replacement dialog may have gone while the confirmation was open. Nothing is sent
        // then, even if the answer was yes.
        if (!co_await confirmReplacement(context, in.oldEmail, typed) || !mounted()) co_return;
        const TempiAgentEmailChangeRequest change{.oldEmail = in.oldEmail, .newEmail = typed};
        // The check is optional. Wrapping an empty function in a lambda would make a task that
        // looks usable and throws when called, so an empty task is passed instead.
        const auto replaced = in.replace.replaced;
        const bool applied = co_await write_.send(
            *this, {.write = [replace = in.replace.replace, change] { return replace(change); },
                    .landed = replaced ? Task<bool>([replaced, change] { return replaced(change); }) : Task<bool>(),
                    .words = {.subject = u"le remplacement de l’adresse"_s,
                              .feminine = false,
                              .refusalCause = TempiAgentEmailReplaceApi::agentEmailRefusalCause}});
        // A write that was not applied leaves the dialog open, with its notice and the typed
        // address still there.
        if (applied && mounted()) in.close(typed);
    }

    View build(Context context) override {
        // Read in the build so that the old address and the field follow the same masking state.
        const bool masked = tempiWatchPrivacy(context);
        const View old = Column{.gap = 2,
                                .children = {Muted{.text = u"Ancienne adresse"_s},
                                             Text{.text = tempiPrivateIdentity(inputs().oldEmail, {.enabled = masked}),
                                                  .style = TempiTextStyles::strong()}}};
        // Disabled while the write runs, so the text on screen stays the one that was sent.
        const View field = TextField{.name = u"tempi-agent-email-replace-field"_s,
                                     .controller = field_,
                                     .label = u"Nouvelle adresse"_s,
                                     .icon = Icons::alternate_email,
                                     .masked = masked,
                                     .enabled = !write_.busy(),
                                     .autofocus = true,
                                     .onSubmitted = [this] { confirm(); }};
        const View note = Muted{.text = u"L’employé se connectera avec la nouvelle adresse dans tous ses workspaces. "
                                        u"Aucun message ne lui est envoyé."_s};
        // Read once, so the button's label and the hold on Escape agree within one build.
        const bool busy = write_.busy();
        const View body = DialogBody{
            .name = u"tempi-agent-email-replace-dialog"_s,
            .title = u"Remplacer l’adresse mail"_s,
            .content = Column{.gap = 14,
                              .children = {old, field, note,
                                           write_.notice([this] { write_.check(*this); },
                                                         u"tempi-agent-email-replace-write"_s)}},
            .actions = write_.actions(inputs().close, Button{.name = u"tempi-agent-email-replace-submit"_s,
                                                             .label = busy ? u"Remplacement…"_s : u"Remplacer"_s,
                                                             .icon = Icons::swap_horiz,
                                                             .kind = ButtonKind::filled,
                                                             .onTap = [this] { confirm(); }})};
        return tempiHoldingEscape(busy, body);
    }

    // Created with the state and not in `build`, otherwise each rebuild would empty the field.
    TextController field_ = makeTextController();
    // One object supplies the busy state, the notice and the actions, so all three describe the
    // same write.
    TempiFormWrite write_;
};

std::shared_ptr<ViewState> ReplaceDialog::createState() {
    return std::make_shared<ReplaceDialogState>();
}

} // namespace

Future<void> tempiCopyAgentEmail(Context context, QString address) {
    // Settled so that a clipboard failure becomes a message and not an exception. If the page has
    // gone by then, only the message is dropped; the copy was already attempted.
    const auto copied = co_await settle(processWide<Clipboard>().setText(address));
    if (!context.mounted()) co_return;
    if (copied.ok())
        showMessage(context, u"Adresse e-mail copiée"_s, Tone::success);
    else
        showMessage(context, u"Impossible de copier l’adresse e-mail."_s, Tone::danger);
}

View TempiAgentEmailCopy::build(Context context) const {
    if (isBlank(email) || tempiWatchPrivacy(context)) return {};
    const QString address = trimmed(email);
    // The tap handler keeps its own copies of the context and the address, since this view may be
    // gone when it runs.
    const View copy = IconButton{.icon = Icons::content_copy,
                                 .tooltip = u"Copier l’adresse e-mail"_s,
                                 .size = 28,
                                 .onTap = [context, address] { tempiCopyAgentEmail(context, address); }};
    if (compact) return copy;
    return Row{.gap = 6,
               .children = {Icon{Icons::mail_outline, 16, tempiColors(context).muted},
                            Flexible{.child = Text{.text = address, .maxLines = 1}}, copy}};
}

// Answers none when the dialog closes without a replacement, so a value means that the write was
// applied.
Future<OptionalText> tempiReplaceAgentEmail(Context context, QString oldEmail, TempiAgentEmailReplacer replace) {
    co_return co_await tempiShowDialog<QString>(
        context, {.maxWidth = kReplaceDialogWidth},
        [=](Context, Close<QString> close) { return View(ReplaceDialog{oldEmail, replace, close}); });
}

View TempiAgentOldEmailHint::build(Context context) const {
    // Each line spells out both the old and the current address, so nothing is built while
    // identities are masked.
    if (tempiWatchPrivacy(context)) return {};
    const auto matches = tempiOldEmailMatches(agents, changes, query);
    if (matches.isEmpty()) return {};
    const auto line = [muted = tempiColors(context).muted](const TempiOldEmailMatch& match) {
        return Row{.gap = 8,
                   .children = {Icon{Icons::swap_horiz, 16, muted},
                                Expanded{.child = Text{.text = u"Ancienne adresse "_s + match.oldEmail + u" → "_s +
                                                               match.currentEmail + u" ("_s + match.label + u")"_s,
                                                       .maxLines = 2}}}};
    };
    return Column{.name = u"tempi-agent-old-email-hint"_s, .gap = 6, .children = each(matches, line)};
}

} // namespace tempi
