/*
 * Drives the management blocks through a simulated window and checks what they show, where they
 * place it and what they report back. Showing a second view in the same window stands for a
 * rebuild with new values. Dialog and notice tests go through Opener, which supplies a live
 * context. The display scope tests use ScopedPage, whose recorded reads and open completers let a
 * test decide when and how a read ends; pumping then lets the window take the answer in.
 */
#include "core/process_wide.h"
#include "kit_sheet.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_agent_display_scope.h"
#include "ui/kit/tempi_limited_actions.h"
#include "ui/kit/tempi_management_collection.h"
#include "ui/kit/tempi_member_management.h"
#include "ui/kit/tempi_sanction_icons.h"

namespace tempi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ProfilesRead = Future<std::optional<TempiAgentProfilesResult>>;

/// A window with one button, which hands its context to `action`.
struct Opener : ViewDriver {
    // The tap in the constructor means `action` has already run once when the constructor returns;
    // a later tap on "Ouvrir" runs it again.
    explicit Opener(Callback<Context> action)
        : ViewDriver(Builder{[action](Context context) {
              return Align{.child = Button{.label = u"Ouvrir"_s, .onTap = [=] { action(context); }}};
          }}) {
        tap(u"Ouvrir");
    }
};

TEST(KitPicture, TheManagementBlocksHoldTogetherInEveryThemeAndWidth) {
    ViewDriver window(kitManagementSheet(), {1280, 1900});
    window.press(Qt::Key_Tab);
    window.hover(u"Mosaïque");
    processWide<TempiThemeChoice>().set(TempiThemeMode::grey);
    takePictures(window, u"kit-management"_s);
    for (const int width : kSweptWidths) {
        window.resizeInPixels({width, 1900});
        EXPECT_THAT(layoutFaults(window), IsEmpty()) << width;
    }
}

TEST(KitPicture, TheLimitedActionQuestionStandsAboveThePage) {
    Context page;
    // The comma expression stores the context as the window builds, then returns the sheet. The
    // window must therefore exist before `page` is handed to the question below.
    ViewDriver window(Builder{[&](Context context) { return page = context, kitManagementSheet(); }});
    confirmTempiLimitedAction(page, u"L’accès de Awa Ndiaye à l’équipe Ventes Douala sera retiré."_s,
                              u"Retirer l’accès ?"_s);
    takePictures(window, u"kit-management-question"_s);
    for (const int width : kSweptWidths) {
        window.resizeInPixels({width, 720});
        EXPECT_THAT(layoutFaults(window), IsEmpty()) << width;
    }
}

TEST(Kit, AMosaicPacksItsCardsIntoAsManyColumnsAsItsWidthAllows) {
    // The widths sit on either side of the thresholds at 700 and 1100. Even 2560 stays at three
    // columns, and a width of 0 still gives one rather than none.
    for (const auto& [width, columns] : {std::pair{0, 1}, {699, 1}, {700, 2}, {1099, 2}, {1100, 3}, {2560, 3}})
        EXPECT_EQ(tempiManagementColumns(width), columns) << width;

    const auto card = [](const QString& name, int height) { return Box{.name = name, .height = height}; };
    const Views cards{card(u"a"_s, 100), card(u"b"_s, 40), card(u"c"_s, 60), card(u"d"_s, 30)};
    ViewDriver window(Column{.children = {TempiManagementCollection{.cards = cards, .mosaic = true}}}, {800, 600});
    // Two columns of 394: each card goes under the column that ends highest.
    EXPECT_EQ(window.bounds(u"a"), QRect(0, 0, 394, 100));
    // With a gap of 12, each column is (800 - 12) / 2 = 394 wide and the second starts at 394 + 12
    // = 406. Card c goes under b at 40 + 12 = 52 and ends at 112; the first column ends at 100, so
    // d goes there, at 100 + 12 = 112.
    EXPECT_EQ(window.bounds(u"b"), QRect(406, 0, 394, 40));
    EXPECT_EQ(window.bounds(u"c"), QRect(406, 52, 394, 60));
    EXPECT_EQ(window.bounds(u"d"), QRect(0, 112, 394, 30));

    window.show(Column{.children = {TempiManagementCollection{.cards = cards}}});
    // Without the mosaic the cards take the full width with gaps of 8, so d lies below three gaps
    // and 100 + 40 + 60 = 200 of cards.
    EXPECT_EQ(window.bounds(u"d"), QRect(0, 3 * 8 + 200, 800, 30));
    window.show(Column{.children = {TempiManagementCollection{.name = u"empty"_s, .mosaic = true}}});
    EXPECT_FALSE(window.shows(u"empty"));
}

