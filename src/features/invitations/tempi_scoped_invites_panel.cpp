/*
 * Shows the targeted invitations of a workspace and starts what can be done with them: create,
 * mail, renew, revoke, hide. The panel's state reads teams and invitations together, and a turn
 * counter drops the answers of a read that has been overtaken. A choice in a card's menu travels
 * as a string through the card's callback to act(), which starts the matching method. Writes run
 * through tempiRunManagementWrite with the page's busy flag, its error text and load() as the
 * reload. Where a question is asked, it comes before the write, and the page is checked again
 * after it.
 */
#include "features/invitations/tempi_scoped_invites_panel.h"

#include "access/supabase_ready.h"
#include "core/clock.h"
#include "core/generation.h"
#include "data/api/tempi_invitation_mail.h"
#include "data/api/tempi_limited_management_api.h"
#include "data/api/tempi_scoped_access_api.h"
#include "domain/people/tempi_privacy.h"
#include "features/invitations/tempi_invite_dialog.h"
#include "features/invitations/tempi_invite_success.h"
#include "features/teams/tempi_management_page.h"
#include "features/teams/tempi_team_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_limited_actions.h"

namespace tempi {

namespace {

namespace Scoped = TempiScopedAccessSupabaseService;
namespace Limited = TempiLimitedManagementSupabaseService;

constexpr int kLinkDialogWidth = 520;

QString loadFailureText(const Failure& failure) {
    const auto* refusal = failure.as<BackendError>();
    // Either sign is enough, the marker in the message or the code. A failure that is not a
    // BackendError gets the general text below.
    if (refusal && (refusal->message().contains(u"owner_or_admin_required") || refusal->code == u"42501"))
        return u"Les invitations de cet espace sont réservées à son propriétaire et à ses administrateurs. "
               "Sélectionnez un espace que vous gérez."_s;
    return u"Impossible de charger les invitations. Actualisez pour réessayer."_s;
}

bool isOld(const TempiScopedInvite& invite) {
    // Old means any status but active, whatever its case, or an active one whose expiry has
    // passed. An "Active" invitation that expired a minute ago is old although its status has not
    // changed; one without an expiry is old by its status alone.
    return invite.status.toLower() != u"active" || (invite.expiresAt && invite.expiresAt->instant() < now());
}

// Holds what was read for one workspace and the state of its writes. teams_ and invites_ are
// filled together or left empty, so a card is not matched against the teams of another read.
class InvitesState : public StateOf<TempiScopedInvitesPanel> {
    void started() override { load(); }

    void inputsChanged(const TempiScopedInvitesPanel& old) override {
        if (old.workspaceId != inputs().workspaceId) load();
    }

    QString workspaceId() const { return cleaned(inputs().workspaceId).value_or(QString()); }

    // An answer may be used only if the page is still shown, no later load has begun, and the
    // workspace is still the one that was asked about.
    bool stillFor(const QString& id, const Generation::Turn& turn) const {
        return mounted() && turn.isLatest() && workspaceId() == id;
    }

    Future<> load() {
        // Taken before the check for an empty id, so that losing the workspace also overtakes a
        // read under way. Otherwise its late answer could fill the lists again.
        const auto turn = loads_.next();
        const QString id = workspaceId();
        if (id.isEmpty()) {
            teams_.clear();
            invites_.clear();
            co_return set(loading_, false);
        }
        loading_ = true;
        // Emptied before the read, so that the invitations of the previous workspace are neither
        // shown nor acted on under the new id.
        invites_.clear();
        teams_.clear();
        loadError_.clear();
        writeError_.clear();
        rebuild();
        const auto client = SupabaseReady::client();
        // Both reads are asked for before either is awaited, so the second does not wait for the
        // first one's answer.
        const auto teams = settle(Scoped::listWorkspaceTeams(client, id));
        const auto invites = settle(Scoped::listScopedInvites(client, id));
        const auto teamsRead = co_await teams;
        const auto invitesRead = co_await invites;
        // An overtaken read leaves everything alone, loading_ included: the later load owns the
        // flag and will lower it.
        if (!stillFor(id, turn)) co_return;
        if (teamsRead.ok() && invitesRead.ok()) {
            teams_ = teamsRead.value();
            invites_ = invitesRead.value();
        } else {
            // One failure is enough to show neither list. When both reads fail, the teams' failure
            // is the one that is told.
            loadError_ = loadFailureText(teamsRead.ok() ? invitesRead.failure() : teamsRead.failure());
        }
        loading_ = false;
        rebuild();
    }

