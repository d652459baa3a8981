/*
 * Drives the member directory, the teams page, the invitations page and the limited members' page
 * as a user would, by tapping and filling what is on show, then checks both the French text on
 * screen and the state held by the sandbox. The fixture tests walk through one journey each,
 * starting from a fresh driver. The constants in the second half describe further journeys to
 * sweepJourney: a step that prepares the page, one that acts, one that recovers, and a function
 * that reads from the sandbox whether or how often the write was applied. An act may find the page
 * as an earlier attempt left it, so the acts look at what is on show, or at the sandbox, before
 * they tap. Tests and sweeps share the helpers that sign the owner in and open a page, and many
 * taps pick a control by its position, so they depend on the order in which the pages list their
 * cards.
 */
#include "access/supabase_ready.h"
#include "access/tempi_access_scope.h"
#include "data/api/tempi_scoped_access_api.h"
#include "features/invitations/tempi_invitation_settings_section.h"
#include "features/invitations/tempi_scoped_invites_panel.h"
#include "features/members/tempi_member_directory_panel.h"
#include "features/teams/tempi_workspace_teams_panel.h"
#include "sandbox/procedures/member_management.h"
#include "support/app/driver.h"
#include "support/app/fault_sweep.h"
#include "support/platform/fake_platform.h"
#include "ui/kit/theme.h"
#include "ui/view/scope.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

/// An owner signs in, and the page is shown in the window as the settings navigation shows it, so that each journey
/// starts on its page (the navigation's own journeys reach them through its tabs).
void showPage(Driver& app, View page) {
    // The sign-in comes before the page is opened, so that what the page reads on opening is read
    // as the owner.
    app.signInAs(Account::owner);
    const TempiAccessScope owner{.allowed = true,
                                 .actor = TempiAccessActor::clientOwner,
                                 .accessSource = u"identity_owner_v1"_s,
                                 .workspaceId = app.workspaceId()};
    // The scope is provided around the page and the theme around both, since the page is shown
    // here without the screens that would normally enclose it. The driver takes ownership of the
    // host.
    app.open(std::make_unique<ViewHost>(TempiTheme{Provide{owner, page}}));
}

// The panel is built before showPage signs in, as arguments are evaluated before the call. The
// client, the workspace id and its name must therefore be available without a session.
void showInvitations(Driver& app) {
    const auto api = std::make_shared<TempiApi>(SupabaseReady::client());
    showPage(app, TempiScopedInvitesPanel{
                      .workspaceId = app.workspaceId(),
                      .workspaceName = app.company().workspaces.front().name,
                      .linksSection = TempiInvitationSettingsSection{.api = api, .workspaceId = app.workspaceId()}});
}

// The test framework builds a new fixture for each test, so a member switched off or a team made
// in one test is not carried over by the fixture to the next.
struct Members : testing::Test {
    // Gives the sandbox's own record, not a copy: writing to it changes the data behind the
    // application's back, which is how a test plays another user. The index must lie within the
    // company's members.
    sandbox::Member& member(int index) const { return app.company().members[index]; }

    /// The card of the menu that lists `email`, counted among the invitations on show.
    void inviteAction(const QString& email, QStringView action) {
        // Counts the lines holding " • " that come before the address, one for each card above it.
        // With the texts "a@x", "Ventes • Active • …", "b@x", the address "b@x" gets index 1, the
        // second menu. An address that is not on show leaves the index one past the last card, so
        // callers first make sure that it is listed.
        int index = 0;
        for (const QString& text : app.texts(u"tempi-invites-page")) {
            if (text == email) break;
            index += text.contains(u" • ") ? 1 : 0;
        }
        app.tap(u"tempi-invite-menu", index);
        app.tap(action);
    }

    Driver app;
};

// The counts follow from one member switched off before the page is read: 8 members in all, 1 of
// them inactive. The test then changes one thing at a time and returns to these numbers before the
// next step.
TEST_F(Members, TheDirectoryCountsFiltersAndSwitchesMembers) {
    member(5).active = false;
    showPage(app, TempiWorkspaceMemberDirectoryPanel{app.workspaceId()});
    ASSERT_TRUE(app.waitFor(u"Tous (8)"));
    EXPECT_TRUE(app.shows(u"1 inactif(s)"));

    // The status filter alone has to hide the inactive member, as no team is chosen yet. "Tous
    // (8)" then clears it, so that the team filter is tried by itself.
    app.tap(u"tempi-member-status-active");
    EXPECT_FALSE(app.shows(member(5).displayName()));
    app.tap(u"Tous (8)");
    app.tap(u"Tous");
    app.tap(u"Opérations (1)");
    // The status filter counts within the chosen team: "Tous" falls from 8 to 2, and the first
    // member, who is outside that team, leaves the list.
    EXPECT_TRUE(app.waitFor(u"Tous (2)"));
    EXPECT_FALSE(app.shows(member(0).displayName()));

    // The team filter now bears the label of the chosen team, so it is opened by that label and
    // set back to "Tous", the reverse of the two taps that set it.
    app.tap(u"Opérations (1)");
    app.tap(u"Tous");
    ASSERT_TRUE(app.waitFor(u"Tous (8)"));
    // Off, then on again: the inactive count goes from 1 to 2 and back to 1. Waiting for each
    // count makes sure that the first switch has been answered before the second is sent.
    app.tap(u"tempi-member-active", 3);
    ASSERT_TRUE(app.waitFor(u"2 inactif(s)"));
    app.tap(u"tempi-member-active", 3);
    ASSERT_TRUE(app.waitFor(u"1 inactif(s)"));

    // Someone else switched the member off meanwhile: the switch falls back, and the user is asked to refresh.
    member(3).active = false;
    // The page still shows this member as active, so the tap sends a change based on a state that
    // the sandbox no longer holds.
    app.tap(u"tempi-member-active", 3);
    EXPECT_TRUE(app.waitFor(u"Ce membre a été modifié ailleurs. Actualisez la liste avant de recommencer."));
    // The refusal does not reload the list, so the count still leaves out the member switched off
    // elsewhere. Only the refresh brings it to 2.
    EXPECT_TRUE(app.shows(u"1 inactif(s)"));
    app.tap(u"Actualiser");
    EXPECT_TRUE(app.waitFor(u"2 inactif(s)"));
}

