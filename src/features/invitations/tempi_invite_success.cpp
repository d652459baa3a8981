/*
 * Shows what became of an invitation once it exists, and mails invitations or the sign-in guide on
 * request. The success view starts from a queued delivery and, when given a reader, polls it until
 * the state is no longer pending or the reads run out, redrawing after each read. A mail asked for
 * from a page passes through a question, then the page's write, then the service. A
 * TempiUnsureMails shared with the page remembers which answers were lost, so that the next
 * question can warn. The manual view only offers a prepared link to copy.
 */
#include "features/invitations/tempi_invite_success.h"

#include "access/supabase_ready.h"
#include "backend/write_outcome.h"
#include "core/clock.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "features/teams/tempi_team_views.h"
#include "platform/clipboard.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_limited_actions.h"

namespace tempi {

namespace {

// Together these bound the polling: at most 40 reads of up to 8 seconds, with 39 pauses of 3
// seconds between them, so about 320 + 117 = 437 seconds at the longest. No pause follows the
// fortieth read, because the count is checked first.
constexpr int kMostReads = 40;
constexpr Duration kReadLimit = 8s;
constexpr Duration kPause = 3s;

/// A mail is the same one for the same person or invitation and the same purpose.
QString mailKey(const TempiInvitationMail& mail) {
    // The purpose is part of the key, so a guide whose answer was lost leaves the plain invitation
    // to the same person unmarked.
    return QStringList{mail.workspaceId, mail.kind, mail.entityId, mail.includeGuide ? u"guide"_s : u"invitation"_s}
        .join(u'/');
}

QString deliveryText(const QString& state) {
    if (state == u"accepted") return u"Demandez-lui de consulter la boîte mail de cette adresse."_s;
    if (tempiDeliveryPending(state)) return u"Envoi par e-mail en cours."_s;
    // Any other state ends here, including the "unknown" that follow() stores for a failed or late
    // read.
    return u"Envoi non confirmé. Consultez les invitations effectuées."_s;
}

class DeliveryState : public StateOf<TempiScopedInviteSuccess> {
    void started() override {
        if (inputs().readDelivery) follow();
    }

    /// Each read starts once the one before has ended, three seconds later.
    Future<> follow() {
        // Copied once, so that the whole loop uses the same reader even if the inputs are replaced
        // meanwhile.
        const TempiInvitationDeliveryReader read = *inputs().readDelivery;
        while (true) {
            const auto answer = co_await settle(withTimeout(read(), kReadLimit));
            if (!mounted()) co_return;
            // "unknown" is not a pending state, so a single failed or timed-out read ends the
            // polling at the check below, without another try.
            state_ = answer.ok() ? answer.value() : u"unknown"_s;
            ++reads_;
            rebuild();
            if (!tempiDeliveryPending(state_) || reads_ >= kMostReads) co_return;
            co_await delay(kPause);
            if (!mounted()) co_return;
        }
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        const auto& colors = tempiColors(context);
        const auto& invite = inputs().invite;
        const bool accepted = state_ == u"accepted";
        const QString team = tempiPrivateIdentity(invite.teamName + u" • "_s + invite.jobTitle);
        return Column{
            .name = u"tempi-invite-success"_s,
            .gap = 12,
            .align = Cross::center,
            .children = {
                Icon{accepted ? Icons::mark_email_read : Icons::outbox, 32, colors.accent},
                Text{.text = accepted ? u"Invitation envoyée"_s : u"Invitation créée"_s,
                     .style = TempiTextStyles::display().withWeight(700)},
                Text{.text = tempiPrivateIdentity(invite.invitedEmail), .style = TempiTextStyles::strong()},
                Row{.gap = 8,
                    .justify = Justify::center,
                    .children = {TempiTeamAvatar{inputs().team, 18}, Text{.text = team}}},
                Text{.name = u"tempi-invite-delivery"_s, .text = deliveryText(state_), .align = Qt::AlignCenter}}};
    }

