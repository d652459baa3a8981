/*
 * Tests how the dashboard's selection is settled from address and stored values, how workspaces
 * are ranked, and who may read which one. The first tests call these rules directly. The
 * SelectionController tests run the whole preparation against a test dashboard and fake
 * preferences, recording in lists when access was authorized and which addresses were published.
 */
#include "viewmodel/selection/tempi_dashboard_selection_controller.h"

#include "support/dashboard/test_dashboard.h"
#include "support/platform/fake_platform.h"
#include "viewmodel/page_cache/tempi_page_cache_scope.h"
#include "viewmodel/tempi_section_rules.h"

namespace tempi {
namespace {

const QString kA = u"aaaaaaaa-0000-4000-8000-000000000001"_s;
// Upper case on purpose: the id is accepted and comes out spelled as it went in.
const QString kB = u"BBBBBBBB-0000-4000-8000-000000000002"_s;

TEST(Selection, TheAddressGoesBeforeWhatWasStoredAndNonsenseIsDropped) {
    const JsonObject stored{{"workspace_id", kA},
                            {"group_id", kB},
                            {"start", "2026-03-02"},
                            {"end", "2026-03-04"},
                            {"section", "presence"}};
    const QString days = u"start=2026-03-02&end=2026-03-04"_s;
    // Naming a member drops the stored group. A workspace given twice is dropped without falling
    // back to the stored one, while bad or reversed dates do fall back to the stored days. In the
    // last row the route after the # decides, and its end date joins the stored start.
    const std::pair<QString, QString> cases[]{
        {u"/my"_s, u"workspace_id=$A&group_id=$B&$D&section=presence"_s},
        {u"/my?member_id=all"_s, u"workspace_id=$A&member_id=all&$D&section=presence"_s},
        {u"/reports?workspace_id=$B&workspace_id=$B&group_id=x"_s, u"$D&section=exports"_s},
        {u"/admin?section=sav&start=2026-03-09&end=2026-03-01"_s, u"workspace_id=$A&group_id=$B&$D&section=sav"_s},
        {u"/my?section=x&timezone=Mars&start=2026-02-30&group_id=all"_s,
         u"workspace_id=$A&group_id=all&$D&section=presence"_s},
        {u"/my?start=1999-01-01&member_id=$B"_s, u"workspace_id=$A&member_id=$B&$D&section=presence"_s},
        {u"https://a.test/?section=sav#/planning?end=2026-03-09&timezone=UTC"_s,
         u"workspace_id=$A&group_id=$B&start=2026-03-02&end=2026-03-09&timezone=UTC&section=planning"_s}};
    // Takes its text by value because replace changes the string in place.
    const auto spelled = [&](QString text) {
        return text.replace(u"$A"_s, kA).replace(u"$B"_s, kB).replace(u"$D"_s, days);
    };
    for (const auto& [link, query] : cases) {
        const Uri address = Uri::parse(spelled(link));
        const auto selection = TempiDashboardSelection::resolve(address, stored);
        EXPECT_EQ(selection.toQuery().toString(), spelled(query)) << link.toStdString();
        // The canonical address alone, with nothing stored, must lead back to the same selection.
        EXPECT_EQ(TempiDashboardSelection::resolve(selection.canonicalUri(address), {}), selection);
    }
}

TEST(WorkspaceUsage, RanksHomeFirstThenByOpeningsThenByName) {
    // A reference into the fake preferences, so the check further down reads what usage has
    // written there.
    auto& stored = fakePlatform().preferences.values[u"tempi.dashboard.workspace_usage.v1.me"_s];
    stored = R"({"zero":0,"text":"3","full":2147483647})";
    TempiDashboardWorkspaceUsage usage(u"me"_s);
    usage.seed(u"seeded"_s);
    for (const QString& id : {u"a"_s, u"a"_s, u"b"_s, u"a"_s, u"full"_s}) usage.opened(id);
    // Openings in a row count once: a, a, b, a gives a two and b one. The count of "full" is
    // already the largest 32-bit value and stays there, and the zero and the text are dropped.
    EXPECT_EQ(stored, R"({"full":2147483647,"a":2,"b":1})");

    QStringList order;
    for (const auto& option : usage.rank({{u"z"_s, u"Zèbre"_s, u"owner"_s, true, true, true, {}, true},
                                          {u"y"_s, u"abeille"_s, {}, true},
                                          {u"full"_s},
                                          {u"b"_s, u"B"_s, {}, true},
                                          {u"a"_s, u"C"_s, {}, true},
                                          {u"home"_s, u"Z"_s, u" Owner "_s, true, true, true}}))
        order.append(option.workspaceId);
    // "full" carries nothing but an id and is left out despite its count. Then a comes before b by
    // openings although its name sorts later, and y before z by name, ignoring case.
    EXPECT_EQ(order.join(u' '), u"home a b y z"_s);
}

TEST(SectionRules, OnlyAnOwnerReadsAnotherWorkspaceOrNarrowsItsSections) {
    const TempiAccessScope owner{.allowed = true, .actor = TempiAccessActor::clientOwner};
    // The manager is tied to kA, while the owner names no workspace and may read any that is not
    // blank.
    const TempiAccessScope manager{.allowed = true, .actor = TempiAccessActor::teamManager, .workspaceId = kA};
    EXPECT_TRUE(tempiCanReadSelectedWorkspace(owner, kB) && tempiCanReadSelectedWorkspace(manager, kA));
    EXPECT_FALSE(tempiCanReadSelectedWorkspace(owner, u"  "_s) || tempiCanReadSelectedWorkspace(manager, kB));
    EXPECT_EQ(tempiWorkspaceSectionUserFilter(owner, kB), kB);
    EXPECT_FALSE(tempiWorkspaceSectionUserFilter(manager, kB));
}

struct SelectionController : testing::Test, TestDashboard {
    SelectionController() : TestDashboard({.load = false}) {}

