/*
 * Checks the selectors that narrow the dashboard: the member dialog, the team menu, the period
 * draft and the workspace choices. The first two are driven in a window, where the same selector
 * is shown again with new data while its dialog or menu state lives on in the window. The last two
 * are plain values, tested without any window. Callbacks record or forbid a choice, so a test can
 * tell browsing from choosing.
 */
#include "features/selectors/tempi_scope_selector.h"
#include "features/selectors/tempi_team_filter_menu.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "viewmodel/selectors/tempi_period_draft.h"
#include "viewmodel/selectors/tempi_workspace_choices.h"

namespace tempi {
namespace {

// The number becomes the last digit of a UUID, so it must stay between 0 and 9. The same number
// gives the same id, which is how a test names the signed-in member before the directory is
// loaded.
TempiMemberProfile person(const QString& name, int number, bool archived = false) {
    return {.userUid = u"00000000-0000-4000-8000-00000000000%1"_s.arg(number),
            .displayName = name,
            .tempiEligible = true,
            .effectiveEligible = true,
            .isArchived = archived};
}

TEST(ScopeSelector, ItsOpenDialogFollowsTheDirectory) {
    TempiScopeSelector selector{.data = {.ownUserId = person({}, 2).userUid, .loading = true},
                                .onChanged = [](const auto&) { ADD_FAILURE(); }};
    ViewDriver window(Page{.children = {selector}});
    window.tap(u"tempi-global-member-filter");
    EXPECT_TRUE(window.shows(u"Chargement des membres Tempiro..."));

    // The dialog is already open: the new members must reach it without it being opened again.
    selector.data.loading = false;
    selector.data.members = {person(u"Awa"_s, 1), person(u"Moi"_s, 2), person(u"Parti"_s, 3, true),
                             person(u"Zoé"_s, 4)};
    // This id is not a UUID like the others; the member is listed, yet the tap on "Compte non lié"
    // below must not choose anybody.
    selector.data.members.last().userUid = u"agent-profile:4"_s;
    window.show(Page{.children = {selector}});
    // The results hold other texts as well, so only whole names are kept, in the order shown.
    const auto names = [&] {
        return window.texts(u"tempi-search-results").filter(QRegularExpression(u"^(Awa|Moi|Parti|Zoé)$"_s));
    };
    // The member's own entry comes before Awa although it sorts after it, and the archived one is
    // left out until "Inactifs" is tapped.
    EXPECT_EQ(names(), (QStringList{u"Moi"_s, u"Awa"_s, u"Zoé"_s}));
    window.tap(u"Compte non lié");
    window.tap(u"Inactifs");
    EXPECT_EQ(names(), QStringList{u"Parti"_s});

    // The team is unknown and the inactive filter is still on, so Parti drops out and the list
    // explains that it is empty.
    selector.data.selection.teamId = u"gone"_s;
    window.show(Page{.children = {selector}});
    EXPECT_TRUE(window.shows(u"Équipe indisponible"));
    EXPECT_TRUE(window.shows(u"Aucun agent inactif dans ce workspace."));
}

TEST(ScopeSelector, ItsSearchFieldStaysPutWhileTheListShrinks) {
    TempiScopeSelector selector{.onChanged = [](const auto&) {}};
    for (int number = 1; number <= 9; ++number) selector.data.members.append(person(u"Agent %1"_s.arg(number), number));
    selector.data.members.append(person(u"Zoé"_s, 0));
    ViewDriver window(Page{.children = {selector}});
    window.tap(u"tempi-global-member-filter");
    // Measured with all ten members listed, to compare once the search has shortened the list.
    const QRect field = window.bounds(u"Rechercher un employé");
    window.fill(u"Rechercher un employé", u"zo"_s);
    EXPECT_EQ(window.bounds(u"Rechercher un employé").topLeft(), field.topLeft());
    EXPECT_TRUE(QRect({}, window.host().size()).contains(window.bounds(u"tempi-dialog")));
}

TEST(TeamFilterDropdown, ItsMenuIsAsWideAndItsLinesAsTallAsTheirOwnAndStaysBelowItsField) {
    QList<TempiWorkspaceTeam> teams;
    for (int team = 1; team <= 3; ++team) teams.append({.id = u"t%1"_s.arg(team), .name = u"Équipe %1"_s.arg(team)});
    const TempiTeamFilterDropdown dropdown{{}, tempiWorkspaceTeamFilters(teams), [](const auto&) {}};
    // The filler pushes the field down, so the menu is placed once near the top and once low in
    // the window.
    for (const int room : {40, 600}) {
        ViewDriver window(Column{.children = {Box{.height = room}, Row{.children = {dropdown}}}});
        const QRect field = window.bounds(u"tempi-team-filter-toggle");
        window.tap(u"tempi-team-filter-toggle");
        const QRect menu = window.bounds(u"tempi-team-menu-surface");
        EXPECT_EQ(menu.width(), 320);
        EXPECT_EQ(window.bounds(u"Équipe 2 (0)").height(), 44);
        // QRect::bottom() is the last row inside, hence the + 1. A field on rows 40 to 83 puts the
        // menu at 90, after a gap of 6. If that would pass the window's lower margin of 8, the
        // menu moves up to keep it.
        EXPECT_EQ(menu.top(), std::min(field.bottom() + 1 + 6, window.host().height() - 8 - menu.height())) << room;
        window.press(Qt::Key_Escape);
    }
}

TEST(TeamFilterDropdown, Picture) {
    // The callback holds this list by reference, so it is declared before the dropdown and
    // outlives it.
    QList<OptionalText> chosen;
    TempiTeamFilterDropdown dropdown{u"gone"_s, tempiWorkspaceTeamFilters({}),
                                     [&](const auto& id) { chosen.append(id); }};
    ViewDriver window(Page{.children = {Row{.children = {dropdown}}}});
    // With no team to offer, the tap opens no menu.
    window.tap(u"tempi-team-filter-toggle");
    EXPECT_FALSE(window.shows(u"tempi-team-menu-surface"));

    // The selected id "gone" matches no option, so the field still reads "Tous" instead of an
    // unknown team.
    dropdown.options = tempiWorkspaceTeamFilters({{.id = u"t"_s, .name = u"Ventes"_s, .memberCount = 3}});
    window.show(Page{.children = {Row{.children = {dropdown}}}});
    window.tap(u"Filtrage par équipe : Tous");
    EXPECT_TRUE(window.shows(u"Fermer le filtrage par équipe"));
    // Escape and a click elsewhere both close the menu without reporting a choice.
    window.press(Qt::Key_Escape);
    window.tap(u"Filtrage par équipe : Tous");
    window.clickAt({900, 700});
    EXPECT_THAT(chosen, testing::IsEmpty());
    window.tap(u"Filtrage par équipe : Tous");
    takePictures(window, u"team-filter"_s);
    window.press(Qt::Key_Down);
    window.press(Qt::Key_Return);
    // Equality with a list of one also proves that the choice was reported once.
    EXPECT_EQ(chosen, QList<OptionalText>{u"t"_s});
}

TEST(PeriodDraft, ItsEndsNeverCrossNorLeaveTheBounds) {
    const auto march = [](int first, int last) { return DateRange{{2026, 3, first}, {2026, 3, last}}; };
    TempiPeriodDraft draft{march(10, 12), march(5, 25)};
    // The 20th lies past the end at the 12th and takes it along. The 8th then lies before the
    // start at the 20th and takes that along, so the two edits went to different ends.
    draft.setEditedDate({2026, 3, 20});
    EXPECT_EQ(draft.range, march(20, 20));
    draft.setEditedDate({2026, 3, 8});
    EXPECT_EQ(draft.range, march(8, 8));
    draft.setRange(march(1, 30));
    EXPECT_EQ(draft.range, march(5, 25));
    // The 1st and the 2nd both fall before the bounds, so each end is raised to the 5th and a
    // single day remains.
    draft.setRange(march(1, 2));
    EXPECT_EQ(draft.range, march(5, 5));
}

TEST(WorkspaceChoices, OfferAClientsWorkspaceOnlyToSupport) {
    const QList<TempiWorkspaceOption> all{{.workspaceId = u"client"_s, .isAppOwnerSupport = true},
                                          {.workspaceId = u"read"_s, .canView = true},
                                          {.workspaceId = u"own"_s, .isCurrent = true}};
    // Without the support flag the wanted workspace is not offered, and the selection falls back
    // to the current one.
    EXPECT_EQ(TempiWorkspaceChoices::of(all, u"client"_s, false).selectedId(), u"own"_s);
    EXPECT_EQ(TempiWorkspaceChoices::of(all, u"client"_s, true).selectedId(), u"client"_s);
    // The search drops the spaces around the word and finds the workspace that can only be viewed
    // by its French label, not by its id.
    EXPECT_EQ(tempiSearchWorkspaces(all, u" Lecture "_s), all.mid(1, 1));
}

} // namespace
} // namespace tempi
