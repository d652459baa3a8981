// The readers of what the backend sends: every record's reader and every check of an answer.
//
// The first byte picks the reader and the rest is the JSON that it is given. A reader may refuse what it is given, with
// the errors that its contract names, but must neither crash nor hang. Readers that check an answer against the
// request take the request below, which the seeds echo.
#include "fuzz_input.h"

#include "access/identity/tempi_identity_records.h"
#include "access/tempi_product_access.h"
#include "access/tempi_remindo_export_coordinator.h"
#include "access/tempi_reviewer_access.h"
#include "data/api/tempi_api_json.h"
#include "data/api/tempi_bucket_range_api.h"
#include "data/api/tempi_office_access_api.h"
#include "data/api/tempi_owner_reference_api.h"
#include "data/api/tempi_team_schedule_api.h"
#include "data/projection/tempi_canonical_daily_overlay.h"
#include "data/projection/tempi_daily_projection_scope.h"
#include "domain/activity/tempi_activity_row.h"
#include "domain/activity/tempi_admin_overview.h"
#include "domain/activity/tempi_attendance.h"
#include "domain/activity/tempi_compact_period.h"
#include "domain/activity/tempi_daily_summary.h"
#include "domain/activity/tempi_expected_work.h"
#include "domain/activity/tempi_export_row.h"
#include "domain/activity/tempi_five_minute_bucket.h"
#include "domain/activity/tempi_icon_catalog.h"
#include "domain/activity/tempi_input_series.h"
#include "domain/activity/tempi_online_user.h"
#include "domain/activity/tempi_screenshot.h"
#include "domain/activity/tempi_timeline_adjustment.h"
#include "domain/fraud/tempi_fraud_review_texts.h"
#include "domain/fraud/tempi_fraud_rows.h"
#include "domain/fraud/tempi_fraud_settings.h"
#include "domain/fraud/tempi_fraud_summary.h"
#include "domain/pay/tempi_bonuses.h"
#include "domain/pay/tempi_crewpod_sanctions.h"
#include "domain/pay/tempi_monthly_performance.h"
#include "domain/pay/tempi_performance_row.h"
#include "domain/pay/tempi_recalls_bonus.h"
#include "domain/pay/tempi_salary.h"
#include "domain/pay/tempi_sanctions.h"
#include "domain/people/tempi_agent_profile.h"
#include "domain/people/tempi_employment.h"
#include "domain/people/tempi_member_profile.h"
#include "domain/people/tempi_scoped_access.h"
#include "domain/people/tempi_teams.h"
#include "domain/policy/tempi_agent_app_version.h"
#include "domain/policy/tempi_agent_status.h"
#include "domain/policy/tempi_runtime_policy.h"
#include "domain/policy/tempi_tolerance.h"
#include "domain/schedule/tempi_schedule_matrix.h"
#include "domain/schedule/tempi_schedule_policy.h"
#include "domain/schedule/tempi_weekdays.h"
#include "domain/workspace/tempi_workspace.h"

