/*
 * Checks the two texts that TempiSchedulePanelKeys writes: one for a workspace and its agents, one
 * for a page, team and member. Both are compared by content and with isSharedWith, which holds
 * only when the earlier QString's own buffer is handed back, so an equal text built anew would
 * fail. One keys object lives through all the calls of a test, because it is what remembers the
 * last text.
 */
#include <gtest/gtest.h>

#include "features/planning/tempi_schedule_panel_keys.h"

namespace tempi {
namespace {

TempiSchedule matrixOf(const QString& workspace, const QStringList& ids) {
    TempiTeamScheduleMatrix matrix;
    matrix.workspace.id = workspace;
    for (const QString& id : ids) matrix.agents.append({.agentProfileId = id});
    return std::make_shared<const TempiTeamScheduleMatrix>(std::move(matrix));
}

// Its fields give owner|w1|owner|none|members=a,b&scope=team, the start of the people text; pageId
// takes no part in it.
const TempiScopedCacheKey kPage{.pageId = TempiPageId::planning,
                                .actorUid = u"owner"_s,
                                .workspaceId = u"w1"_s,
                                .actorScope = u"owner"_s,
                                .supportMode = u"none"_s,
                                .filters = {{u"members"_s, u"a,b"_s}, {u"scope"_s, u"team"_s}}};

TEST(SchedulePanelKeys, PresenceNamesTheWorkspaceAndItsAgentsAndIsWrittenOnlyWhenTheyChange) {
    TempiSchedulePanelKeys keys;
    EXPECT_EQ(keys.presence(nullptr), u"loading");
    const TempiSchedule first = matrixOf(u"w1"_s, {u"a"_s, u"b"_s});
    const QString written = keys.presence(first);
    EXPECT_EQ(written, u"w1|a,b");

    // The same agents in another matrix, as after a week's cells change: the text already written.
    auto edited = std::make_shared<TempiTeamScheduleMatrix>(*first);
    // Another matrix pointer with the same workspace and ids: a check by pointer alone would write
    // the text again and fail here.
    edited->activeWeekNo = 2;
    EXPECT_TRUE(keys.presence(edited).isSharedWith(written));
    EXPECT_TRUE(keys.presence(matrixOf(u"w1"_s, {u"a"_s, u"b"_s})).isSharedWith(written));

    // Each row changes the agents, their order or the workspace. Without agents the bar after the
    // workspace stays, as in w2|.
    for (const auto& [workspace, ids, expected] :
         std::initializer_list<std::tuple<QString, QStringList, QString>>{{u"w1"_s, {u"a"_s}, u"w1|a"_s},
                                                                          {u"w1"_s, {u"b"_s, u"a"_s}, u"w1|b,a"_s},
                                                                          {u"w2"_s, {u"b"_s, u"a"_s}, u"w2|b,a"_s},
                                                                          {u"w2"_s, {}, u"w2|"_s}})
        EXPECT_EQ(keys.presence(matrixOf(workspace, ids)), expected);
}

TEST(SchedulePanelKeys, PeopleNamesTheViewTeamAndMemberAndIsWrittenOnlyWhenTheyChange) {
    TempiSchedulePanelKeys keys;
    // The member goes in with spaces around it and comes out as u1.
    const QString written = keys.people(kPage, u"t1"_s, OptionalText(u" u1 "_s));
    EXPECT_EQ(written, u"owner|w1|owner|none|members=a,b&scope=team|t1|u1");
    // A copy of the key, as each new build of the page gives: nothing is written again.
    const TempiScopedCacheKey copy = kPage;
    EXPECT_TRUE(keys.people(copy, u"t1"_s, OptionalText(u" u1 "_s)).isSharedWith(written));
    // The period takes no part in it.
    TempiScopedCacheKey later = kPage;
    later.range = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
    EXPECT_TRUE(keys.people(later, u"t1"_s, OptionalText(u" u1 "_s)).isSharedWith(written));

    // Alters a copy of kPage, so a case shows which part of the text its one changed field moves.
    const auto changed = [](auto change) {
        TempiScopedCacheKey key = kPage;
        change(key);
        return key;
    };
    // An absent team or member leaves its place empty but keeps the bars: no team ends in ||u1, no
    // member in |t1|.
    const QList<std::tuple<TempiScopedCacheKey, OptionalText, OptionalText, QString>> cases{
        {kPage, {}, u"u1"_s, u"owner|w1|owner|none|members=a,b&scope=team||u1"_s},
        {kPage, u"t1"_s, std::nullopt, u"owner|w1|owner|none|members=a,b&scope=team|t1|"_s},
        {changed([](auto& key) { key.filters[u"members"_s] = u"a,b,c"_s; }), u"t1"_s, u"u1"_s,
         u"owner|w1|owner|none|members=a,b,c&scope=team|t1|u1"_s},
        {changed([](auto& key) { key.actorUid = u"admin"_s; }), u"t1"_s, u"u1"_s,
         u"admin|w1|owner|none|members=a,b&scope=team|t1|u1"_s},
        {changed([](auto& key) { key.workspaceId = u"w2"_s; }), u"t1"_s, u"u1"_s,
         u"owner|w2|owner|none|members=a,b&scope=team|t1|u1"_s},
        {changed([](auto& key) { key.actorScope = u"admin"_s; }), u"t1"_s, u"u1"_s,
         u"owner|w1|admin|none|members=a,b&scope=team|t1|u1"_s},
        {changed([](auto& key) { key.supportMode = u"support"_s; }), u"t1"_s, u"u1"_s,
         u"owner|w1|owner|support|members=a,b&scope=team|t1|u1"_s},
    };
    // The same keys object serves the cases in turn, so each text must replace the one remembered
    // from the case before.
    for (const auto& [key, team, user, expected] : cases) EXPECT_EQ(keys.people(key, team, user), expected);
}

} // namespace
} // namespace tempi