// Follows the selection count through the dialog: 1 after everything is unticked, 2 once a team
// has been created there, and 2 identifiers in the request that saves it.
TEST_F(Members, TeamsAreAssignedWithTheOwnersTeamLockedAndOneMadeInline) {
    showPage(app, TempiWorkspaceMemberDirectoryPanel{app.workspaceId()});
    ASSERT_TRUE(app.waitFor(u"Propriétaires"));
    app.tap(u"tempi-member-teams", 1);
    ASSERT_TRUE(app.waitFor(u"Équipes du membre"));
    app.tap(u"Propriétaires");
    app.tap(u"Tout décocher");
    // Neither the tap on the owners' team nor the clearing of the whole choice removes it, so one
    // team stays selected instead of none.
    EXPECT_TRUE(app.shows(u"1 sélectionnée(s)"));
    app.tap(u"Créer une équipe");
    app.fill(u"tempi-team-name-field", u"Montage vidéo"_s);
    app.tap(u"Créer");
    // The new team is ticked without a tap of its own: the locked team and this one make 2. Saving
    // before this count appears could send the old choice.
    ASSERT_TRUE(app.waitFor(u"2 sélectionnée(s)"));
    app.tap(u"Enregistrer");
    ASSERT_TRUE(app.waitFor(u"Montage vidéo"));
    EXPECT_TRUE(app.shows(u"Propriétaires"));
    // The request carries the whole set of teams, the kept one included, and not just the team
    // that was added.
    EXPECT_EQ(app.lastParameters("rpc_set_member_teams_v1")["p_team_ids"].texts().size(), 2);
}

// The member's second team is written through the API rather than the dialog, then the planning
// page and the list of teams are compared with counts taken from the sandbox beforehand.
TEST_F(Members, AMemberOfTwoTeamsIsPlannedAndCountedInEachAlikeOnEveryPage) {
    app.signInAs(Account::owner);
    const auto& company = app.company();
    // A member who is in one team, as every one but the owner is at first.
    const sandbox::Member& joining = member(2);
    // The owner would not do as the joining member, since the locked owners' team would change
    // what the counts mean.
    ASSERT_NE(joining.userUid, company.workspaces.front().ownerUid);
    const sandbox::Team& home = *company.findTeam(joining.teamId);
    const sandbox::Team* other = nullptr;
    // The loop does not stop at the first match, so the last member of this workspace who is in a
    // different team decides which team is joined. The pointer stays null when everyone shares one
    // team, and the assertion below ends the test there.
    for (const sandbox::Member& each : company.members)
        if (each.workspaceId == app.workspaceId() && each.teamId != home.id) other = company.findTeam(each.teamId);
    ASSERT_TRUE(other);
    // Counts active members who are not archived, by their single teamId. It is called before the
    // write, and the results are kept as plain numbers, because the company is a reference that
    // shows later changes.
    const auto countOf = [&](const sandbox::Team& team) {
        return std::ranges::count_if(company.members, [&](const sandbox::Member& each) {
            return each.teamId == team.id && each.active && !each.archived;
        });
    };
    const auto homeCount = countOf(home);
    const auto otherCount = countOf(*other);

    // As the member's teams dialog saves it, the team added first.
    const auto client = SupabaseReady::client();
    // The expected teams are those held before the change, while the new list names both. Leaving
    // the home team out of the new list would move the member instead of adding a team.
    wait(TempiMemberTeamsApi::setMemberTeams(client, {.workspaceId = app.workspaceId(),
                                                      .memberId = joining.memberId,
                                                      .userUid = joining.userUid,
                                                      .teamIds = {other->id, home.id},
                                                      .expectedTeamIds = {home.id}}));
    // The application starts again and has to read the new teams afresh. The references to the
    // company and its teams are still used below, so the sandbox's data must outlive the restart.
    app.restart();
    wait(app.viewModel()->applyFilters({}, {}));
    app.openSection(TempiUnifiedSection::planning);
    ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
    // Builds the label as the pages write it: the name "Ventes" and the count 2 give "Ventes (2)".
    const auto label = [](const QString& name, qsizetype count) { return u"%1 (%2)"_s.arg(name).arg(count); };
    EXPECT_TRUE(app.shows(label(home.name, homeCount)));
    // The member is added here and still counted at home. If the other team had 1 member, its
    // label must now say 2, while the home team's label keeps its number.
    EXPECT_TRUE(app.shows(label(other->name, otherCount + 1)));
    // Each of the two teams is chosen in turn, and the member must be listed under both, not just
    // under the one named first in the write.
    for (const sandbox::Team* team : {&home, other}) {
        app.tap(u"tempi-planning-team-"_s + team->id);
        ASSERT_TRUE(app.waitFor(u"tempi-planning-row"));
        EXPECT_TRUE(app.shows(joining.displayName())) << team->name.toStdString();
    }

    // The invitation's team picker and the team pages count as the planning does.
    const auto teams = wait(TempiScopedAccessSupabaseService::listWorkspaceTeams(client, app.workspaceId()));
    ASSERT_FALSE(teams.isEmpty());
    // The planning page is still open, so the number that the service gives for an active team is
    // compared with the label on that page. Inactive teams are passed over.
    for (const TempiWorkspaceTeam& team : teams)
        if (team.isActive) EXPECT_TRUE(app.shows(label(team.name, team.memberCount))) << team.name.toStdString();
    EXPECT_TRUE(app.shows(u"Propriétaires (1)"));
}