namespace tempi {
namespace {

// Those of the sandbox's company, which the seeds were taken from.
const QString kWorkspace = u"9073042e-1efa-45a0-84e9-55be1a6f175e"_s;
// The order counts: the identity account reader and the bucket range query both take the first
// member as the one asked about, while the projection scope and the compact period request take
// the whole list. Swapping the two makes seeds that echo the first one stop matching.
const QStringList kMembers = {u"afe43131-de78-4d19-8ee7-1cf4b486bca5"_s, u"481a3cb2-77b7-46a5-86ac-8ad580d440fa"_s};
// The two days are used together as the range of the projection scope and of the compact period
// request. The bucket range query uses only the second, and the recalls bonus reader has its own
// month, which contains both. Moving the days therefore means moving that month and the seeds with
// them.
const QDate kStart(2026, 12, 21);
const QDate kEnd(2026, 12, 22);
// Douala is one hour ahead of UTC all year, so local midnight of 21 December is 23:00 UTC on the
// 20th. An instant near midnight can thus fall on another date than its UTC text suggests.
const QString kZone = u"Africa/Douala"_s;

using Reader = void (*)(const Json&);

// Turns a record's static `fromMap` into a plain function of one signature, so that unrelated
// record types fit in one table. The record is thrown away: what is tested is that the reader
// returns or refuses, not what it read. A reader that needs a further argument gets a lambda in
// the table instead.
template <class Record>
void recordOf(const Json& json) {
    (void)Record::fromMap(json);
}

// Built at the first call and then shared by every later input, so the readers that use it must
// leave it unchanged, which the const reference asks of them. Three calls in the table check
// against this one scope.
const TempiDailyProjectionScope& projectionScope() {
    static const TempiDailyProjectionScope scope(kWorkspace, kMembers, DateRange{kStart, kEnd}, kZone);
    return scope;
}

// The position in this table is the meaning of an input's first byte. An entry added at the end
// changes the modulus, and one put in the middle also shifts those after it, so in both cases
// saved inputs may reach another reader. One byte can tell 256 entries apart; any beyond that
// would never be picked. The lambdas capture nothing, because only then do they convert to the
// function pointer that `Reader` is; what they need comes from the constants above.
const Reader kReaders[] = {
    recordOf<TempiProductAccessDecision>,
    recordOf<TempiActivityRow>,
    recordOf<TempiAdminOverview>,
    recordOf<TempiAttendanceCheckin>,
    recordOf<TempiAttendanceGalleryItem>,
    recordOf<TempiAttendanceRangeRow>,
    recordOf<TempiCompactTotals>,
    recordOf<TempiDailySummary>,
    recordOf<TempiExpectedWorkDay>,
    recordOf<TempiDeskTimeExportRow>,
    recordOf<TempiFiveMinuteBucket>,
    recordOf<TempiIconCatalogEntry>,
    recordOf<TempiInputSeriesPoint>,
    recordOf<TempiOnlineUser>,
    recordOf<TempiScreenshot>,
    recordOf<TempiTimelineAdjustmentSaveResult>,
    recordOf<TempiTimelineBatchSaveResult>,
    recordOf<TempiCountedProductivityRow>,
    recordOf<TempiFraudBenchmarkCandidate>,
    recordOf<TempiFraudMemberDetail>,
    recordOf<TempiFraudMinuteSeriesPoint>,
    recordOf<TempiFraudOverviewRow>,
    recordOf<TempiFraudWindow>,
    recordOf<TempiLowConfidenceBucket>,
    recordOf<TempiLowConfidenceMinute>,
    recordOf<TempiFraudSettings>,
    recordOf<TempiFraudSummary>,
    recordOf<TempiBonusSettings>,
    recordOf<TempiSavResult>,
    recordOf<TempiSavRow>,
    recordOf<TempiCrewpodAbsenceDay>,
    recordOf<TempiCrewpodAbsenceLimits>,
    recordOf<TempiCrewpodReplySanctionSettings>,
    recordOf<TempiMonthProgress>,
    recordOf<TempiMonthlyPerformance>,
    recordOf<TempiMonthlyPerformanceDay>,
    recordOf<TempiBonusBreakdownItem>,
    recordOf<TempiPerformanceRow>,
    recordOf<TempiRecallsBonusRow>,
    recordOf<TempiSalaryPolicy>,
    recordOf<TempiAttendanceSanction>,
    recordOf<TempiSanctionRule>,
    recordOf<TempiSanctionsResult>,
    recordOf<TempiWebsiteSanctionRule>,
    recordOf<TempiWebsiteSanctionRulesResult>,
    recordOf<TempiAgentProfile>,
    recordOf<TempiAgentProfilesResult>,
    recordOf<TempiAccompanimentCode>,
    recordOf<TempiAgentEmploymentFacts>,
    recordOf<TempiMemberProfile>,
    recordOf<TempiLernixInviteCapability>,
    recordOf<TempiScopedInvite>,
    recordOf<TempiTeamApplication>,
    recordOf<TempiGroupProfile>,
    recordOf<TempiWorkspaceMember>,
    recordOf<TempiWorkspaceTeam>,
    recordOf<TempiAgentAppVersion>,
    recordOf<TempiAgentAuthTicket>,
    recordOf<TempiAgentTrackingScope>,
    recordOf<TempiProductivitySessionStatus>,
    recordOf<TempiRuntimeStatus>,
    recordOf<TempiRuntimePolicy>,
    recordOf<TempiSettings>,
    recordOf<TempiWorkspaceCapturePolicy>,
    recordOf<TempiProductivityToleranceComparison>,
    recordOf<TempiProductivityToleranceEvent>,
    recordOf<TempiProductivityTolerancePolicy>,
    recordOf<TempiScheduleAgent>,
    recordOf<TempiScheduleCell>,
    recordOf<TempiScheduleTotals>,
    recordOf<TempiScheduleWeekRow>,
    recordOf<TempiShiftTemplate>,
    recordOf<TempiTeamScheduleMatrix>,
    recordOf<TempiEmployeeScheduleOverride>,
    recordOf<TempiWorkspaceScheduleBundle>,
    recordOf<TempiWorkspaceSchedulePolicy>,
    recordOf<TempiWorkspaceOption>,
    [](const Json& json) { (void)TempiTopEntry::fromMap(json, "app_name"); },
    [](const Json& json) { (void)TempiToleranceMetadata::fromMap(json); },
    [](const Json& json) {
        (void)TempiRecallsBonus::fromMap(json, {.workspaceId = kWorkspace, .month = QDate(2026, 12, 1)});
    },
    [](const Json& json) { (void)TempiFraudSummaryItem::fromMap(json, true); },
    [](const Json& json) { (void)TempiScopedCollaborator::fromMap(json["row"], json["entry"]); },
    [](const Json& json) { (void)TempiFiveMinuteBucket::fromRows(json.items()); },
    [](const Json& json) { (void)TempiSsoExportReason::fromJson(json); },
    [](const Json& json) { (void)TempiReviewerAccess::tryParse(json); },
    [](const Json& json) { (void)TempiIdentityDirectory::fromResponse(json); },
    [](const Json& json) { (void)TempiIdentityAccount::fromResponse(json, kMembers[0]); },
    [](const Json& json) { (void)TempiWorkspaceCapabilities::fromResponse(json, kWorkspace); },
    [](const Json& json) { (void)TempiIdentityAuthContract::fromResponse(json); },
    [](const Json& json) { (void)TempiOwnerReference::parse(json); },
    [](const Json& json) { (void)TempiOfficeAccessOverview::decode(json, kWorkspace); },
    [](const Json& json) { (void)tempiPendingDailyProjection(json); },
    [](const Json& json) {
        // Made anew for each input, unlike the shared projection scope, so nothing that parsing
        // may leave in the request reaches the next input.
        TempiCompactPeriodRequest request(kWorkspace, kMembers, kStart, kEnd, kZone, u"all"_s);
        (void)request.parse(json);
    },
    [](const Json& json) {
        // The two checks are chained: the members that the scope check returns are what the rows
        // are checked against. When the first one throws, the rows are not looked at, so an input
        // must first echo the scope to get any further.
        const QStringList members = projectionScope().validateScope(json, "tempi.daily-cache-read.v1");
        (void)projectionScope().validateRows(json["rows"], members, kWorkspace);
    },
    [](const Json& json) { (void)TempiDailyWarmCapability::fromRead(projectionScope(), json); },
    [](const Json& json) {
        // The range starts and ends on the same day, 22 December. The answer is decoded against
        // parameters built by the program's own function rather than written out here, so a change
        // to those parameters reaches this reader too, and the seeds must follow it.
        const TempiBucketRangeApi::Query query{
            .workspaceId = kWorkspace, .userUid = kMembers[0], .rangeStart = kEnd, .rangeEnd = kEnd, .timezone = kZone};
        (void)tempiDecodeBucketRangeSnapshot(json, tempiBucketRangeRpcParams(query));
    },
    [](const Json& json) {
        (void)tempiFraudKindLabel(json["kind"]);
        (void)tempiFraudStatusLabel(json["status"]);
        (void)tempiFraudAsReceived(json["value"]);
        (void)tempiFraudWholeNumber(json["value"]);
        (void)tempiFraudEvidenceTime(json["at"], kZone);
        (void)tempiFraudActivityEvidence(json["evidence"], kZone);
    },
    [](const Json& json) {
        // How every client unwraps an answer before its records read it.
        (void)TempiApiJson::ensureList(json);
        (void)TempiApiJson::ensureMap(json);
        (void)TempiApiJson::rowsHolding(json, "rows");
        (void)TempiApiJson::isNet(json);
    },
    [](const Json& json) {
        (void)tempiWeekdaysFrom(json["days"]);
        (void)tempiTimeOfDayFrom(json["time"]);
    },
};

} // namespace
} // namespace tempi

// The fuzzer calls this over and over in one process, so whatever a reader keeps in static state
// lasts from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tempi;
    // Only a view of the fuzzer's bytes, not a copy, so it must not be kept beyond this call.
    const fuzz::Input input(data, size);
    // Parsing comes before the choice, so bytes that are not JSON end here and cost no reader any
    // time.
    const std::optional<Json> json = input.restAsJson();
    if (!json) return 0;
    // The byte is taken modulo the table's 99 entries: the input `0{}` starts with byte 48 and
    // gives `{}` to the reader of `TempiAgentEmploymentFacts`, while byte 200 wraps round to entry
    // 2, `TempiAdminOverview`.
    const auto read = kReaders[input.choice(std::size(kReaders))];
    // Only exceptions derived from `Error` count as a refusal. Any other one leaves this function
    // uncaught and ends the process, which the fuzzer reports as a crash.
    fuzz::expectingRefusals([&] { read(*json); });
    return 0;
}