    Future<> manage(Task<> action, QString subject) {
        // A second write is dropped, not queued. Nothing in this class sets busy_ itself; it is
        // handed with writeError_ to tempiRunManagementWrite.
        if (busy_) co_return;
        co_await tempiRunManagementWrite(
            {*this, busy_, writeError_}, std::move(action), [this] { return load(); },
            TempiWriteWords{.subject = std::move(subject)});
    }

    Future<> mail(QString inviteId, bool guide) {
        // Has no busy check of its own: tempiSendInvitationMailFromPage makes it once the question
        // is answered. The mail is built from the workspace of the moment of the tap.
        co_await tempiSendInvitationMailFromPage({*this, busy_, writeError_},
                                                 {workspaceId(), u"invite"_s, inviteId, guide}, unsureMails_,
                                                 [this] { return load(); });
    }

    Future<> reissue(TempiScopedInvite invite) {
        // `self` keeps the state alive while the action is held, and regenerate() takes the id by
        // value, so it does not depend on this lambda's captures.
        co_await manage([self = self<InvitesState>(), id = invite.id]() -> Future<> { return self->regenerate(id); },
                        u"le renouvellement du lien"_s);
    }

    Future<> regenerate(QString inviteId) {
        const auto renewed = co_await Scoped::reissueScopedInvite(SupabaseReady::client(), inviteId);
        // Awaited inside the write, so the action ends, and the page can be read again, only after
        // the link dialog is closed. If the page has gone, the new link is not shown.
        if (mounted()) co_await showTempiScopedInviteLinkDialog(context(), renewed);
    }

    // Starts at once, without the question that remove() and cleanup() ask first.
    Future<> revoke(TempiScopedInvite invite) {
        const auto client = SupabaseReady::client();
        co_await manage([client, id = invite.id] { return all(Scoped::revokeScopedInvite(client, id)); },
                        u"la révocation de l’invitation"_s);
    }

    Future<> remove(TempiScopedInvite invite) {
        const bool confirmed = co_await confirmTempiScopedInviteDeletion(context(), invite);
        // The page may have closed while the question was open. Whether another write has begun
        // since is checked by manage().
        if (!confirmed || !mounted()) co_return;
        const auto client = SupabaseReady::client();
        co_await manage([client, id = invite.id] { return all(Scoped::deleteScopedInvite(client, id)); },
                        u"la suppression de l’invitation"_s);
    }

    // Without an id this is the header's cleanup of the workspace's old invitations; with one it
    // concerns a single used invitation, sent here by act(). The question is the same for both.
    Future<> cleanup(OptionalText inviteId) {
        const bool confirmed = co_await confirmTempiLimitedAction(
            context(),
            u"Les invitations utilisées, expirées ou révoquées seront masquées. Les invitations valides restent "
            "disponibles. L’historique et l’audit sont conservés."_s,
            u"Supprimer les invitations ?"_s);
        if (!confirmed || !mounted()) co_return;
        const auto client = SupabaseReady::client();
        co_await manage([client, workspace = workspaceId(),
                         inviteId] { return all(Limited::cleanup(client, workspace, u"invite"_s, inviteId)); },
                        u"la suppression des anciennes invitations"_s);
    }

    Future<> invite() {
        // The teams already read are handed over, so the dialog need not read them again; header()
        // offers this only once they have loaded.
        const TempiScopedInviteDialog dialog{
            .workspaceId = workspaceId(), .workspaceName = inputs().workspaceName, .teams = teams_};
        const auto created = co_await dialog.show(context());
        if (!created || !mounted()) co_return;
        // Set without a rebuild of its own, because load() redraws the page at once and again when
        // its answers arrive.
        sentTab_ = true;
        load();
    }