// The new team is taken to be the last one, on the page as in the sandbox, and the steps build on
// each other: created, edited, archived, then active again.
TEST_F(Members, ATeamIsCreatedEditedArchivedAndReactivated) {
    showPage(app, TempiWorkspaceTeamsPanel{app.workspaceId()});
    ASSERT_TRUE(app.waitFor(u"Service client"));
    app.tap(u"Créer une équipe");
    app.fill(u"tempi-team-name-field", u"Accueil"_s);
    app.tap(u"Créer");
    ASSERT_TRUE(app.waitFor(u"Accueil"));

    // Positions start at 0, so the last of 4 buttons has position 3. The count is taken after the
    // new team is on show, or it would point to the team before it.
    const int last = app.count(u"Modifier l'équipe") - 1;
    app.tap(u"Modifier l'équipe", last);
    ASSERT_TRUE(app.waitFor(u"team-application-shipora"));
    app.tap(u"Icône et couleur");
    app.tap(u"team-icon-support");
    app.tap(u"team-color-#00897B");
    app.tap(u"team-application-shipora");
    app.tap(u"Enregistrer");
    // This text shows that the save has come through. Reading the sandbox before it could still
    // find the old icon and colour.
    ASSERT_TRUE(app.waitFor(u"Applications autorisées (2)"));
    const auto& made = app.company().teams.back();
    EXPECT_EQ(made.name, u"Accueil"_s);
    EXPECT_EQ(made.iconKey, u"support"_s);
    EXPECT_EQ(made.colorHex, u"#00897B"_s);

    // The count is taken again here, since the number of "Archiver" buttons need not equal that of
    // the edit buttons.
    app.tap(u"Archiver", app.count(u"Archiver") - 1);
    ASSERT_TRUE(app.waitFor(u"0 membre(s) • Archivée"));
    app.tap(u"Réactiver");
    EXPECT_TRUE(app.waitFor(u"0 membre(s) • Active"));
}

// Covers a refused address, then an accepted one, and separates two moments: the invitation is
// created first, and its mail leaves later.
TEST_F(Members, AnInvitationByMailFollowsTheMailLog) {
    showInvitations(app);
    ASSERT_TRUE(app.waitFor(u"Statut: Prêt"));
    app.tap(u"Inviter une personne");
    app.tap(u"tempi-invite-team");
    app.tap(u"Opérations");
    // The refusal's room stays as it goes, so that the button stays under the pointer.
    app.fill(u"tempi-invite-email", u"aminata"_s);
    app.tap(u"Inviter par e-mail");
    ASSERT_TRUE(app.shows(u"Saisissez une adresse e-mail valide."));
    // Measured while the refusal is on show and compared once it has gone. A button that moved in
    // between could slip away from under the user's click.
    const QRect button = app.bounds(u"Inviter par e-mail");
    app.fill(u"tempi-invite-email", u"aminata.sow@demo.test"_s);
    EXPECT_FALSE(app.shows(u"Saisissez une adresse e-mail valide."));
    EXPECT_EQ(app.bounds(u"Inviter par e-mail"), button);
    app.tap(u"Inviter par e-mail");
    ASSERT_TRUE(app.waitFor(u"Invitation créée"));
    // The page already says that the invitation is created, yet no mail has left. The success text
    // must not be read as a sign that the mail was sent, which is announced separately within the
    // next 10 seconds.
    EXPECT_TRUE(app.sandbox().mails().isEmpty());
    ASSERT_TRUE(app.waitFor(u"Invitation envoyée", 10s));
    EXPECT_EQ(app.sandbox().mails().last().to, u"aminata.sow@demo.test"_s);
    app.tap(u"Terminer");
    EXPECT_TRUE(app.waitFor(u"aminata.sow@demo.test"));
}

// A link for the couriers' team also needs a store, so the first attempt is refused and the
// second, with the store chosen, succeeds. The link is only copied: the mail log stays empty to
// the end.
TEST_F(Members, ALinkIsPreparedAndCopied) {
    showInvitations(app);
    ASSERT_TRUE(app.waitFor(u"Statut: Prêt"));
    app.tap(u"Copier Lernix");
    app.fill(u"tempi-invite-email", u"lien.perso@demo.test"_s);
    app.tap(u"tempi-invite-team");
    app.tap(u"Livreurs");
    EXPECT_TRUE(app.shows(u"Livreur"));
    // Sent before a store is chosen, to see that the form asks for it instead of preparing a link
    // without one.
    app.tap(u"Préparer le lien Lernix");
    EXPECT_TRUE(app.shows(u"Choisissez la boutique du livreur."));
    app.tap(u"tempi-invite-store");
    app.tap(u"Boutique Akwa");
    app.tap(u"Préparer le lien Lernix");
    ASSERT_TRUE(app.waitFor(u"Lien Lernix prêt"));
    app.tap(u"Copier le lien Lernix préparé");
    EXPECT_TRUE(app.waitFor(u"Lien Lernix copié."));
    EXPECT_TRUE(fakePlatform().clipboard.text.startsWith(u"https://lernix.demo.test/"));
    // The form shows the store by name, but the request must carry its identifier: "Boutique Akwa"
    // is sent as "store-akwa".
    EXPECT_EQ(app.lastParameters("tempi_prepare_agent_invitation_link_v1")["p_store_id"].text(), u"store-akwa"_s);
    EXPECT_TRUE(app.sandbox().mails().isEmpty());
}

// The steps share one list and depend on their order: an invitation is mailed, renewed and then
// revoked, another is deleted, and the cleanup takes what is left. With an active invitation
// remaining, the last check for an empty list would not hold.
TEST_F(Members, EachInvitationActionChangesTheList) {
    showInvitations(app);
    app.tap(u"Invitations effectuées");
    ASSERT_TRUE(app.waitFor(u"nouvelle.recrue@demo.test"));

    inviteAction(u"candidat.parti@demo.test"_s, u"Envoyer par email");
    app.tap(u"Envoyer");
    EXPECT_TRUE(app.waitFor(u"Invitation prise en charge par le service email."));
    EXPECT_EQ(app.sandbox().mails().last().to, u"candidat.parti@demo.test"_s);

    inviteAction(u"candidat.parti@demo.test"_s, u"Régénérer le lien");
    ASSERT_TRUE(app.waitFor(u"Nouveau lien sécurisé"));
    app.tap(u"Copier le lien");
    EXPECT_TRUE(fakePlatform().clipboard.text.startsWith(u"https://lernix.demo.test/"));
    app.tap(u"Fermer");
    ASSERT_TRUE(app.waitFor(u"candidat.parti@demo.test"));
    // The separators on both sides restrict the match to card lines in which the state stands
    // between two other parts. The renewed invitation is active beside one other, hence 2, and
    // revoking it brings the number to 1.
    EXPECT_EQ(app.texts(u"tempi-invites-page").filter(u"• Active •"_s).size(), 2);

    inviteAction(u"candidat.parti@demo.test"_s, u"Révoquer");
    // The list itself is polled, since the sign of success is a line that changes and not a new
    // text that could be waited for.
    ASSERT_TRUE(advanceUntil([&] { return app.texts(u"tempi-invites-page").filter(u"• Active •"_s).size() == 1; }));

    inviteAction(u"nouvelle.recrue@demo.test"_s, u"Supprimer");
    // The same word appears twice in this journey: first in the card's menu, then on the button
    // that confirms the deletion.
    app.tap(u"Supprimer");
    ASSERT_TRUE(advanceUntil([&] { return !app.shows(u"nouvelle.recrue@demo.test"); }));

    app.tap(u"Supprimer les anciennes invitations");
    app.tap(u"Supprimer");
    EXPECT_TRUE(app.waitFor(u"Aucune invitation ciblée pour cet espace."));
}

