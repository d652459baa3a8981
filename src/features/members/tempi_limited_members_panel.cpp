/*
 * Shows the limited collaborators of one workspace as cards and carries out what a manager picks
 * in a card's menu. MembersState reads collaborators and teams together and builds the page from
 * them, a loading flag, a busy flag and an error text. A card keeps no state of its own: its menu
 * reports an action word and the collaborator to act(), which starts the matching coroutine. That
 * coroutine asks for a confirmation or a team where one is needed, then hands its write to a
 * shared helper along with load(), so that the list can be read again.
 */
#include "features/members/tempi_limited_members_panel.h"

#include "access/supabase_ready.h"
#include "data/api/tempi_invitation_mail.h"
#include "data/api/tempi_limited_management_api.h"
#include "data/api/tempi_scoped_access_api.h"
#include "domain/people/tempi_privacy.h"
#include "features/invitations/tempi_invite_success.h"
#include "features/members/tempi_member_team_dialog.h"
#include "features/teams/tempi_management_page.h"
#include "features/teams/tempi_team_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_limited_actions.h"

namespace tempi {

namespace {

namespace Scoped = TempiScopedAccessSupabaseService;
namespace Limited = TempiLimitedManagementSupabaseService;

// One dialog serves both directions: `archive` picks the title, the text and the label of the
// button that closes it with true.
Future<bool> confirmLifecycle(Context context, bool archive) {
    const auto answer =
        co_await tempiShowDialog<bool>(context, {.maxWidth = 460}, [archive](Context, Close<bool> close) {
            return DialogBody{
                .name = u"tempi-limited-lifecycle"_s,
                .title = archive ? u"Archiver la collaboratrice ?"_s : u"Réactiver la collaboratrice ?"_s,
                .content =
                    Text{.text = archive ? u"Son accès Tempiro sera désactivé, mais son historique sera conservé."_s
                                         : u"Son accès limité à Tempiro sera réactivé dans son équipe."_s},
                .actions = {Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = [close] { close(false); }},
                            Button{.label = archive ? u"Archiver"_s : u"Réactiver"_s,
                                   .kind = ButtonKind::filled,
                                   .onTap = [close] { close(true); }}}};
        });
    // A dialog closed without either button gives no answer, which counts as a refusal.
    co_return answer.value_or(false);
}

class MembersState : public StateOf<TempiWorkspaceMembersPanel> {
    void started() override { load(); }

    // Other changes of input keep the list as it is. The ids are compared as given, before
    // cleaning.
    void inputsChanged(const TempiWorkspaceMembersPanel& old) override {
        if (old.workspaceId != inputs().workspaceId) load();
    }

    // An empty result stands for no usable workspace: load() then sends no request and build()
    // asks for a choice.
    QString workspaceId() const { return cleaned(inputs().workspaceId).value_or(QString()); }

    Future<> load() {
        const QString id = workspaceId();
        // The rows of a former workspace must not stay behind when none is chosen any more.
        if (id.isEmpty()) {
            collaborators_.clear();
            teams_.clear();
            co_return set(loading_, false);
        }
        // The old cards go before the read starts, so none of them can be acted on meanwhile; the
        // header counts zero until the answer is in.
        loading_ = true;
        collaborators_.clear();
        error_.clear();
        rebuild();
        const auto client = SupabaseReady::client();
        // A settled read reports its failure through ok() instead of throwing at the co_await, so
        // both answers are collected before either is judged.
        const auto collaborators = settle(Scoped::listScopedCollaborators(client, id));
        const auto teams = settle(Scoped::listWorkspaceTeams(client, id));
        const auto collaboratorsRead = co_await collaborators;
        const auto teamsRead = co_await teams;
        // The workspace may have changed during the reads. If A's answer arrives after a switch to
        // B, it is dropped here, and loading_ is left to the load of B.
        if (!mounted() || workspaceId() != id) co_return;
        // One failed read fails the whole load, because the cards need the teams as well as the
        // collaborators.
        if (collaboratorsRead.ok() && teamsRead.ok()) {
            collaborators_ = collaboratorsRead.value();
            teams_ = teamsRead.value();
        } else {
            error_ = u"Impossible de charger les collaborateurs."_s;
        }
        loading_ = false;
        rebuild();
    }