    // Pending before the first read, so the view opens with the text of a mail under way and not
    // with the unconfirmed one.
    QString state_ = u"queued"_s;
    int reads_ = 0;
};

/// Asks before an invitation or the sign-in guide is mailed again; true only once the send is pressed. When the last
/// send of that mail was not confirmed, it says that the mail may already have gone.
Future<bool> confirmMail(Context context, bool guide, bool unsure) {
    const QString title = guide ? u"Envoyer le guide de connexion ?"_s : u"Envoyer une invitation par email ?"_s;
    // The warning takes precedence over the guide's own text; the title still tells which of the
    // two mails it is.
    if (unsure)
        return confirmTempiLimitedAction(
            context,
            u"Le dernier envoi de ce mail n’a pas été confirmé : la réponse du serveur s’est perdue, et le mail est "
            u"peut-être déjà parti. Un nouvel envoi peut le faire recevoir deux fois."_s,
            title, u"Envoyer quand même"_s);
    if (guide)
        return confirmTempiLimitedAction(
            context, u"Un mail avec les étapes illustrées et le bouton de connexion sera envoyé à cette personne."_s,
            title, u"Envoyer"_s);
    return confirmTempiLimitedAction(
        context, u"Un mail Tempiro sera envoyé à l’adresse de cette personne. Son accès actuel sera conservé."_s, title,
        u"Envoyer"_s);
}

/// Has the mail sent, then says that the mail service took it while `context` is still shown. A lost answer marks
/// the mail in `unsure`; a send that is confirmed clears it.
Future<> sendMail(Context context, TempiInvitationMail mail, std::shared_ptr<TempiUnsureMails> unsure) {
    const auto sent =
        co_await settle(TempiLimitedManagementSupabaseService::sendInvitation(SupabaseReady::client(), mail));
    if (!sent.ok()) {
        // Other failures leave the mark as it was. If a first send was lost and a second one is
        // refused, the mail stays marked, since the first may still have gone.
        if (writeFailureOf(sent.failure()) == WriteFailure::notConfirmed) unsure->mark(mail, true);
        // Passed on so that the page's write learns of the failure; swallowed here, the send would
        // look done.
        sent.failure().rethrow();
    }
    // Comes before the mounted check, so the mark is cleared even when the page has closed.
    unsure->mark(mail, false);
    if (context.mounted()) tempiInvitationEmailAccepted(context);
}

/// What a mail's failure says. Nothing read back would tell whether a mail whose answer was lost went.
TempiWriteWords mailWords(bool guide) {
    const QString lost = u"%1 n’est pas confirmé : la réponse du serveur s’est perdue, et rien ne dit si le mail est "
                         u"parti. Rien ne sera renvoyé automatiquement ; un nouvel envoi vous demandera de le "
                         u"confirmer."_s;
    if (guide)
        return {.subject = u"l’envoi du guide de connexion"_s,
                .feminine = false,
                .unconfirmed = lost.arg(u"L’envoi du guide de connexion"_s)};
    return {.subject = u"l’envoi de l’invitation"_s,
            .feminine = false,
            .unconfirmed = lost.arg(u"L’envoi de l’invitation"_s)};
}

} // namespace

bool TempiUnsureMails::contains(const TempiInvitationMail& mail) const {
    return keys_.contains(mailKey(mail));
}

void TempiUnsureMails::mark(const TempiInvitationMail& mail, bool unsure) {
    // The keys form a set: marking a mail twice or clearing an unmarked one changes nothing.
    if (unsure)
        keys_.insert(mailKey(mail));
    else
        keys_.remove(mailKey(mail));
}

Future<> tempiSendInvitationMailFromPage(TempiManagementWrite page, TempiInvitationMail mail,
                                         std::shared_ptr<TempiUnsureMails> unsure, Task<> reload) {
    // Holds the page's state until this coroutine ends, because `page` refers to it across the
    // question and the write.
    const auto kept = page.page.self<ViewState>();
    const Context context = page.page.context();
    const bool confirmed = co_await confirmMail(context, mail.includeGuide, unsure->contains(mail));
    // Looked at after the question, since the page may have closed or begun another write while it
    // was open.
    if (!confirmed || !page.page.mounted() || page.busy) co_return;
    co_await tempiRunManagementWrite(
        page, [context, mail, unsure] { return sendMail(context, mail, unsure); }, std::move(reload),
        mailWords(mail.includeGuide));
}

bool tempiDeliveryPending(const QString& state) {
    return state == u"queued" || state == u"sending";
}

std::shared_ptr<ViewState> TempiScopedInviteSuccess::createState() {
    return std::make_shared<DeliveryState>();
}

Future<> tempiCopyInvitationText(Context context, QString text, QString copied, QString refused) {
    // A refused clipboard becomes a message and not a failure, so a button can start this without
    // awaiting it.
    const auto done = co_await settle(processWide<Clipboard>().setText(text));
    if (!context.mounted()) co_return;
    showMessage(
        context,
        {.text = done.ok() ? copied : refused, .tone = done.ok() ? Tone::success : Tone::danger, .duration = 4s});
}

View TempiManualInvitationSuccess::build(Context context) const {
    tempiWatchPrivacy(context);
    // A missing link and one made of blanks both become empty, and the copy button then gets no
    // tap.
    const QString link = invite.copyableLink.value_or(QString()).trimmed();
    return Column{
        .name = u"tempi-invite-link-ready"_s,
        .gap = 12,
        .align = Cross::center,
        .children = {Text{.text = u"Lien Lernix prêt"_s, .style = TempiTextStyles::display().withWeight(700)},
                     Text{.text = tempiPrivateIdentity(invite.invitedEmail), .style = TempiTextStyles::strong()},
                     Text{.text = tempiPrivateIdentity(invite.teamName)},
                     Muted{.text = u"Aucun e-mail envoyé. Partagez ce lien uniquement avec cette personne. Son équipe "
                                   "est enregistrée dans l’invitation."_s,
                           .align = Qt::AlignCenter},
                     Button{.label = u"Copier le lien Lernix préparé"_s,
                            .icon = Icons::content_copy,
                            .kind = ButtonKind::tonal,
                            .onTap = tapIf(!link.isEmpty(), [context, link] {
                                tempiCopyInvitationText(context, tempiPrivateIdentity(link), u"Lien Lernix copié."_s,
                                                        u"Copie indisponible. Réessayez."_s);
                            })}}};
}

} // namespace tempi