TEST(Kit, TheLayoutSwitchAndTheStatusChipsReportEveryChoice) {
    QList<bool> layouts;
    QList<TempiMemberStatusFilter> filters;
    const auto controls = [&](bool enabled) {
        return Column{
            .align = Cross::start,
            .children = {
                TempiManagementLayoutSwitch{
                    .mosaic = true,
                    .onChanged = enabled ? Callback<bool>([&](bool mosaic) { layouts.append(mosaic); }) : nullptr},
                TempiMemberStatusSelector{.filter = TempiMemberStatusFilter::active,
                                          .onChanged = enabled ? Callback<TempiMemberStatusFilter>(
                                                                     [&](auto filter) { filters.append(filter); })
                                                               : nullptr}}};
    };
    ViewDriver window(controls(true));
    EXPECT_THAT(window.texts(u"tempi-member-status"), ElementsAre(u"Tous (0)", u"0 actif(s)", u"0 inactif(s)"));
    for (const auto* segment : {u"Liste", u"Mosaïque"}) window.tap(segment);
    // "active" is already the chosen filter, as the mosaic is the chosen layout, yet tapping
    // either is reported too.
    for (const auto* chip : {u"0 actif(s)", u"Tous (0)", u"0 inactif(s)"}) window.tap(chip);
    EXPECT_THAT(layouts, ElementsAre(false, true));
    using enum TempiMemberStatusFilter;
    EXPECT_THAT(filters, ElementsAre(active, all, inactive));

    window.show(controls(false));
    window.tap(u"Liste");
    window.tap(u"Tous (0)");
    EXPECT_EQ(layouts.size() + filters.size(), 5);

    window.show(TempiMemberStatusSelector{.activeCount = 12, .inactiveCount = 3});
    EXPECT_THAT(window.texts(), ElementsAre(u"Tous (15)", u"12 actif(s)", u"3 inactif(s)"));
}

TempiWorkspaceMember member(QStringList teamIds, QStringList teamNames = {}) {
    return {.displayName = u"Awa Ndiaye"_s,
            .email = u"awa@exemple.cm"_s,
            .teamIds = std::move(teamIds),
            .teamNames = std::move(teamNames)};
}

TEST(Kit, AMemberCardNamesEachTeamFromTheWorkspaceElseFromTheMember) {
    const QList<TempiWorkspaceTeam> teams{{.id = u"t1"_s, .name = u"Ventes"_s}};
    // Leaves just the team names: the two labels are removed first, then the three texts ahead of
    // the teams, the member's name and address among them, are skipped.
    const auto teamsShown = [&](const TempiWorkspaceMember& shown) {
        ViewDriver window(TempiMemberManagementCard{.member = shown, .teams = teams});
        QStringList texts = window.texts();
        texts.removeAll(u"Équipes"_s);
        texts.removeAll(u"Actif"_s);
        return texts.mid(3);
    };
    // With no `teamIds`, the single `teamId` counts, and the workspace's "Ventes" wins over the
    // member's own "Ancien nom".
    TempiWorkspaceMember single = member({});
    single.teamId = u"t1"_s;
    single.teamName = u"Ancien nom"_s;
    EXPECT_THAT(teamsShown(single), ElementsAre(u"Ventes"));
    EXPECT_THAT(teamsShown(member({})), ElementsAre(u"Sans équipe"));
    // "gone" is not in the workspace, so the member's name at the same position, "Nuit", is used.
    // "t1" is known there as "Ventes", which beats "Jour". "lost" has neither, as the names end
    // before position 2, and falls back to "Équipe".
    EXPECT_THAT(teamsShown(member({u"gone"_s, u"t1"_s, u"lost"_s}, {u"Nuit"_s, u"Jour"_s})),
                ElementsAre(u"Nuit", u"Ventes", u"Équipe"));

    // The switch is set before the card is built. It masks the team as well as the person: "t1"
    // would resolve to "Ventes", yet the card shows the plain "Équipe".
    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver masked(TempiMemberManagementCard{.member = member({u"t1"_s}), .teams = teams});
    EXPECT_THAT(masked.texts(), ElementsAre(u"Membre", u"Identité masquée", u"Équipe", u"Équipes", u"Actif"));
}

