/*
 * Checks the arithmetic of the history pages on small hand-made inputs: work done against planned
 * hours, the pay profile and overtime rate found for one member, and the totals of a summary
 * snapshot. Where the planning or the roster leaves doubt, the expected result is empty rather
 * than a guess. The snapshot test also writes to a shared cache and shows that clearing the
 * five-minute buckets makes the entry unreadable.
 */
#include <gtest/gtest.h>

#include "data/buckets/tempi_five_minute_bucket_cache.h"
#include "domain/history/tempi_history_grading.h"
#include "support/data/test_api.h"
#include "viewmodel/history/tempi_history_summary_snapshot.h"

namespace tempi {
namespace {

const QString kAda = u"ada"_s;
const QString kBob = u"bob"_s;
const QString kWorkspace = u"w"_s;

// Hours become seconds. A threshold passed as {} means none is set, while leaving it out means 80.
TempiExpectedWorkDay planned(const QString& uid, int hours, std::optional<double> threshold = 80,
                             QDate day = kYesterday) {
    return {kWorkspace, uid, day, kCompanyZone, hours * 3600, u"schedule"_s, threshold};
}

TEST(HistoryGrading, GradesADayOnlyAgainstAnUnambiguousPlanning) {
    TempiDailyHistoryBucket bucket(kYesterday);
    // Ten hours tracked but six productive: the grades below come from the six, 6 of 12 planned
    // hours giving 50 and 6 of 8 giving 75.
    bucket.useCertifiedActivity({.trackedSeconds = 36'000, .productiveSeconds = 6 * 3600}, kCompanyZone);
    TempiExpectedWorkDay elsewhere = planned(kBob, 4);
    elsewhere.timezone = u"Europe/Paris"_s;
    const struct {
        const char* what;
        QStringList targets;
        QList<TempiExpectedWorkDay> days;
        // The percentage reached, then the threshold weighted by planned hours: (8 × 80 + 4 × 50)
        // / 12 = 70. A repeated row counts once, since 6 of 16 hours would give 37.5.
        TempiHistoryPerformance expected;
    } cases[] = {
        {"weighted threshold", {kAda, kBob}, {planned(kAda, 8), planned(kBob, 4, 50)}, {50, 70}},
        {"repeated row", {}, {planned(kAda, 8), planned(kAda, 8)}, {75, 80}},
        {"a threshold is missing", {}, {planned(kAda, 8), planned(kBob, 4, {})}, {50, {}}},
        {"rows disagree", {kAda}, {planned(kAda, 8), planned(kAda, 7)}, {}},
        {"a target is not planned", {kAda, kBob}, {planned(kAda, 8)}, {}},
        {"a stranger is planned", {kAda}, {planned(kAda, 8), planned(kBob, 4)}, {}},
        {"two zones", {}, {planned(kAda, 8), elsewhere}, {}},
    };
    const auto grade = [&](const QStringList& targets, const QList<TempiExpectedWorkDay>& days, WallClock now) {
        return tempiHistoryDayPerformance(bucket, tempiHistoryDayPlanning(kYesterday, targets, days), now);
    };
    for (const auto& each : cases)
        EXPECT_EQ(grade(each.targets, each.days, WallClock(kYesterday)), each.expected) << each.what;
    // The day's own start is enough for a grade; one second earlier the same planning gives none.
    EXPECT_EQ(grade({}, {planned(kAda, 8)}, WallClock(kYesterday) - 1s), TempiHistoryPerformance());
}

TEST(HistoryGrading, RatesARangeOnlyWhenEveryDayIsPlanned) {
    // The other member's row does not fill the gap: the first day has no plan for this one, so no
    // rate is given. With 8 h added there, 12 of 16 hours make 75.
    TempiMemberPlannedWork work{
        kAda, {kYesterday.addDays(-1), kYesterday}, 12 * 3600, {planned(kAda, 8), planned(kBob, 8)}};
    EXPECT_EQ(tempiMemberPlannedEffectiveness(work), std::nullopt);
    work.expectedWorkDays << planned(kAda, 8, 80, work.range.start);
    EXPECT_EQ(tempiMemberPlannedEffectiveness(work), 75);
}

TEST(HistoryGrading, PaysOnlyAMembersOneActiveAgent) {
    const TempiAgentProfile agent{.userUid = kAda, .isActive = true};
    // Two decoys share the user: one archived, one of another workspace. The third names no
    // workspace and is still matched, until its duplicate makes the choice ambiguous.
    TempiAgentProfilesResult roster{.workspaceId = kWorkspace,
                                    .agents = {{.userUid = kAda, .isActive = true, .isArchived = true},
                                               {.workspaceId = u"other"_s, .userUid = kAda, .isActive = true},
                                               agent}};
    EXPECT_EQ(tempiDailySalaryProfileForUser(roster, kAda, kWorkspace), agent);
    roster.agents << agent;
    EXPECT_EQ(tempiDailySalaryProfileForUser(roster, kAda, kWorkspace), std::nullopt);

    TempiTeamScheduleMatrix matrix{
        .workspace = {kWorkspace},
        .agents = {{.userUid = kAda, .isActive = true, .overtimeEnabled = true}, {.userUid = kBob, .isActive = true}}};
    EXPECT_EQ(tempiDailyOvertimePercent({kWorkspace}, matrix, kAda, kWorkspace), 20);
    EXPECT_EQ(tempiDailyOvertimePercent({kWorkspace}, matrix, kBob, kWorkspace), 0);
    EXPECT_EQ(tempiDailyOvertimePercent({u"other"_s}, matrix, kAda, kWorkspace), 0);
}

TEST(HistorySummarySnapshot, AddsUpTheRangeAndLastsAsLongAsItsBuckets) {
    const auto summary = [](QDate day, const QString& version) {
        return TempiDailySummary{.userUid = kAda,
                                 .day = day,
                                 .arrivalTime = WallClock(day, 8h),
                                 .trackedSeconds = 100,
                                 .productiveSeconds = 60,
                                 .algorithmVersion = version};
    };
    const DateRange range{kYesterday.addDays(-1), kYesterday};
    // The day before the range is left out, and the pending day adds tracked but no productive
    // time: 100 + 100 = 200, and 60. The 9 handed in is replaced, while the online and late counts
    // pass through.
    const auto snapshot = tempiBuildHistorySummarySnapshot(
        {.teamSummary = {.onlineCount = 2, .trackedSeconds = 9, .lateCount = 3},
         .range = range,
         .timezone = kCompanyZone,
         .dailySummaries = {summary(range.start.addDays(-1), kTempiFraudNetAlgorithmVersion),
                            summary(range.start, kTempiFraudNetAlgorithmVersion),
                            summary(range.end, kTempiPendingAlgorithmVersion)}});
    EXPECT_EQ(snapshot.teamSummary, (TempiTeamSummary{2, 200, 60, 3}));
    EXPECT_EQ(snapshot.firstArrival, WallClock(range.start, 8h));

    TempiSummarySnapshotCache::write(
        kAda, snapshot, TempiBucketSnapshotDependencies::capture({range, kWorkspace, kCompanyZone, {kAda}}));
    EXPECT_EQ(TempiSummarySnapshotCache::read(kAda), snapshot);
    TempiFiveMinuteBucketCache::clear();
    EXPECT_EQ(TempiSummarySnapshotCache::read(kAda), std::nullopt);
}

} // namespace
} // namespace tempi