    /// One at a time: once done the list is read again, and after a lost answer too.
    Future<> manage(Task<> action, TempiWriteWords words) {
        // A second action is dropped, not queued, while a write is running.
        if (busy_) co_return;
        co_await tempiRunManagementWrite(
            {*this, busy_, error_}, std::move(action), [this] { return load(); }, std::move(words));
    }

    // Mails do not pass through manage(), but they share busy_ and error_ with it, so a mail being
    // sent also disables the menus. `guide` chooses the connection guide over a new invitation.
    Future<> mail(QString requestId, bool guide) {
        co_await tempiSendInvitationMailFromPage({*this, busy_, error_}, {workspaceId(), u"member"_s, requestId, guide},
                                                 unsureMails_, [this] { return load(); });
    }

    // With a request id this concerns one archived collaborator, from the card's menu; without one
    // it concerns the archives of the whole workspace, from the header's button.
    Future<> cleanup(OptionalText requestId) {
        const bool confirmed = co_await confirmTempiLimitedAction(
            context(), u"Seuls les membres déjà archivés seront masqués. L’historique et l’audit sont conservés."_s,
            u"Supprimer les archives ?"_s);
        // The page may have been closed while the question was open.
        if (!confirmed || !mounted()) co_return;
        const auto client = SupabaseReady::client();
        co_await manage([client, workspace = workspaceId(),
                         requestId] { return all(Limited::cleanup(client, workspace, u"member"_s, requestId)); },
                        {.subject = u"la suppression des archives"_s});
    }

    // The direction comes from the collaborator as it was when the menu was built: with archived =
    // true, `archive` is false, the dialog offers "Réactiver" and the request carries false.
    Future<> toggleArchived(TempiScopedCollaborator collaborator) {
        const bool archive = !collaborator.archived;
        // mounted() has to be asked after the answer, since the page can go while the dialog is
        // open.
        if (!co_await confirmLifecycle(context(), archive) || !mounted()) co_return;
        const auto client = SupabaseReady::client();
        co_await manage([client, id = collaborator.requestId,
                         archive] { return Scoped::setScopedCollaboratorArchived(client, id, archive); },
                        archive ? TempiWriteWords{.subject = u"l’archivage de la collaboratrice"_s, .feminine = false}
                                : TempiWriteWords{.subject = u"la réactivation de la collaboratrice"_s});
    }

    /// One team comes back from the single choice; anything else sends nothing.
    Future<> changeTeam(TempiScopedCollaborator collaborator) {
        // Remembered before the dialog opens, to be compared with the workspace on screen once it
        // closes.
        const QString id = workspaceId();
        const TempiWorkspaceMemberTeamDialog dialog{
            .currentTeamId = collaborator.teamId, .teams = teams_, .singleChoice = true};
        const auto chosen = co_await dialog.show(context());
        // A cancelled dialog, an empty list or two teams all end here. So does a switch of
        // workspace, as the teams offered belonged to the earlier one.
        if (!chosen || chosen->size() != 1 || !collaborator.canChangeTeam() || !mounted() || workspaceId() != id)
            co_return;
        const auto client = SupabaseReady::client();
        // The lambda owns copies of what it sends, so the request does not depend on later changes
        // to the page.
        co_await manage([client, id, request = collaborator.requestId,
                         team = chosen->first()] { return Limited::changeTeam(client, id, request, team); },
                        {.subject = u"le changement d’équipe"_s, .feminine = false});
    }