    Future<bool> prepare(const QString& route) {
        controller = std::make_shared<TempiDashboardSelectionController>(TempiDashboardSelectionController::Setup{
            .userUid = uid,
            .currentUserUid = [this] { return client()->userId(); },
            .accessScope = scope,
            .initialUri = Uri::parse(route),
            .onAuthorized = [this] { zonesAuthorized.append(vm->timezonePreference()); },
            .publishLocation = [this](const Uri& address) { published.append(address.toString()); }});
        return controller->prepare(vm);
    }

    const QString uid = company().user(Account::owner).uid;
    const TempiAccessScope scope{.allowed = true, .actor = TempiAccessActor::clientOwner};
    std::shared_ptr<TempiDashboardSelectionController> controller;
    QStringList zonesAuthorized;
    QStringList published;
};

TEST_F(SelectionController, AuthorizesOnceInTheNamedZoneAndRecordsEachSettledSelectionOnce) {
    // Stored text that cannot be parsed must not stop the preparation.
    fakePlatform().preferences.values[u"tempi.dashboard.selection.v1."_s + uid] = "{damaged";
    EXPECT_TRUE(wait(prepare(u"/my?timezone=Asia/Tokyo&member_id="_s + member(0).userUid)));
    EXPECT_EQ(zonesAuthorized, QStringList{u"Asia/Tokyo"_s});

    for (const auto section : {TempiUnifiedSection::input, TempiUnifiedSection::exports}) {
        controller->observeSection(section);
        // Too short for the first section to settle before the next one replaces it.
        advance(100ms);
    }
    advance(1s);
    vm->notifyListeners();
    advance(1s);
    // Two addresses in all, although the preparation, two section changes and a bare notification
    // could each have caused one.
    ASSERT_EQ(published.size(), 2);
    EXPECT_TRUE(published.last().endsWith(u"section=exports"));
    EXPECT_FALSE(vm->deskTimeExportRows.isEmpty());
}

TEST_F(SelectionController, GivesUpWhenTheUserChanges) {
    // The delay keeps the preparation waiting on the preferences while another user signs in. It
    // must then return false without having authorized or published anything.
    fakePlatform().preferences.latency = 1s;
    const Future<bool> prepared = prepare(u"/my?timezone=UTC"_s);
    pump();
    signInAs(Account::employee);
    EXPECT_FALSE(wait(prepared));
    EXPECT_TRUE(zonesAuthorized.isEmpty() && published.isEmpty());
}

TEST_F(SelectionController, ThePlanningOpensOnItsSavedTeamWithoutAMemberOfAnother) {
    // Must come before the scope is computed, since the identity is derived from the view model
    // and becomes part of the preference key.
    vm->selectedWorkspaceId = workspaceId();
    const QString view = tempiPageCacheScope(scope, uid, *vm).workspaceIdentity();
    fakePlatform().preferences.values[u"tempi.planning.role_filter.scope."_s + view] = member(1).teamId;
    EXPECT_TRUE(wait(prepare(u"/planning?member_id="_s + member(0).userUid)));
    EXPECT_EQ(vm->groupFilter, member(1).teamId);
    // The address names a member outside the saved team; the team wins and the member is cleared.
    EXPECT_EQ(vm->memberFilter, QString());
}

} // namespace

} // namespace tempi