// A refused reader must be told so, and must not be shown the message of an empty list, which
// would suggest that no invitation exists.
TEST_F(Members, OnlyOwnersSeeTheInvitations) {
    app.signInAs(Account::teamManager);
    // The scope names the same actor as showPage does, but gives no accessSource, and the account
    // signed in is a team manager's. The actor alone must not be enough to open the list.
    const TempiAccessScope manager{
        .allowed = true, .actor = TempiAccessActor::clientOwner, .workspaceId = app.workspaceId()};
    app.open(std::make_unique<ViewHost>(
        TempiTheme{Provide{manager, TempiScopedInvitesPanel{.workspaceId = app.workspaceId()}}}));
    EXPECT_TRUE(app.waitFor(u"Les invitations de cet espace sont réservées à son propriétaire et à ses "
                            "administrateurs. Sélectionnez un espace que vous gérez."));
    EXPECT_FALSE(app.shows(u"Aucune invitation ciblée pour cet espace."));
}

// Goes from the directory to the limited members and back. One archiving moves one person across
// the counts, from 2 and 1 to 1 and 2, and the directory still counts 8 members.
TEST_F(Members, TheLimitedCollaboratorsAreReachedFromTheDirectory) {
    showPage(app, TempiWorkspaceMemberDirectoryPanel{app.workspaceId()});
    app.tap(u"Membres limités");
    ASSERT_TRUE(app.waitFor(u"2 actif(s) • 1 archivé(s)"));
    app.tap(u"tempi-limited-menu", 1);
    app.tap(u"Archiver");
    // The second tap confirms, on the dialog that the menu entry has opened.
    app.tap(u"Archiver");
    ASSERT_TRUE(app.waitFor(u"1 actif(s) • 2 archivé(s)"));
    app.tap(u"Annuaire des membres");
    EXPECT_TRUE(app.shows(u"Tous (8)"));
}

// Leaves the form filled in but not sent, so that the sending falls within the act, which can then
// be repeated.
void openTheInviteForm(Driver& app) {
    showInvitations(app);
    app.tap(u"Inviter une personne");
    app.fill(u"tempi-invite-email", u"balayage@demo.test"_s);
    app.tap(u"tempi-invite-team");
    app.tap(u"Opérations");
}

// Does nothing when the form is not open. The wait is a fixed time rather than a wait for a
// success text, so that a failed sending also runs its course; the form is closed only when it has
// succeeded and offers "Terminer".
void invite(Driver& app) {
    if (!app.shows(u"Inviter par e-mail")) return;
    app.tap(u"Inviter par e-mail");
    advance(8s);
    if (app.shows(u"Terminer")) app.tap(u"Terminer");
}

/// A form that failed stays open, and the journey sends it again.
void refreshTheList(Driver& app) {
    if (app.shows(u"Inviter par e-mail")) return;
    // The success view still covers the page here, so closing it is all that this call does. The
    // list is refreshed only when neither the form nor that view is open.
    if (app.shows(u"Terminer")) return app.tap(u"Terminer");
    app.tap(u"Invitations effectuées");
    app.tap(u"Actualiser");
}

// Counts in the sandbox, not on the page: an invitation created twice by a repeated sending gives
// 2, even if the page shows one success.
int invitationsOf(Driver& app, const QString& email) {
    const auto& invites = app.sandbox().state<sandbox::MemberManagement>().invites;
    return int(std::ranges::count(invites, email, &sandbox::Invite::email));
}

// The result of the wait is not checked, so a page that never fills does not stop the journey
// here. The acts look for the team or the button themselves.
void openTheTeams(Driver& app) {
    showPage(app, TempiWorkspaceTeamsPanel{app.workspaceId()});
    app.waitFor(u"Service client");
}

// The refresh button is tapped only if it is on show. The pause follows in either case, so that an
// answer still on its way can arrive.
void refreshTheTeams(Driver& app) {
    if (app.shows(u"tempi-teams-refresh")) app.tap(u"tempi-teams-refresh");
    advance(2s);
}

/// Sends the team dialog that `open` opens and fills in.
void sendTheTeamDialog(Driver& app, std::function<bool(Driver&)> open) {
    sendSweptForm(
        app, {.dialog = u"tempi-team-dialog"_s, .open = std::move(open), .send = u"tempi-team-submit"_s, .sent = 1s});
}

// Names are compared whole, and archived teams are counted too, so a team created twice under one
// name gives 2.
int teamsNamed(Driver& app, const QString& name) {
    return int(std::ranges::count(app.company().teams, name, &sandbox::Team::name));
}

/// Opens the creation of a team from what is on show, and names it as the sweeps do.
bool nameTheSweptTeam(Driver& app) {
    app.tap(u"Créer une équipe");
    // Without the field there is nothing to fill, so the caller learns of it through false instead
    // of typing into a dialog that did not open.
    if (!app.waitFor(u"tempi-team-name-field", 5s)) return false;
    app.fill(u"tempi-team-name-field", u"Balayage"_s);
    return true;
}

// The three sweeps that create a team, from the teams page, the invitation form and a member's
// choice, count with this one function, so it must look for the very name that nameTheSweptTeam
// types.
int sweptTeams(Driver& app) {
    return teamsNamed(app, u"Balayage"_s);
}