    // The words must match the entries made in TempiLimitedMemberCard::build; an unknown one does
    // nothing. The coroutines are started without being awaited, so each one has to check the page
    // for itself after a wait.
    void act(const QString& action, const TempiScopedCollaborator& collaborator) {
        if (action == u"mail") mail(collaborator.requestId, false);
        if (action == u"guide") mail(collaborator.requestId, true);
        if (action == u"delete") cleanup(collaborator.requestId);
        if (action == u"team") changeTeam(collaborator);
        if (action == u"lifecycle") toggleArchived(collaborator);
    }

    // Both counts come from the loaded list: 5 collaborators with 2 archived give 3 active. The
    // cleanup button needs at least one archived row and no read or write in progress, while a
    // refresh is held back only by a write.
    View header() {
        const auto archived = std::ranges::count_if(collaborators_, &TempiScopedCollaborator::archived);
        const auto active = collaborators_.size() - archived;
        return Card{.title = u"Membres limités Tempiro"_s,
                    .subtitle = u"%1 actif(s) • %2 archivé(s)"_s.arg(active).arg(archived),
                    .icon = Icons::lock_outline,
                    .trailing = Row{.gap = 4,
                                    .children = {IconButton{.name = u"tempi-limited-cleanup"_s,
                                                            .icon = Icons::delete_sweep,
                                                            .tooltip = u"Supprimer les archives"_s,
                                                            .onTap = tapIf(!busy_ && !loading_ && archived > 0,
                                                                           [this] { cleanup(std::nullopt); })},
                                                 IconButton{.name = u"tempi-limited-refresh"_s,
                                                            .icon = Icons::refresh,
                                                            .tooltip = u"Actualiser"_s,
                                                            .onTap = tapIf(!busy_, [this] { load(); })}}}};
    }

    View build(Context context) override {
        // The returned flag is not used here; each card asks for it again to decide on its avatar.
        tempiWatchPrivacy(context);
        if (workspaceId().isEmpty())
            return StatusPanel{.icon = Icons::lock_outline,
                               .message = u"Sélectionnez un espace pour afficher ses membres."_s};
        Views rows{header()};
        if (loading_) rows.append(ProgressBar{});
        if (!error_.isEmpty()) rows.append(ErrorLine{.name = u"tempi-limited-error"_s, .text = error_});
        // A list that could not be read is not an empty one.
        if (!loading_ && error_.isEmpty() && collaborators_.isEmpty())
            rows.append(Card{.child = EmptyState{.text = u"Aucune collaboratrice limitée n'a encore rempli Lernix."_s,
                                                 .icon = Icons::lock_outline}});
        // `busy` goes to every card, so one running write closes the menus of the whole list. The
        // request id is the key because it identifies a collaborator on this page.
        for (const auto& collaborator : collaborators_)
            rows.append(TempiLimitedMemberCard{
                .key = collaborator.requestId,
                .collaborator = collaborator,
                .team = tempiTeamById(teams_, collaborator.teamId),
                .busy = busy_,
                .onAction = [this](QString action, TempiScopedCollaborator each) { act(action, each); }});
        return Scroll{.name = u"tempi-limited-page"_s,
                      .padding = kPagePadding,
                      .child = Column{.gap = kPageGap, .children = rows}};
    }

    QList<TempiScopedCollaborator> collaborators_;
    QList<TempiWorkspaceTeam> teams_;
    // Starts true so that a build before the first answer does not claim that the list is empty.
    bool loading_ = true;
    // Shared by manage() and mail().
    bool busy_ = false;
    QString error_;
    // Lives as long as this state and is left alone by load(), so what is noted about unsure mails
    // outlasts a reading of the list.
    std::shared_ptr<TempiUnsureMails> unsureMails_ = std::make_shared<TempiUnsureMails>();
};

// Takes its arguments by value: the coroutine waits for the menu long after the tap handler that
// called it has returned, and references could dangle by then.
Future<> openMenu(Context context, QList<MenuEntry<QString>> entries, Callback<QString, TempiScopedCollaborator> report,
                  TempiScopedCollaborator collaborator) {
    // showMenu() answers with an index, so `items` must keep the order of `entries`. For an active
    // person index 2 is "team"; for an archived one it is "lifecycle".
    QList<MenuItem> items;
    for (const auto& entry : entries) items.append(entry.item);
    const auto chosen = co_await showMenu(context, items, context.bounds());
    // No index means that the menu was dismissed, and nothing is reported.
    if (chosen) report(entries[*chosen].value, collaborator);
}

} // namespace

