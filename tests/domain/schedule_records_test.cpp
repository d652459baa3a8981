#include "domain/schedule/tempi_schedule_matrix.h"
#include "domain/schedule/tempi_schedule_policy.h"
#include "domain/schedule/tempi_schedule_writes.h"
#include "support/core/local_zone.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(ScheduleRecords, APolicyIsCleanedAndSurvivesItsOwnPayloadInEveryZone) {
    for (const char* zone : kTestZones) {
        const LocalZone local(zone);
        auto bundle = TempiWorkspaceScheduleBundle::fromMap(Json::parse(R"({"can_edit": false,
            "policy": {"can_edit": true, "timezone": "Europe/Paris", "active_days": "[5, 1,1,9]",
                       "work_start_time_local": "8:05:00", "work_end_time_local": "24:00", "effective_from": "2025-03-01"},
            "overrides": [{"override_active_days": [], "override_timezone": "Nowhere", "override_enabled": 1}]})"));

        const TempiWorkspaceSchedulePolicy expected{.timezone = u"Europe/Paris"_s,
                                                    .activeDays = {1, 5},
                                                    .workStart = u"08:05"_s,
                                                    .effectiveFrom = QDate(2025, 3, 1)};
        EXPECT_EQ(bundle.policy, expected);
        EXPECT_EQ(TempiWorkspaceSchedulePolicy::fromMap(expected.toPayload()), expected);

        const TempiEmployeeScheduleOverride exception{.timezone = u"auto_system"_s, .enabled = true};
        EXPECT_EQ(bundle.overrides, QList{exception});
        EXPECT_EQ(TempiEmployeeScheduleOverride::fromMap(exception.toPayload()), exception);
    }
}

TEST(ScheduleRecords, AMatrixIsReadLeniently) {
    const auto matrix = TempiTeamScheduleMatrix::fromMap(Json::parse(R"({"active_week_no": "x", "totals": [],
        "shift_templates": [{"code": "Night", "start_time": "20:00:00"}], "week1": [{"cells": [{"weekday": "3"}, null]}]})"));

    EXPECT_EQ(matrix.activeWeekNo, 1);
    EXPECT_EQ(matrix.shiftTemplate(u" NIGHT"_s).value().startTime, u"20:00"_s);
    // A cell that does not say whether it may be changed is left to the matrix's own right.
    EXPECT_EQ(matrix.week1.at(0).cells, (QList{TempiScheduleCell{.weekday = 3, .canEdit = true}}));
}

TEST(ScheduleRecords, AMatrixReadsTheDatesOfItsActiveWeek) {
    const auto matrix = TempiTeamScheduleMatrix::fromMap(
        Json::parse(R"({"active_week_start_date": "2026-12-28", "active_week_end_date": "2027-01-03"})"));

    EXPECT_EQ(matrix.activeWeekStart, QDate(2026, 12, 28));
    EXPECT_EQ(matrix.activeWeekEnd, QDate(2027, 1, 3));
}

TEST(ScheduleRecords, TheLastWriteOfACellWins) {
    const QList<TempiScheduleCellWrite> writes{
        {u"b"_s, 1, 2, 1}, {u"a"_s, 2, 7, 2, {}, u"20:00"_s, {}, 30}, {u"b"_s, 1, 2, 0}};
    EXPECT_EQ(tempiScheduleWritesMutationKey(u"fill"_s, writes), u"fill|a:2:7:2::20:00::30|b:1:2:0::::"_s);
}

} // namespace
} // namespace tempi
