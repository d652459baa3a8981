/*
 * Checks how a roster of agents is filtered, searched, refreshed and opened, and how a controller
 * stores the filters chosen for a view. One constant roster of five agents feeds both the filter
 * and the selection tests, so a change to it moves their expected lists and counts. The functions
 * get their input as arguments, and what has to last between calls, such as the agent opened last,
 * is handed back in by the caller.
 */
#include "support/core/test_world.h"
#include "viewmodel/tempi_agent_filters.h"
#include "viewmodel/tempi_agents_roster.h"

namespace tempi {
namespace {

using Presence = TempiAgentsPresenceFilter;
using Platform = TempiAgentPlatformFilter;

// The user id is made of u- and the id, which the selections by user and team below rely on.
TempiAgentProfile agent(const QString& id, bool online, QStringList platforms, bool active = true,
                        bool archived = false) {
    return {.agentProfileId = id,
            .userUid = u"u-"_s + id,
            .displayLabel = id,
            .devicePlatforms = platforms,
            .isOnline = online,
            .isActive = active,
            .isArchived = archived};
}

QStringList idsOf(const QList<TempiAgentProfile>& agents) {
    QStringList ids;
    for (const auto& each : agents) ids.append(each.agentProfileId);
    return ids;
}

// gone is online but archived, and off is not active: both count as inactive. away has a Windows
// device but is offline, which shows whether the platform filter asks for an online one.
const QList<TempiAgentProfile> kRoster{
    agent(u"win"_s, true, {u"Windows 11"_s}), agent(u"both"_s, true, {u"windows"_s, u"android-tablet"_s}),
    agent(u"away"_s, false, {u"WIN32"_s}), agent(u"gone"_s, true, {u"android"_s}, true, true),
    agent(u"off"_s, false, {}, false)};

TEST(AgentFilters, KeepAgentsByPresenceAndOnlineDevices) {
    EXPECT_EQ(idsOf(tempiFilterAgentsByPresence(kRoster, Presence::all)),
              (QStringList{u"win"_s, u"both"_s, u"away"_s}));
    EXPECT_EQ(idsOf(tempiFilterAgentsByPresence(kRoster, Presence::online)), (QStringList{u"win"_s, u"both"_s}));
    EXPECT_EQ(idsOf(tempiFilterAgentsByPresence(kRoster, Presence::offline)), QStringList{u"away"_s});
    EXPECT_EQ(idsOf(tempiFilterAgentsByPresence(kRoster, Presence::inactive)), (QStringList{u"gone"_s, u"off"_s}));
    // away is missing here although the presence filter keeps it, since a platform is matched on
    // agents that are online. gone has android and is online, but stays out as archived.
    EXPECT_EQ(idsOf(tempiFilterAgents(kRoster, Platform::windows, Presence::all)), (QStringList{u"win"_s, u"both"_s}));
    EXPECT_EQ(idsOf(tempiFilterAgents(kRoster, Platform::android, Presence::all)), QStringList{u"both"_s});

    const TempiAgentsFilterCounts counts = tempiAgentFilterCounts(kRoster, Platform::all, Presence::all);
    // The leading 3, 2, 1 and 2 equal the sizes of the four presence lists above.
    EXPECT_EQ(counts, (TempiAgentsFilterCounts{3, 2, 1, 2, 2, 2, 1, 0}));
    // Of the two inactive agents, gone alone has an android device.
    EXPECT_EQ(tempiAgentFilterCounts(kRoster, Platform::android, Presence::all).presenceInactive, 1);
    EXPECT_EQ(tempiAgentPlatformFromValue(u"win-32"_s), Platform::other);
}

TEST(AgentFilters, SearchEveryWordInNamesCodesAndFormerAddresses) {
    TempiAgentProfile cafe{.agentProfileId = u"c"_s,
                           .userUid = u"uc"_s,
                           .email = u"awa@new.test"_s,
                           .displayLabel = u"Café du coin"_s,
                           .agentCode = u"ELEVE7"_s};
    const QList<TempiAgentProfile> agents{cafe, agent(u"other"_s, true, {})};
    EXPECT_EQ(tempiNormalizeAgentSearch(u"  Élève   CAFÉ "_s), u"eleve cafe"_s);
    // The words may come from different fields: eleve is found in the agent code and cafe in the
    // label.
    EXPECT_EQ(idsOf(tempiSearchAgents(agents, {}, u"  Élève   CAFÉ "_s)), QStringList{u"c"_s});
    EXPECT_EQ(tempiSearchAgents(agents, {}, u"  "_s).size(), 2);

    const QList<TempiAgentEmailChange> changes{{u"uc"_s, u"awa@old.test"_s}};
    EXPECT_EQ(idsOf(tempiSearchAgents(agents, changes, u"old.test"_s)), QStringList{u"c"_s});
    EXPECT_EQ(tempiOldEmailMatches(agents, changes, u"old"_s),
              (QList<TempiOldEmailMatch>{{u"awa@old.test"_s, u"awa@new.test"_s, u"Café du coin"_s}}));
    // awa@ is in the current address as well, so the match is not owed to the old one.
    EXPECT_TRUE(tempiOldEmailMatches(agents, changes, u"awa@"_s).isEmpty());
    EXPECT_TRUE(tempiOldEmailMatches(agents, changes, u""_s).isEmpty());
}

TEST(AgentFilters, AreStoredForEachWorkspaceView) {
    TempiAgentFiltersController filters;
    filters.bind(u"view-a"_s);
    filters.setPlatform(Platform::android);
    filters.setPresence(Presence::online);
    filters.setQuery(u"Awa"_s);
    // Going back to all presences also clears the platform chosen above.
    filters.setPresence(Presence::all);
    EXPECT_EQ(filters.platform(), Platform::all);
    filters.setPresence(Presence::offline);

    TempiAgentFiltersController again;
    again.bind(u"view-a"_s);
    EXPECT_EQ(again.presence(), Presence::offline);
    EXPECT_EQ(again.query(), u"Awa"_s);
    again.setQuery(u"Kofi"_s);
    // Binding the same view again must not undo the query just set.
    again.bind(u"view-a"_s);
    EXPECT_EQ(again.query(), u"Kofi"_s);
    again.bind(u"view-b"_s);
    EXPECT_EQ(again.presence(), Presence::all);
    EXPECT_EQ(again.query(), QString());
}

TEST(AgentsRoster, KeepsWhatIsShownOnlyAgainstAFailedReadOrAnEmptySilentOne) {
    const TempiAgentProfilesResult shown{.workspaceId = u"w"_s, .agents = {agent(u"a"_s, true, {})}};
    const TempiAgentProfilesResult empty{.workspaceId = u"w"_s};
    const TempiAgentProfilesResult elsewhere{.workspaceId = u"x"_s};
    // The flag marks a silent refresh. An empty silent read of the same workspace keeps what is
    // shown; one that is not silent, or that belongs to another workspace, replaces it.
    EXPECT_EQ(tempiResolveAgentProfilesRefresh({true, shown, std::nullopt}), shown);
    EXPECT_EQ(tempiResolveAgentProfilesRefresh({false, std::nullopt, std::nullopt}), std::nullopt);
    EXPECT_EQ(tempiResolveAgentProfilesRefresh({true, shown, empty}), shown);
    EXPECT_EQ(tempiResolveAgentProfilesRefresh({false, shown, empty}), empty);
    EXPECT_EQ(tempiResolveAgentProfilesRefresh({true, shown, elsewhere}), elsewhere);
}

TEST(AgentsRoster, ListsTheSelectedUserAndTeamAndOpensTheRequestedAgentOnce) {
    const TempiAgentProfilesResult result{.agents = kRoster};
    // The user id is trimmed and compared without regard to case.
    EXPECT_EQ(idsOf(tempiAgentsForWorkspace(result, {u" U-WIN "_s, {}})), QStringList{u"win"_s});
    EXPECT_EQ(idsOf(tempiAgentsForWorkspace(result, {{}, QSet<QString>{u"u-away"_s}})), QStringList{u"away"_s});
    // An empty team lists no one, while a team left unset, as in the first call, sets no limit.
    EXPECT_TRUE(tempiAgentsForWorkspace(result, {{}, QSet<QString>()}).isEmpty());
    EXPECT_TRUE(tempiAgentsForWorkspace(std::nullopt, {}).isEmpty());

    QStringList opened;
    const auto open = [&](const TempiAgentProfile& each) { opened.append(each.agentProfileId); };
    // The returned id goes into the next call as the one already opened, which is why the second
    // call opens nothing. A request for a missing agent leaves it unchanged.
    OptionalText last = tempiOpenInitialAgentProfile({kRoster, {}, u"away"_s, {}}, open);
    last = tempiOpenInitialAgentProfile({kRoster, last, u"away"_s, {}}, open);
    EXPECT_EQ(opened, QStringList{u"away"_s});
    EXPECT_EQ(tempiOpenInitialAgentProfile({kRoster, last, u"missing"_s, {}}, open), last);
    tempiOpenInitialAgentProfile({kRoster, last, u"win"_s, {}}, open);
    EXPECT_EQ(opened, (QStringList{u"away"_s, u"win"_s}));
}

} // namespace
} // namespace tempi