// The constant exists for its initializer: sweepJourney is called while the program starts, and
// nothing reads the value. A creation that went through twice shows as two teams of the same name.
[[maybe_unused]] const bool kTeamCreateSwept =
    sweepJourney("TeamCreate", {.options = {.members = 4},
                                .prepare = openTheTeams,
                                .act = [](Driver& app) { sendTheTeamDialog(app, nameTheSweptTeam); },
                                .recover = refreshTheTeams,
                                .screen = u"tempi-teams-page"_s,
                                .write = SweptWrite{u"Équipe créée."_s, sweptTeams}});

/// An edit is based on the revision shown, so that one sent twice is refused the second time.
[[maybe_unused]] const bool kTeamEditSwept = sweepJourney(
    "TeamEdit", {.options = {.members = 4},
                 .prepare = openTheTeams,
                 .act =
                     [](Driver& app) {
                         // The button at position 1 is taken to be that of "Service client", whose
                         // presence is checked first. Changing the order of the teams, or the
                         // sample data, would edit another team.
                         sendTheTeamDialog(app, [](Driver& app) {
                             if (!app.shows(u"Service client")) return false;
                             app.tap(u"Modifier l'équipe", 1);
                             if (!app.waitFor(u"tempi-team-description-field", 5s)) return false;
                             app.fill(u"tempi-team-description-field", u"Balayage du soir"_s);
                             return true;
                         });
                     },
                 .recover = refreshTheTeams,
                 .screen = u"tempi-teams-page"_s,
                 .write = SweptWrite{u"Équipe enregistrée."_s, [](Driver& app) {
                                         // Counts the teams that bear the new description, not the
                                         // times it was sent: the same edit applied again to one
                                         // team still gives 1.
                                         return int(std::ranges::count(app.company().teams, u"Balayage du soir"_s,
                                                                       &sandbox::Team::description));
                                     }}});

/// Archiving sets a flag: sent again, it applies nothing new, so what counts is whether the team is archived.
[[maybe_unused]] const bool kTeamArchiveSwept =
    sweepJourney("TeamArchive", {.options = {.members = 4},
                                 .prepare = openTheTeams,
                                 .act =
                                     [](Driver& app) {
                                         const auto& teams = app.company().teams;
                                         const auto team =
                                             std::ranges::find(teams, u"Service client"_s, &sandbox::Team::name);
                                         // Archiving at position 1 needs at least 2 buttons. The
                                         // check of the team's state matters on a repeat: an
                                         // archived team offers "Réactiver" instead, so the same
                                         // position could then belong to another team and archive
                                         // that one.
                                         if (team == teams.end() || !team->active || app.count(u"Archiver") < 2) return;
                                         app.tap(u"Archiver", 1);
                                         advance(5s);
                                     },
                                 .recover = refreshTheTeams,
                                 .screen = u"tempi-teams-page"_s,
                                 .write = SweptWrite{.timesApplied =
                                                         [](Driver& app) {
                                                             // Gives 1 once the team is archived, and 0 while it
                                                             // is active or when no team bears the name.
                                                             for (const auto& team : app.company().teams)
                                                                 if (team.name == u"Service client")
                                                                     return team.active ? 0 : 1;
                                                             return 0;
                                                         },
                                                     .announced = [](Driver&) { return false; }}});

// Both the act and the recovery begin by looking for the send button, so a form left open by a
// failure is sent again as it stands. Two invitations for the address would show that such a
// repeat created a second one.
[[maybe_unused]] const bool kInvitationSwept = sweepJourney(
    "Invitation", {.options = {.members = 4},
                   .prepare = openTheInviteForm,
                   .act = invite,
                   .recover = refreshTheList,
                   .screen = u"tempi-invites-page"_s,
                   .write = SweptWrite{.successWords = u"Invitation créée"_s, .timesApplied = [](Driver& app) {
                                           return invitationsOf(app, u"balayage@demo.test"_s);
                                       }}});

/// A team made from the invitation form, filled in but for its team: once created, the form has it chosen.
[[maybe_unused]] const bool kInvitationTeamCreateSwept = sweepJourney(
    "InvitationTeamCreate", {.options = {.members = 4},
                             .prepare =
                                 [](Driver& app) {
                                     // The team is left unchosen, as the act opens the team list
                                     // from this form and creates the team there.
                                     showInvitations(app);
                                     app.tap(u"Inviter une personne");
                                     app.fill(u"tempi-invite-email", u"balayage@demo.test"_s);
                                 },
                             .act =
                                 [](Driver& app) {
                                     // The picker is opened again on each attempt. When it is not
                                     // on show, false ends the attempt before anything is typed.
                                     sendTheTeamDialog(app, [](Driver& app) {
                                         if (!app.shows(u"tempi-invite-team")) return false;
                                         app.tap(u"tempi-invite-team");
                                         return nameTheSweptTeam(app);
                                     });
                                 },
                             .recover = [](Driver&) { advance(2s); },
                             .screen = u"tempi-invite-dialog"_s,
                             .write = SweptWrite{.timesApplied = sweptTeams, .announced = [](Driver& app) {
                                                     // The name is also typed in the team dialog, so its
                                                     // presence counts only once that dialog is gone:
                                                     // then it is the team chosen in the invitation form.
                                                     return !app.shows(u"tempi-team-dialog") && app.shows(u"Balayage");
                                                 }}});

/// A team made from a member's choice of teams: once created, the choice has it ticked.
[[maybe_unused]] const bool kMemberTeamCreateSwept =
    sweepJourney("MemberTeamCreate", {.options = {.members = 4},
                                      .prepare =
                                          [](Driver& app) {
                                              showPage(app, TempiWorkspaceMemberDirectoryPanel{app.workspaceId()});
                                              app.waitFor(u"tempi-member-teams");
                                              // Position 2 is the third member of the list. The
                                              // dialog stays open between attempts, as the act
                                              // creates the team from inside it.
                                              app.tap(u"tempi-member-teams", 2);
                                              app.waitFor(u"Équipes du membre");
                                          },
                                      .act =
                                          [](Driver& app) {
                                              sendTheTeamDialog(app, [](Driver& app) {
                                                  return app.shows(u"Créer une équipe") && nameTheSweptTeam(app);
                                              });
                                          },
                                      .recover = [](Driver&) { advance(2s); },
                                      .screen = u"tempi-member-teams-dialog"_s,
                                      .write = SweptWrite{.timesApplied = sweptTeams, .announced = [](Driver& app) {
                                                              // The member starts with one team, and the new one
                                                              // is ticked on creation, which makes 2. The check on
                                                              // the dialog keeps the count from being accepted
                                                              // while the creation is still open above it.
                                                              return !app.shows(u"tempi-team-dialog") &&
                                                                     app.shows(u"2 sélectionnée(s)");
                                                          }}});