    // The strings are the values of the entries in InviteMenu, and both places must change
    // together: a value unknown here does nothing.
    void act(const QString& action, const TempiScopedInvite& invite) {
        if (action == u"guide") mail(invite.id, true);
        if (action == u"mail") mail(invite.id, false);
        if (action == u"reissue") reissue(invite);
        if (action == u"revoke") revoke(invite);
        if (action == u"delete") {
            // A used invitation is hidden through the cleanup call with its own id; those in any
            // other state go through the deletion call, each with its own question.
            if (invite.status.toLower() == u"consumed")
                cleanup(invite.id);
            else
                remove(invite);
        }
    }

    View header() {
        // A failed load leaves invites_ empty, so the cleanup is also withheld on a page that
        // could not be read.
        const bool anyOld = std::ranges::any_of(invites_, isOld);
        // Inviting waits for a page that was read, since it passes teams_ on. Refreshing stays
        // possible after a failed load, where it is the way to try again, and during a load, which
        // it overtakes.
        return TempiAgentInvitationsHeader{
            .onInvite = tapIf(!busy_ && !loading_ && loadError_.isEmpty(), [this] { invite(); }),
            .onRefresh = tapIf(!busy_, [this] { load(); }),
            .onCleanup = tapIf(!busy_ && !loading_ && anyOld, [this] { cleanup(std::nullopt); })};
    }

    View buildCard(const TempiScopedInvite& each) {
        return TempiLimitedInviteCard{
            .key = each.id,
            .invite = each,
            .team = tempiTeamById(teams_, each.teamId),
            .busy = busy_,
            .onAction = [this](QString action, TempiScopedInvite invite) { act(action, invite); }};
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        if (workspaceId().isEmpty())
            return StatusPanel{.icon = Icons::person_add,
                               .message = u"Sélectionnez un espace pour créer une invitation ciblée."_s};
        Views rows{header(), Wrap{.gap = 8,
                                  .children = {Chip{.name = u"tempi-invites-tab-invite"_s,
                                                    .label = u"Inviter"_s,
                                                    .selected = !sentTab_,
                                                    .onTap = [this] { set(sentTab_, false); }},
                                               Chip{.name = u"tempi-invites-tab-sent"_s,
                                                    .label = u"Invitations effectuées"_s,
                                                    .selected = sentTab_,
                                                    .onTap = [this] { set(sentTab_, true); }}}}};
        // What a failed write says stays beside the invitations it was made on; only a page that could not be read
        // holds back what depends on it.
        if (!writeError_.isEmpty()) rows.append(ErrorLine{.name = u"tempi-invites-write-error"_s, .text = writeError_});
        // Does not wait for the load: the links section is already there while the lists are being
        // read, and goes only when the read fails.
        if (!sentTab_ && loadError_.isEmpty() && inputs().linksSection) rows.append(inputs().linksSection);
        if (loading_) rows.append(ProgressBar{});
        if (!loadError_.isEmpty()) rows.append(ErrorLine{.name = u"tempi-invites-error"_s, .text = loadError_});
        // Empty lists mean something only after a successful read. Without this, "no invitation"
        // would flash during each load and stand beside a load error.
        const bool settled = !loading_ && loadError_.isEmpty();
        // Teams that are all inactive count as none, because the invite dialog offers only active
        // ones.
        if (!sentTab_ && settled && !std::ranges::any_of(teams_, &TempiWorkspaceTeam::isActive))
            rows.append(Card{.child = EmptyState{.text = u"Créez votre première équipe depuis le bouton Inviter une "
                                                         "personne."_s,
                                                 .icon = Icons::groups}});
        if (sentTab_ && settled && invites_.isEmpty())
            rows.append(Card{.child = EmptyState{.text = u"Aucune invitation ciblée pour cet espace."_s,
                                                 .icon = Icons::outgoing_mail}});
        if (sentTab_) {
            for (const auto& each : invites_) rows.append(buildCard(each));
        }
        return Scroll{.name = u"tempi-invites-page"_s,
                      .padding = kPagePadding,
                      .child = Column{.gap = kPageGap, .children = rows}};
    }

