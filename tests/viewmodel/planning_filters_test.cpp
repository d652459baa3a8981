/*
 * Covers the rules around the planning's filters: which agents are shown and under what name, what
 * counts as a time, which saved choices come back, and how a team narrows the users. Small
 * schedules from scheduleOf feed the agent filter, while the team test reads its groups through a
 * test dashboard's service.
 */
#include "core/process_wide.h"
#include "domain/schedule/tempi_planning_models.h"
#include "platform/deployment.h"
#include "support/dashboard/test_dashboard.h"
#include "viewmodel/tempi_planning_team_catalog.h"
#include "viewmodel/tempi_schedule_filter_prefs.h"
#include "viewmodel/tempi_schedule_filters.h"

namespace tempi {
namespace {

/// Each agent works one day and one night, and rests once.
TempiTeamScheduleMatrix scheduleOf(QList<TempiScheduleAgent> agents) {
    TempiTeamScheduleMatrix matrix;
    for (TempiScheduleAgent& agent : agents) {
        // The id comes from the position, so it is unique and ties the agent to its two week rows.
        // Agents sharing a userUid therefore still differ here.
        agent.agentProfileId = QString::number(matrix.agents.size());
        agent.isActive = true;
        matrix.agents.append(agent);
        matrix.week1.append({agent.agentProfileId, {{.shiftCode = 1}, {.shiftCode = 0}}});
        matrix.week2.append({agent.agentProfileId, {{.shiftCode = 2}, {.shiftCode = 9}}});
    }
    return matrix;
}

QStringList namesOf(const TempiTeamScheduleMatrix& matrix) {
    QStringList names;
    for (const auto& agent : matrix.agents) names.append(agent.civility + u'|' + agent.displayLabel);
    return names;
}

TEST(PlanningFilters, KeepEachActiveEmployeeOnceUnderATidyName) {
    // Labels exclude on a full match and fragments on a part of the name, both regardless of case.
    // They are process-wide settings, so they must be set before the filter runs.
    processWide<Deployment>().excludedEmployeeLabels = {u"le chef"_s};
    processWide<Deployment>().excludedEmployeeFragments = {u"stagiaire"_s};
    // The second Awa is dropped because " a " trims to a uid already seen. A given civility wins
    // over the one in the label, hence "M|Mme Paul", and a missing label is replaced by the first
    // name.
    const auto kept = tempiPlanningEmployeesOnly(scheduleOf({
        {.userUid = u"a"_s, .displayLabel = u"MME  Awa"_s},
        {.userUid = u" a "_s, .displayLabel = u"Awa bis"_s},
        {.displayLabel = u"Mme Paul"_s, .civility = u"m."_s},
        {.civility = u".Mme."_s, .firstName = u" Eva  Lise "_s},
        {.displayLabel = u"Patron"_s, .roleCode = u" Co-OWNER "_s},
        {.displayLabel = u"Le Chef"_s},
        {.displayLabel = u"Une Stagiaire"_s},
        {.displayLabel = u"Parti"_s, .isArchived = true},
    }));
    EXPECT_EQ(namesOf(kept), (QStringList{u"Mme|MME Awa"_s, u"M|Mme Paul"_s, u"Mme|Eva Lise"_s}));
    // Totals are counted again for the three agents kept, not taken over from all eight.
    EXPECT_EQ(kept.totals, (TempiScheduleTotals{3, 3, 3, 6}));
}

TEST(PlanningFilters, KeepTheOwnersRatherThanShowNobody) {
    auto matrix = scheduleOf({{.displayLabel = u"Patron"_s, .roleCode = u"ceo"_s}, {.isArchived = true}});
    // With no other active agent left, the owner is shown after all; with neither a civility nor a
    // title in the label, "M" is used.
    EXPECT_EQ(namesOf(tempiPlanningEmployeesOnly(matrix)), QStringList{u"M|Patron"_s});
    // Without week rows that fallback does not apply and the result is empty.
    matrix.week1 = matrix.week2 = {};
    EXPECT_TRUE(tempiPlanningEmployeesOnly(matrix).agents.isEmpty());
}

TEST(PlanningModels, CheckTheFormOfATime) {
    // Just the form is checked, two digits on either side of a colon after trimming, so 25:99
    // passes.
    for (const QString& text : {u" 08:30 "_s, u"25:99"_s}) EXPECT_TRUE(tempiIsValidTime(text));
    for (const QString& text : {u"8:30"_s, u"08h30"_s, u"08:30:00"_s, QString()}) EXPECT_FALSE(tempiIsValidTime(text));
}

TEST(PlanningPreferences, RestoreATeamOnlyWithinAWorkspace) {
    const QString scope = u"s"_s;
    wait(tempiSaveScheduleRoleFilter(u"team-1"_s, scope));
    EXPECT_EQ(tempiLoadSavedScheduleRoleFilter(scope, u"w"_s), u"team-1"_s);
    // A saved team needs a workspace to be restored, whereas "relance" comes back without one.
    // Saving an empty text clears the choice.
    EXPECT_FALSE(tempiLoadSavedScheduleRoleFilter(scope));
    wait(tempiSaveScheduleRoleFilter(u"relance"_s, scope));
    EXPECT_EQ(tempiLoadSavedScheduleRoleFilter(scope), u"relance"_s);
    wait(tempiSaveScheduleRoleFilter(QString(), scope));
    EXPECT_FALSE(tempiLoadSavedScheduleRoleFilter(scope, u"w"_s));

    tempiSavePlanningWeekMode(scope, true);
    EXPECT_TRUE(tempiLoadPlanningViewPreferences(scope).twoWeeks);
    EXPECT_FALSE(tempiLoadPlanningViewPreferences(u"other"_s).twoWeeks);
}

TEST(PlanningTeams, NarrowTheUsersAndSayWhenTheyCannotBeRead) {
    TestDashboard dashboard({.load = false});
    const auto groups = wait(tempiLoadPlanningTeams(dashboard.vm->service, dashboard.workspaceId())).groups;
    ASSERT_FALSE(groups.isEmpty());
    const QString member = *groups[0].teamGroup->userUids.begin();
    EXPECT_EQ(tempiPlanningTeamUsers(groups, groups[0].id, QSet{member, u"x"_s}), QSet{member});
    // A team that is gone gives an empty set, meaning nobody, while no chosen team gives no set at
    // all, meaning no restriction.
    EXPECT_EQ(tempiPlanningTeamUsers(groups, u"gone"_s), QSet<QString>());
    EXPECT_FALSE(tempiPlanningTeamUsers(groups, {}));
    EXPECT_TRUE(wait(tempiLoadPlanningTeams(dashboard.vm->service, u"unknown"_s)).error);
}

} // namespace
} // namespace tempi