/// Prepares a link from the invitation tab, then looks at the invitations made, as after each journey.
void prepareALink(Driver& app) {
    if (!app.shows(u"Copier Lernix") && app.shows(u"tempi-invites-tab-invite")) app.tap(u"tempi-invites-tab-invite");
    if (app.shows(u"Copier Lernix")) {
        app.tap(u"Copier Lernix");
        // The form is given 20 seconds to appear, and the attempt ends if it does not, before any
        // field is filled.
        if (!app.waitFor(u"tempi-invite-team", 20s)) return;
        app.fill(u"tempi-invite-email", u"lien.balayage@demo.test"_s);
        app.tap(u"tempi-invite-team");
        // The teams could not be read: nothing can be prepared.
        if (!app.shows(u"Opérations")) return app.press(Qt::Key_Escape);
        app.tap(u"Opérations");
    }
    // Reached with a form just filled in or with one left from before. If neither is there,
    // nothing can be sent.
    if (!app.shows(u"Préparer le lien Lernix")) return;
    app.tap(u"Préparer le lien Lernix");
    advance(8s);
    // No "Terminer" means that the link was not prepared. The form is left as it is for the next
    // attempt.
    if (!app.shows(u"Terminer")) return;
    app.tap(u"Terminer");
    app.tap(u"Invitations effectuées");
    app.tap(u"Actualiser");
}

// The act itself ends on the refreshed list after a success, while refreshTheList serves the
// attempts that stopped halfway.
[[maybe_unused]] const bool kInvitationLinkSwept = sweepJourney(
    "InvitationLink", {.options = {.members = 4},
                       .prepare =
                           [](Driver& app) {
                               showInvitations(app);
                               app.waitFor(u"Statut: Prêt", 20s);
                           },
                       .act = prepareALink,
                       .recover = refreshTheList,
                       .screen = u"tempi-invites-page"_s,
                       .write = SweptWrite{.successWords = u"Lien Lernix prêt"_s, .timesApplied = [](Driver& app) {
                                               return invitationsOf(app, u"lien.balayage@demo.test"_s);
                                           }}});

const QString kRevoked = u"nouvelle.recrue@demo.test"_s;

/// The line under the card of `email` among the invitations made, which tells its team and its state.
QString cardLineOf(Driver& app, const QString& email) {
    const QStringList texts = app.texts(u"tempi-invites-page");
    const qsizetype at = texts.indexOf(email);
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
}

// The pointer leads into the sandbox's own list, so it is for immediate use and not to be kept
// while the application goes on. It is null when no invitation has the address, and the first one
// is taken when several do.
const sandbox::Invite* inviteOf(Driver& app, const QString& email) {
    const auto& invites = app.sandbox().state<sandbox::MemberManagement>().invites;
    const auto found = std::ranges::find(invites, email, &sandbox::Invite::email);
    return found == invites.end() ? nullptr : &*found;
}

/// 1 when the invitation of `email` is in `status`, else 0: a state that a write sets, sent again or not.
int invitationIn(Driver& app, const QString& email, QStringView status) {
    const auto* invite = inviteOf(app, email);
    // An address without an invitation gives 0, as a wrong status does, since the pointer is
    // tested first.
    return invite && invite->status == status ? 1 : 0;
}

/// A journey on the invitations page, which its refresh button reads again.
SweptJourney onTheInvitations(SweptJourney::Step act, SweptWrite write, SweptJourney::Step prepare = showInvitations) {
    return {.options = {.members = 4},
            .prepare = std::move(prepare),
            .act = std::move(act),
            .recover = [](Driver& app) { app.tap(u"Actualiser"); },
            .screen = u"tempi-invites-page"_s,
            .write = std::move(write)};
}

/// Opens the menu of the card of `email` among the invitations made, and chooses `action` in it; false when the card
/// or the action is not on show.
bool chooseOnTheInvitation(Driver& app, const QString& email, QStringView action) {
    if (app.shows(u"Invitations effectuées")) app.tap(u"Invitations effectuées");
    // Waiting for the address first guarantees that the loop below meets it. Otherwise the index
    // would end past the last card.
    if (!app.waitFor(email, 20s)) return false;
    // The same count as in the fixture: with two cards listed before the address, two lines hold "
    // • ", and the menu at position 2 is the right one.
    int index = 0;
    for (const QString& text : app.texts(u"tempi-invites-page")) {
        if (text == email) break;
        index += text.contains(u" • ") ? 1 : 0;
    }
    app.tap(u"tempi-invite-menu", index);
    // A card does not offer the action in every state, for instance once it has been carried out.
    // Escape closes the menu, which would otherwise stay open over the page for the next step.
    if (!app.shows(action)) {
        app.press(Qt::Key_Escape);
        return false;
    }
    app.tap(action);
    return true;
}

void revokeAnInvitation(Driver& app) {
    // Choosing the entry sends the revocation at once, with no dialog to confirm. The wait is
    // skipped when nothing was chosen.
    if (chooseOnTheInvitation(app, kRevoked, u"Révoquer")) advance(8s);
}

// The sandbox and the page name the state differently: "revoked" in the stored record, "Révoquée"
// on the card, so each side is checked with its own word.
[[maybe_unused]] const bool kInvitationRevocationSwept = sweepJourney(
    "InvitationRevocation",
    onTheInvitations(
        revokeAnInvitation,
        SweptWrite{.timesApplied = [](Driver& app) { return invitationIn(app, kRevoked, u"revoked"); },
                   .announced = [](Driver& app) { return cardLineOf(app, kRevoked).contains(u"Révoquée"); }}));

/// A revoked invitation renewed, its new link shown and closed: sent again, it renews the link once more, so what
/// counts is that it is active again.
const QString kRenewed = u"candidat.parti@demo.test"_s;