View TempiLimitedMemberCard::build(Context context) const {
    const bool masked = tempiWatchPrivacy(context);
    const auto& colors = tempiColors(context);
    const auto& person = collaborator;
    // The initial would give away part of a masked name, so masking and an empty name both show
    // "?".
    const QString initial = masked || person.displayName.isEmpty() ? u"?"_s : person.displayName.left(1).toUpper();
    const View avatar =
        Surface{.fill = colors.tint(colors.accent),
                .radius = 20,
                .child = Box{.width = 40,
                             .height = 40,
                             .align = Qt::AlignCenter,
                             .child = Text{.text = initial, .style = TempiTextStyles::title(colors.accent)}}};
    // The order here is the order in the menu. Mails are offered only to active collaborators and
    // deletion only to archived ones, which matches the cleanup text about members already
    // archived.
    QList<MenuEntry<QString>> entries;
    if (!person.archived) {
        entries.append({u"mail"_s, {.label = u"Réinviter par email"_s, .icon = Icons::mail}});
        entries.append({u"guide"_s, {.label = u"Envoyer le guide de connexion"_s, .icon = Icons::menu_book}});
    } else {
        entries.append({u"delete"_s, {.label = u"Supprimer"_s, .icon = Icons::delete_outline}});
    }
    // Stays visible but disabled when the team cannot be changed; changeTeam() tests the same
    // condition again before it writes.
    entries.append(
        {u"team"_s, {.label = u"Changer d'équipe"_s, .icon = Icons::groups, .enabled = person.canChangeTeam()}});
    entries.append({u"lifecycle"_s,
                    {.label = person.archived ? u"Réactiver"_s : u"Archiver"_s,
                     .icon = person.archived ? Icons::unarchive : Icons::archive}});
    // The handler captures copies instead of the card, because it runs after build() has returned.
    const View menu = IconButton{.name = u"tempi-limited-menu"_s,
                                 .icon = Icons::more_vert,
                                 .tooltip = u"Actions"_s,
                                 .onTap = tapIf(!busy, [context, entries, report = onAction, person] {
                                     openMenu(context, entries, report, person);
                                 })};
    // A collaborator without a team name gets an empty text next to the avatar.
    const View chips =
        Wrap{.gap = 6,
             .lineGap = 6,
             .children = {Row{.gap = 6,
                              .children = {TempiTeamAvatar{team, 12},
                                           Text{.text = tempiPrivateIdentity(person.teamName.value_or(QString())),
                                                .style = TempiTextStyles::label()}}},
                          Pill{.label = person.jobTitle},
                          Pill{.label = person.archived ? u"Archivée"_s : u"Active"_s,
                               .tone = person.archived ? Tone::neutral : Tone::success}}};
    return Card{
        .key = key,
        .name = u"tempi-limited-card"_s,
        .child =
            Row{.gap = 12,
                .align = Cross::start,
                .children = {
                    avatar,
                    Expanded{.child = Column{.gap = 6,
                                             .children = {Text{.text = tempiPrivatePerson(person.displayName),
                                                               .style = TempiTextStyles::strong()},
                                                          Muted{.text = tempiPrivateIdentity(person.email)}, chips}}},
                    menu}}};
}

std::shared_ptr<ViewState> TempiWorkspaceMembersPanel::createState() {
    return std::make_shared<MembersState>();
}

} // namespace tempi