    // Each load takes the next turn, which makes the turns before it stale; see stillFor().
    Generation loads_;
    QList<TempiWorkspaceTeam> teams_;
    QList<TempiScopedInvite> invites_;
    bool loading_ = true;
    bool busy_ = false;
    bool sentTab_ = false;
    /// The page could not be read: nothing that depends on it is offered.
    QString loadError_;
    /// The last write failed or was left unconfirmed: said, and the page stays as it was read.
    QString writeError_;
    // Shared with the sends under way, which may still mark a mail after the page has closed.
    // load() does not touch it, so a warning outlasts a refresh, and the workspace in each key
    // keeps workspaces apart.
    std::shared_ptr<TempiUnsureMails> unsureMails_ = std::make_shared<TempiUnsureMails>();
};

/// Opens the invitation's menu under its button.
struct InviteMenu {
    TempiScopedInvite invite;
    bool busy = false;
    Callback<QString, TempiScopedInvite> onAction;

    View build(Context context) const {
        // The two mails are offered for any invitation; the entries below depend on what the
        // invitation itself allows, so their positions vary.
        QList<MenuEntry<QString>> entries{
            {u"guide"_s, {.label = u"Envoyer le guide de connexion"_s, .icon = Icons::menu_book}},
            {u"mail"_s, {.label = u"Envoyer par email"_s, .icon = Icons::mail}}};
        if (invite.canReissue())
            entries.append({u"reissue"_s, {.label = u"Régénérer le lien"_s, .icon = Icons::refresh}});
        if (invite.canRevoke()) entries.append({u"revoke"_s, {.label = u"Révoquer"_s, .icon = Icons::block}});
        if (invite.canDelete())
            entries.append(
                {u"delete"_s, {.label = u"Supprimer"_s, .icon = Icons::delete_outline, .tone = Tone::danger}});
        return IconButton{.name = u"tempi-invite-menu"_s,
                          .icon = Icons::more_vert,
                          .tooltip = u"Actions"_s,
                          .onTap = tapIf(!busy, [context, entries, report = onAction, invite = invite] {
                              // Everything is passed by value, since this view may be replaced by
                              // a rebuild while the menu is open.
                              openMenu(context, entries, report, invite);
                          })};
    }