[[maybe_unused]] const bool kInvitationReissueSwept = sweepJourney(
    "InvitationReissue",
    onTheInvitations(
        [](Driver& app) {
            if (!chooseOnTheInvitation(app, kRenewed, u"Régénérer le lien")) return;
            // The dialog with the new link appears only after a success. If it does not come
            // within 5 seconds, the act goes on without closing anything.
            if (app.waitFor(u"Nouveau lien sécurisé", 5s)) app.tap(u"Fermer");
            advance(5s);
        },
        SweptWrite{.timesApplied = [](Driver& app) { return invitationIn(app, kRenewed, u"active"); },
                   .announced = [](Driver& app) { return cardLineOf(app, kRenewed).contains(u"Active"); }}));

/// Deleting sets a state: what counts is that the invitation is deleted and gone from the list.
const QString kDeleted = u"nouvelle.recrue@demo.test"_s;

// The announcement asks that another invitation still be on show. Without this, a list that failed
// to load would pass for one from which the deleted card has gone.
[[maybe_unused]] const bool kInvitationDeletionSwept = sweepJourney(
    "InvitationDeletion",
    onTheInvitations(
        [](Driver& app) {
            // The menu entry only opens a question. If the question is not on show, the act stops
            // here, so that the next tap on the same word cannot land elsewhere.
            if (!chooseOnTheInvitation(app, kDeleted, u"Supprimer") || !app.shows(u"Supprimer l'invitation ?")) return;
            app.tap(u"Supprimer");
            advance(5s);
        },
        SweptWrite{
            .timesApplied = [](Driver& app) { return invitationIn(app, kDeleted, u"deleted"); },
            .announced = [](Driver& app) { return app.shows(u"ancienne.recrue@demo.test") && !app.shows(kDeleted); }}));

/// The old invitations hidden at once: hiding them again hides nothing more, so what counts is that both are hidden.
[[maybe_unused]] const bool kInvitationCleanupSwept = sweepJourney(
    "InvitationCleanup",
    onTheInvitations(
        [](Driver& app) {
            app.tap(u"tempi-invites-cleanup");
            // No question means that there is nothing to confirm, and the act ends without a
            // write.
            if (!app.shows(u"Supprimer les invitations ?")) return;
            app.tap(u"Supprimer");
            advance(5s);
        },
        SweptWrite{
            .timesApplied =
                [](Driver& app) {
                    // These two are the old invitations of the sample data, one used and one
                    // revoked. Both must be found and hidden to give 1; one hidden without the
                    // other still gives 0.
                    const auto* used = inviteOf(app, u"ancienne.recrue@demo.test"_s);
                    const auto* revoked = inviteOf(app, kRenewed);
                    return used && revoked && used->hidden && revoked->hidden ? 1 : 0;
                },
            .announced = [](Driver& app) { return app.shows(kDeleted) && !app.shows(u"ancienne.recrue@demo.test"); }},
        [](Driver& app) {
            // The cleanup belongs to the tab of the invitations made, so this journey opens that
            // tab itself, and waits for an old invitation, instead of using the default
            // preparation.
            showInvitations(app);
            app.tap(u"Invitations effectuées");
            app.waitFor(u"ancienne.recrue@demo.test", 20s);
        }));

// Waits for a member's switch rather than a title, so that the cards are there before an act
// counts them.
void openTheDirectory(Driver& app) {
    showPage(app, TempiWorkspaceMemberDirectoryPanel{app.workspaceId()});
    app.waitFor(u"tempi-member-active");
}

/// A member switched off. The switch is sent with the state shown, so that one sent twice is refused
/// the second time.
[[maybe_unused]] const bool kMemberActivationSwept = sweepJourney(
    "MemberActivation",
    {.options = {.members = 4},
     .prepare = openTheDirectory,
     .act =
         [](Driver& app) {
             // Position 3 on the page is taken to be members[3] in the sandbox, which needs at
             // least 4 switches. Once the member is off, a further tap would ask to switch them on
             // again, so a repeat does nothing.
             if (!app.company().members[3].active || app.count(u"tempi-member-active") < 4) return;
             app.tap(u"tempi-member-active", 3);
             advance(5s);
         },
     .recover = [](Driver& app) { app.tap(u"tempi-members-refresh"); },
     .screen = u"tempi-members-page"_s,
     .write = SweptWrite{.timesApplied = [](Driver& app) { return app.company().members[3].active ? 0 : 1; },
                         .announced = [](Driver&) { return false; }}});

/// A member given a second team. The teams are sent with those shown, so that a change sent twice is
/// refused.
[[maybe_unused]] const bool kMemberTeamsSwept = sweepJourney(
    "MemberTeams",
    {.options = {.members = 4},
     .prepare = openTheDirectory,
     .act =
         [](Driver& app) {
             sendSweptForm(app, {.dialog = u"tempi-member-teams-dialog"_s,
                                 .open =
                                     [](Driver& app) {
                                         // A member who already has a second team is left alone:
                                         // the tap on "Ventes" toggles, and a repeat would untick
                                         // the team just given. Position 2 needs at least 3
                                         // buttons.
                                         if (app.company().members[2].teamIds.size() > 1 ||
                                             app.count(u"tempi-member-teams") < 3)
                                             return false;
                                         app.tap(u"tempi-member-teams", 2);
                                         // The dialog can open before its teams are listed or
                                         // without them, so the team itself is looked for before
                                         // it is tapped.
                                         if (!app.waitFor(u"Équipes du membre", 5s) || !app.shows(u"Ventes"))
                                             return false;
                                         app.tap(u"Ventes");
                                         return true;
                                     },
                                 .send = u"Enregistrer"_s});
         },
     .recover = [](Driver& app) { app.tap(u"tempi-members-refresh"); },
     .screen = u"tempi-members-page"_s,
     .write =
         SweptWrite{.timesApplied = [](Driver& app) { return app.company().members[2].teamIds.size() == 2 ? 1 : 0; },
                    .announced = [](Driver&) { return false; }}});