TEST(Kit, AMemberCardOffersItsControlsOnlyWithTheirCallbacks) {
    QStringList reported;
    // An empty display name makes the address stand in for it, so the address shows twice below.
    // The team has no known name, hence the "Équipe" tapped further down.
    TempiWorkspaceMember shown = member({u"t1"_s});
    shown.displayName.clear();
    shown.isActive = false;
    const auto card = [&](bool enabled) {
        return TempiMemberManagementCard{
            .member = shown,
            .mosaic = true,
            .onChangeTeams = tapIf(enabled, [&] { reported.append(u"teams"_s); }),
            .onActiveChanged =
                enabled ? Callback<bool>([&](bool active) { reported.append(QString::number(active)); }) : nullptr};
    };
    ViewDriver window(card(true));
    EXPECT_THAT(window.texts().mid(1, 2), ElementsAre(u"awa@exemple.cm", u"awa@exemple.cm"));
    EXPECT_TRUE(window.shows(u"Inactif"));
    window.tap(u"Équipe");
    window.tap(u"Équipes");
    window.tap(u"Réactiver le membre");
    EXPECT_THAT(reported, ElementsAre(u"teams", u"teams", u"1"));

    window.show(card(false));
    window.tap(u"Équipe");
    window.tap(u"Équipes");
    window.tap(u"Réactiver le membre");
    EXPECT_EQ(reported.size(), 3);
}

TEST(Kit, OnlyTheActionsButtonConfirmsALimitedAction) {
    std::optional<Future<bool>> answer;
    Opener window([&](const Context& context) {
        answer = confirmTempiLimitedAction(context, u"Le lien ne pourra plus être ouvert."_s, u"Supprimer ?"_s);
    });
    // Closes the open question, waits for its answer, then opens the next one. The wait must come
    // before the tap, because opening overwrites `answer` with a new pending future. Opener has
    // already opened the first question.
    const auto answered = [&](const std::function<void()>& closing) {
        closing();
        const bool confirmed = wait(*answer);
        window.tap(u"Ouvrir");
        return confirmed;
    };
    EXPECT_TRUE(answered([&] { window.tap(u"Supprimer"); }));
    EXPECT_FALSE(answered([&] { window.tap(u"Annuler"); }));
    EXPECT_FALSE(answered([&] { window.clickAt({5, 5}); }));
    // Escape goes without the helper, which would open another question and spoil the last check
    // that no dialog remains.
    window.press(Qt::Key_Escape);
    EXPECT_FALSE(wait(*answer));
    EXPECT_FALSE(window.shows(u"tempi-limited-action-dialog"));
}

TEST(Kit, TheInvitationMailNoticeShowsForFourSeconds) {
    Opener window([](const Context& context) { tempiInvitationEmailAccepted(context); });
    EXPECT_THAT(window.texts(u"tempi-message"), ElementsAre(u"Invitation prise en charge par le service email."));
    advance(3900ms);
    EXPECT_TRUE(window.shows(u"tempi-message"));
    advance(200ms);
    EXPECT_FALSE(window.shows(u"tempi-message"));
}

/// Shows the ids that the scope publishes, or "tous".
struct ShownIds {
    View build(Context context) const {
        const auto ids = TempiAgentDisplayScope::of(context);
        // No value means no restriction, while an empty set gives "ids:", so the two cases stay
        // apart. Sorting is needed because a QSet has no fixed order.
        return Text{.text = ids ? u"ids:" + sorted(*ids).join(u',') : u"tous"_s};
    }
};

struct ScopedPage {
    // `answers` holds the completer of the read at the same position in `reads`, left open until a
    // test settles it. The source captures `this`, so a page has to outlive the window that shows
    // it.
    QList<OptionalText> reads;
    QList<Completer<std::optional<TempiAgentProfilesResult>>> answers;

    View with(std::optional<QSet<QString>> userUids, const QString& workspaceId = u"w"_s) {
        const TempiAgentProfilesSource source{.signedInUserId = [] { return OptionalText(u"me"_s); },
                                              .read = [this](OptionalText workspace) -> ProfilesRead {
                                                  reads.append(workspace);
                                                  return answers.emplace_back().future();
                                              }};
        return TempiAgentDisplayScope{
            .source = source, .workspaceId = workspaceId, .userUids = std::move(userUids), .child = ShownIds{}};
    }
};