    static Future<> openMenu(Context context, QList<MenuEntry<QString>> entries,
                             Callback<QString, TempiScopedInvite> report, TempiScopedInvite invite) {
        QList<MenuItem> items;
        for (const auto& entry : entries) items.append(entry.item);
        const auto chosen = co_await showMenu(context, items, context.bounds());
        // The answer is a position in `items`, which has the order of `entries`. With guide, mail
        // and revoke offered, position 2 gives "revoke". A menu closed without a choice reports
        // nothing.
        if (chosen) report(entries[*chosen].value, invite);
    }
};

} // namespace

View TempiAgentInvitationsHeader::build(Context) const {
    return Card{.title = u"Invitations agents"_s,
                .subtitle = u"Invitez une personne par e-mail dans une équipe de cet espace."_s,
                .icon = Icons::person_add,
                .trailing = Row{.gap = 4,
                                .children = {IconButton{.name = u"tempi-invites-refresh"_s,
                                                        .icon = Icons::refresh,
                                                        .tooltip = u"Actualiser"_s,
                                                        .onTap = onRefresh},
                                             IconButton{.name = u"tempi-invites-cleanup"_s,
                                                        .icon = Icons::cleaning_services,
                                                        .tooltip = u"Supprimer les anciennes invitations"_s,
                                                        .onTap = onCleanup}}},
                .child = Row{.children = {Button{.label = u"Inviter une personne"_s,
                                                 .icon = Icons::person_add,
                                                 .kind = ButtonKind::filled,
                                                 .onTap = onInvite}}}};
}

QString tempiInviteStatusLabel(const QString& status) {
    const QString state = status.toLower();
    if (state == u"active") return u"Active"_s;
    if (state == u"consumed") return u"Utilisée"_s;
    if (state == u"expired") return u"Expirée"_s;
    if (state == u"revoked") return u"Révoquée"_s;
    // A status not known here is shown as it came, in its own case, and not hidden.
    return status;
}

QString tempiInviteExpiryLabel(const std::optional<DateTime>& expiresAt) {
    if (!expiresAt) return {};
    // The day is that of the device's time zone, so an expiry late in the evening in UTC can read
    // as the next day further east.
    const QDate day = expiresAt->local().date();
    // Day and month are padded to two digits: day 5 of month 3 gives 05/03 before the year.
    return u" • expire le %1/%2/%3"_s.arg(day.day(), 2, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.year());
}

View TempiLimitedInviteCard::build(Context context) const {
    tempiWatchPrivacy(context);
    // The expiry label brings its own separator, so an invitation without an expiry leaves no
    // bullet at the end.
    const QString subtitle = tempiPrivateIdentity(invite.teamName, {.placeholder = u"Équipe"_s}) + u" • "_s +
                             invite.jobTitle + u" • "_s + tempiInviteStatusLabel(invite.status) +
                             tempiInviteExpiryLabel(invite.expiresAt);
    return Card{.key = key,
                .name = u"tempi-invite-card"_s,
                .child = ListRow{.title = tempiPrivateIdentity(invite.invitedEmail),
                                 .subtitle = subtitle,
                                 .leading = TempiTeamAvatar{team, 18},
                                 .trailing = InviteMenu{invite, busy, onAction}}};
}

Future<> showTempiScopedInviteLinkDialog(Context context, TempiScopedInvite invite) {
    // Without a link there is nothing to show, and the caller goes on as if the dialog had been
    // closed.
    const QString link = invite.copyableLink.value_or(QString()).trimmed();
    if (link.isEmpty()) co_return;
    co_await tempiShowDialog(context, {.maxWidth = kLinkDialogWidth}, [invite, link](Context inner, Close<> close) {
        // The same string is displayed and copied, so the clipboard receives what the person sees.
        const QString shown = tempiPrivateIdentity(link);
        return DialogBody{
            .name = u"tempi-invite-link-dialog"_s,
            .title = u"Nouveau lien sécurisé"_s,
            .content = Column{.gap = 10,
                              .children = {Text{.text = u"Lien régénéré pour "_s +
                                                        tempiPrivateIdentity(invite.invitedEmail) + u"."_s},
                                           TintedBox{.child = Text{.name = u"tempi-invite-link"_s, .text = shown}},
                                           Muted{.text = u"L'ancien lien est invalidé. Copiez celui-ci maintenant : il "
                                                         "n'est pas conservé dans l'annuaire."_s}}},
            .actions = {Button{.label = u"Copier le lien"_s,
                               .icon = Icons::content_copy,
                               .onTap =
                                   [inner, shown] {
                                       // Uses the dialog's own context, so the outcome is not
                                       // announced once the dialog has closed.
                                       tempiCopyInvitationText(inner, shown, u"Lien copié."_s,
                                                               u"Copie indisponible. Réessayez."_s);
                                   }},
                        Button{.label = u"Fermer"_s, .kind = ButtonKind::filled, .onTap = [close] { close(); }}}};
    });
}

Future<bool> confirmTempiScopedInviteDeletion(Context context, TempiScopedInvite invite) {
    const auto answer =
        co_await tempiShowDialog<bool>(context, {.maxWidth = 460}, [invite](Context, Close<bool> close) {
            return DialogBody{
                .name = u"tempi-invite-delete-dialog"_s,
                .title = u"Supprimer l'invitation ?"_s,
                .content = Text{.text = u"L'invitation de "_s + tempiPrivateIdentity(invite.invitedEmail) +
                                        u" sera masquée sans effacer sa trace d'audit."_s},
                .actions = {
                    Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = [close] { close(false); }},
                    Button{.label = u"Supprimer"_s, .kind = ButtonKind::filled, .tone = Tone::danger, .onTap = [close] {
                               close(true);
                           }}}};
        });
    // A dialog dismissed without a button gives no answer, which counts as a refusal.
    co_return answer.value_or(false);
}

std::shared_ptr<ViewState> TempiScopedInvitesPanel::createState() {
    return std::make_shared<InvitesState>();
}

} // namespace tempi