/// A courier invited into a delivery team, with the store that the form asks for: the same form, another operation.
[[maybe_unused]] const bool kCourierInvitationSwept = sweepJourney(
    "CourierInvitation", {.options = {.members = 4},
                          .prepare =
                              [](Driver& app) {
                                  // Fills in the form itself, as openTheInviteForm chooses a team
                                  // that needs no store.
                                  showInvitations(app);
                                  app.tap(u"Inviter une personne");
                                  app.fill(u"tempi-invite-email", u"livreur.balayage@demo.test"_s);
                                  app.tap(u"tempi-invite-team");
                                  app.tap(u"Livreurs");
                                  // The store field comes with the choice of the couriers' team,
                                  // so the team has to be chosen first.
                                  app.waitFor(u"tempi-invite-store");
                                  app.tap(u"tempi-invite-store");
                                  app.tap(u"Boutique Akwa");
                              },
                          .act = invite,
                          .recover = refreshTheList,
                          .screen = u"tempi-invites-page"_s,
                          .write = SweptWrite{.successWords = u"Invitation créée"_s, .timesApplied = [](Driver& app) {
                                                  return invitationsOf(app, u"livreur.balayage@demo.test"_s);
                                              }}});

// Gives a reference to the sandbox's list, so a call made after a write sees the change.
const QList<sandbox::Collaborator>& collaboratorsOf(Driver& app) {
    return app.sandbox().state<sandbox::MemberManagement>().collaborators;
}

// The limited members are reached through the directory, and the wait for a menu makes sure that
// their cards are listed before an act looks for them.
void openTheLimitedMembers(Driver& app) {
    openTheDirectory(app);
    app.tap(u"Membres limités");
    app.waitFor(u"tempi-limited-menu");
}

/// A limited journey: the limited members' page, which its refresh button reads again.
SweptJourney onTheLimitedMembers(SweptJourney::Step act, SweptWrite write) {
    return {.options = {.members = 4},
            .prepare = openTheLimitedMembers,
            .act = std::move(act),
            .recover = [](Driver& app) { app.tap(u"tempi-limited-refresh"); },
            .screen = u"tempi-limited-page"_s,
            .write = std::move(write)};
}

/// A limited collaborator archived. Archiving sets a flag: sent again, it applies nothing new, so what counts is that
/// one more is archived.
[[maybe_unused]] const bool kLimitedMemberArchiveSwept = sweepJourney(
    "LimitedMemberArchive",
    onTheLimitedMembers(
        [](Driver& app) {
            // The starting count serves as the guard: after one archiving the page says 1 and 2,
            // so a repeat on a refreshed page does not archive a second person.
            if (!app.shows(u"2 actif(s) • 1 archivé(s)")) return;
            // Archived cards have a menu too, but without "Archiver", so the cards are tried in
            // turn. A menu without the entry is closed before the next one is opened, and the loop
            // ends at the first card that can be archived.
            for (int card = 0; card < app.count(u"tempi-limited-menu"); ++card) {
                app.tap(u"tempi-limited-menu", card);
                if (!app.shows(u"Archiver")) {
                    app.press(Qt::Key_Escape);
                    continue;
                }
                app.tap(u"Archiver");
                if (app.shows(u"Archiver la collaboratrice ?")) app.tap(u"Archiver");
                advance(5s);
                return;
            }
        },
        SweptWrite{.timesApplied =
                       [](Driver& app) {
                           // One collaborator is archived at the start, so 2 in all means that
                           // exactly one was added. Both 1, where nothing was applied, and 3,
                           // where too many were, give 0.
                           return std::ranges::count(collaboratorsOf(app), true, &sandbox::Collaborator::archived) == 2
                                      ? 1
                                      : 0;
                       },
                   .announced = [](Driver& app) { return app.shows(u"1 actif(s) • 2 archivé(s)"); }}));

/// The first limited collaborator moved to another team. The team is set, not added: sent again, it changes nothing.
[[maybe_unused]] const bool kLimitedMemberTeamSwept =
    sweepJourney("LimitedMemberTeam",
                 onTheLimitedMembers(
                     [](Driver& app) {
                         sendSweptForm(app, {.dialog = u"tempi-member-teams-dialog"_s,
                                             .open =
                                                 [](Driver& app) {
                                                     if (!app.shows(u"tempi-limited-menu")) return false;
                                                     app.tap(u"tempi-limited-menu");
                                                     // The entry may be absent from the first card's
                                                     // menu. The menu is then closed, and false keeps the
                                                     // form from being sent.
                                                     if (!app.shows(u"Changer d'équipe")) {
                                                         app.press(Qt::Key_Escape);
                                                         return false;
                                                     }
                                                     app.tap(u"Changer d'équipe");
                                                     if (!app.waitFor(u"Équipes du membre", 5s)) return false;
                                                     app.tap(u"Opérations");
                                                     return true;
                                                 },
                                             .send = u"Enregistrer"_s});
                     },
                     SweptWrite{.timesApplied =
                                    [](Driver& app) {
                                        // Follows each collaborator to the member record and from
                                        // there to the team, since the team is kept with the
                                        // member. A missing member or team adds 0, and so does an
                                        // archived collaborator.
                                        int moved = 0;
                                        for (const auto& collaborator : collaboratorsOf(app)) {
                                            const auto* member = app.company().findMember(collaborator.memberId);
                                            const auto* team =
                                                member ? app.company().findTeam(member->teamId) : nullptr;
                                            moved += !collaborator.archived && team && team->name == u"Opérations";
                                        }
                                        return moved;
                                    },
                                .announced = [](Driver&) { return false; }}));

/// The archived limited collaborators hidden: hiding them again hides nothing more.
[[maybe_unused]] const bool kLimitedMemberCleanupSwept =
    sweepJourney("LimitedMemberCleanup",
                 onTheLimitedMembers(
                     [](Driver& app) {
                         app.tap(u"tempi-limited-cleanup");
                         // Once the archives are hidden there may be nothing to confirm, and the
                         // act then stops before the second tap.
                         if (!app.shows(u"Supprimer les archives ?")) return;
                         app.tap(u"Supprimer");
                         advance(5s);
                     },
                     SweptWrite{.timesApplied =
                                    [](Driver& app) {
                                        const auto& all = collaboratorsOf(app);
                                        // One hidden collaborator is enough for 1, as a single one
                                        // is archived at the start. On the page, the same change
                                        // takes the archived count from 1 to 0 and leaves the 2
                                        // active ones.
                                        return std::ranges::any_of(all, &sandbox::Collaborator::hidden) ? 1 : 0;
                                    },
                                .announced = [](Driver& app) { return app.shows(u"2 actif(s) • 0 archivé(s)"); }}));

} // namespace
} // namespace tempi
