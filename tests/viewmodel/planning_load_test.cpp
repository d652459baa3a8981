/*
 * Follows a planning load from its cache key, through the request that may store its result, to
 * the team filter and the right to edit the schedule shown. The controller tests rely on the order
 * of begin, complete and cancel; the others mostly compare plain values. An absent user set means
 * no restriction here, and an empty one means nobody.
 */
#include "domain/people/tempi_privacy.h"
#include "support/core/test_world.h"
#include "viewmodel/tempi_planning_load.h"

namespace tempi {
namespace {

TempiGroupProfile team(const QString& id, const QString& name, QSet<QString> users) {
    TempiGroupProfile group{.id = id, .name = name};
    group.teamGroup =
        TempiWorkspaceTeamGroup{.team = {.id = id, .name = name, .memberCount = int(users.size())}, .userUids = users};
    // The count is taken from the users, so the two cannot disagree.
    return group;
}

TEST(PlanningLoad, KeysTheWeekModeAndTheTeam) {
    const TempiScopedCacheKey base{.workspaceId = u"w"_s, .queryVersion = 3};
    // No chosen role is written as "all" and the two-week mode as "2", so each combination has an
    // entry of its own; the base's version is carried over.
    const auto key = tempiPlanningCacheKey(base, {}, true);
    EXPECT_EQ(key.pageId, TempiPageId::planning);
    EXPECT_EQ(key.filters.value(u"planning_weeks"_s), u"2");
    EXPECT_EQ(key.filters.value(u"planning_role"_s), u"all");
    EXPECT_EQ(key.queryVersion, 3);
    EXPECT_EQ(tempiPlanningCacheKey(base, u"t1"_s, false).filters.value(u"planning_role"_s), u"t1");
}

TEST(PlanningLoad, ACacheEntryIsWrittenOnlyByTheCurrentRequest) {
    const auto cache = std::make_shared<TempiPageDataCache>();
    const auto controller = std::make_shared<TempiPlanningCacheController>();
    const TempiScopedCacheKey base{.workspaceId = u"w"_s};
    const auto first = controller->begin(cache, {}, base, false);
    EXPECT_TRUE(first.keyChanged);
    EXPECT_FALSE(first.cached);

    const auto matrix = std::make_shared<const TempiTeamScheduleMatrix>();
    // Makes the first request outdated, so its late complete must leave the entry without a
    // schedule.
    controller->invalidatePendingFetch();
    controller->complete(first, matrix);
    EXPECT_FALSE(cache->read<TempiSchedule>(first.key)->value);

    const auto second = controller->begin(cache, {}, base, false);
    // The base is the same, so the key has not changed, yet this is a new request and may write.
    // The next begin then hands back the very same matrix.
    EXPECT_FALSE(second.keyChanged);
    controller->complete(second, matrix);
    EXPECT_EQ(controller->begin(cache, {}, base, false).cached, matrix);

    controller->cancel();
    EXPECT_FALSE(controller->isCurrent(second));
}

TEST(PlanningTeamFilter, LeavesNobodyUntilTheTeamsAreKnownAndKeepsAGoneTeamsLabel) {
    TempiPanelTeamFilter filter;
    // Nothing is known about the teams yet, so the filter closes to nobody instead of showing
    // everyone.
    EXPECT_EQ(filter.restrict(std::nullopt), QSet<QString>());

    filter.accept({.groups = {team(u"t1"_s, u"Ventes"_s, {u"a"_s, u"b"_s})}});
    EXPECT_EQ(filter.restrict(std::nullopt), std::nullopt);
    filter.choose(u"t1"_s);
    // The team's a and b meet the allowed b and c, which leaves b.
    EXPECT_EQ(filter.restrict(QSet{u"b"_s, u"c"_s}), QSet{u"b"_s});
    EXPECT_EQ(filter.options().size(), 2);

    filter.accept({.error = u"Impossible de charger les filtres des équipes."_s});
    // A failed load closes the filter again, but the label from the earlier load is kept for
    // display.
    EXPECT_EQ(filter.restrict(std::nullopt), QSet<QString>());
    EXPECT_EQ(filter.options().last().label, u"Ventes");

    filter.choose(u"gone"_s);
    EXPECT_EQ(filter.options().last().label, u"Équipe indisponible");
    filter.accept({.groups = {team(u"t1"_s, u"Ventes"_s, {u"a"_s})}});
    // The chosen team is missing from a successful load, so the result stays nobody and does not
    // widen to all.
    EXPECT_EQ(filter.restrict(std::nullopt), QSet<QString>());
}

TEST(PlanningEditRight, NeedsTheShellTheOwnerTheBackendAndTheSameWorkspace) {
    const auto matrix = [](QString workspace, bool canEdit) {
        return std::make_shared<const TempiTeamScheduleMatrix>(
            TempiTeamScheduleMatrix{.workspace = {workspace}, .canEdit = canEdit});
    };
    // Workspaces are compared after trimming, but two empty ones do not count as a match, and a
    // missing schedule is never editable.
    const std::tuple<TempiScheduleEditRight, TempiSchedule, bool> cases[] = {
        {{true, true, u"w"_s}, matrix(u" w "_s, true), true},
        {{false, true, u"w"_s}, matrix(u"w"_s, true), false},
        {{true, false, u"w"_s}, matrix(u"w"_s, true), false},
        {{true, true, u"w"_s}, matrix(u"w"_s, false), false},
        {{true, true, u"w"_s}, matrix(u"x"_s, true), false},
        {{true, true, u""_s}, matrix(u""_s, true), false},
        {{true, true, u"w"_s}, nullptr, false},
    };
    for (const auto& [right, shown, allowed] : cases) EXPECT_EQ(tempiScheduleCanEdit(right, shown), allowed);

    const auto editable = matrix(u"w"_s, true);
    // With the right, the same pointer is returned; without it, a separate matrix with canEdit
    // off, since the shared one is const.
    EXPECT_EQ(tempiScheduleAccessMatrix(editable, true), editable);
    EXPECT_FALSE(tempiScheduleAccessMatrix(editable, false)->canEdit);
    EXPECT_EQ(tempiScheduleAccessMatrix(nullptr, false), nullptr);
}

} // namespace
} // namespace tempi