TempiAgentProfilesResult roster(const QString& workspaceId) {
    return {.workspaceId = workspaceId,
            .agents = {{.agentProfileId = u"a1"_s, .workspaceId = workspaceId, .userUid = u"awa"_s},
                       {.agentProfileId = u"a2"_s, .workspaceId = workspaceId, .userUid = u"paul"_s}}};
}

TEST(Kit, TheDisplayScopeReadsOnlyForAChoiceOfMembersAndShowsNobodyElse) {
    ScopedPage page;
    ViewDriver window(page.with(std::nullopt));
    EXPECT_TRUE(window.shows(u"tous"));
    // No choice lets everyone through and an empty choice nobody; both are known without the
    // roster, so neither starts a read.
    window.show(page.with(QSet<QString>{}));
    EXPECT_TRUE(window.shows(u"ids:"));
    EXPECT_THAT(page.reads, IsEmpty());

    window.show(page.with(QSet<QString>{u"awa"_s}));
    EXPECT_TRUE(window.shows(u"Chargement du filtre sélectionné"));
    // While the roster is on its way the child is withheld, rather than shown with an empty set as
    // if the choice matched nobody.
    EXPECT_FALSE(window.shows(u"ids:"));
    page.answers.last().complete(roster(u"w"_s));
    pump();
    EXPECT_TRUE(window.shows(u"ids:a1"));

    // The same choice again reads nothing; another one reads anew.
    window.show(page.with(QSet<QString>{u"awa"_s}));
    window.show(page.with(QSet<QString>{u"awa"_s, u"paul"_s}));
    page.answers.last().complete(roster(u"w"_s));
    pump();
    EXPECT_TRUE(window.shows(u"ids:a1,a2"));
    EXPECT_EQ(page.reads, (QList<OptionalText>{u"w"_s, u"w"_s}));
}

TEST(Kit, TheDisplayScopeStandsInForItsSectionUntilARetryReadsTheSelectedWorkspace) {
    const std::function<void(Completer<std::optional<TempiAgentProfilesResult>>&)> failures[] = {
        [](auto& answer) { answer.complete(std::nullopt); },
        [](auto& answer) { answer.complete(roster(u"other"_s)); },
        [](auto& answer) { answer.fail(NetworkError(u"offline"_s)); },
    };
    for (const auto& fail : failures) {
        ScopedPage page;
        ViewDriver window(page.with(QSet<QString>{u"awa"_s}));
        fail(page.answers.last());
        pump();
        EXPECT_TRUE(window.shows(u"Le filtre sélectionné est indisponible."));
        EXPECT_FALSE(window.showsPart(u"ids"));
        // The retry starts a second read, so `last()` below is its completer and no longer the
        // failed one.
        window.tap(u"Réessayer");
        EXPECT_TRUE(window.shows(u"Chargement du filtre sélectionné"));
        page.answers.last().complete(roster(u"w"_s));
        pump();
        EXPECT_TRUE(window.shows(u"ids:a1"));
        EXPECT_EQ(page.reads.size(), 2);
    }

    // An answer that comes after the choice has moved on is dropped.
    ScopedPage page;
    ViewDriver window(page.with(QSet<QString>{u"awa"_s}));
    window.show(page.with(QSet<QString>{u"paul"_s}));
    // `first()` belongs to the read for "awa". If its answer were used, the loading text would
    // give way; it stays because the read for "paul" is still open.
    page.answers.first().complete(roster(u"w"_s));
    pump();
    EXPECT_TRUE(window.shows(u"Chargement du filtre sélectionné"));
}

TEST(Kit, EachKindOfSanctionHasAnIconOfItsOwn) {
    QSet<Icons> icons;
    for (const auto* type : {u"lateness", u"early_departure", u"unauthorized_absence", u"fraud", u"website_usage",
                             u"crewpod_no_reply", u"manual"})
        icons.insert(tempiSanctionTypeIcon(QStringView(type).toString()));
    EXPECT_EQ(icons.size(), 7);
    // Types are matched with their case: "Fraud" is not "fraud" and gets the icon of "manual".
    EXPECT_EQ(tempiSanctionTypeIcon(u"Fraud"_s), tempiSanctionTypeIcon(u"manual"_s));
}

} // namespace
} // namespace tempi
