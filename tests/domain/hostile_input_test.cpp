// Whatever the backend sends, a lenient reader gives a record and a strict one refuses with its own text.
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
#include "domain/activity/tempi_productivity_cache_change.h"
#include "domain/activity/tempi_record_codecs.h"
#include "domain/activity/tempi_screenshot.h"
#include "domain/activity/tempi_timeline_adjustment.h"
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
#include "domain/people/tempi_teams.h"
#include "domain/policy/tempi_agent_app_version.h"
#include "domain/policy/tempi_agent_status.h"
#include "domain/policy/tempi_runtime_policy.h"
#include "domain/policy/tempi_tolerance.h"
#include "domain/schedule/tempi_schedule_matrix.h"
#include "domain/schedule/tempi_schedule_policy.h"
#include "domain/workspace/tempi_workspace.h"
#include "record_keys.h"
#include "support/core/test_world.h"

#include <limits>

namespace tempi {
namespace {

// The values sit at the edges where conversions tend to break: both ends of the 64-bit range,
// doubles near their largest value, number texts that overflow, dates and clock times that do not
// exist, years at the limits, and containers where a plain value is expected. New kinds of bad
// input belong in this list, since both tests draw on it.
QList<Json> hostileValues() {
    return {nullptr,
            true,
            0,
            -1,
            std::numeric_limits<qint64>::max(),
            std::numeric_limits<qint64>::min(),
            1e308,
            -1e308,
            0.5,
            "",
            "  ",
            "x",
            "-1",
            "1e999",
            "99999999999999999999999",
            "NaN",
            R"({a,"b c",,})",
            "2026-02-30",
            "2026-03-18T25:61:00Z",
            "+275760-09-13T00:00:00Z",
            "9999-12-31T23:59:59+14:00",
            "0001-01-01T00:00:00-12:00",
            JsonArray(),
            JsonArray{nullptr, 1, "x", JsonArray()},
            JsonObject(),
            QString(5000, u'9')};
}

// Setting every known field name at once means that whichever fields a reader looks up, it meets
// the bad value. Field names unknown to kRecordKeys stay absent, so a new field is covered only
// once it is listed there.
JsonObject everyKeySetTo(const Json& value) {
    JsonObject object;
    // The names are separated by spaces as well as line ends. Line ends become spaces first, and
    // empty parts are dropped so that no empty key arises.
    for (const QString& key : QString::fromLatin1(kRecordKeys).split(u'\n').join(u' ').split(u' ', Qt::SkipEmptyParts))
        object.set(key, value);
    return object;
}

/// Each value alone, as every member of an object, as rows of such objects, and as an object of them.
QList<Json> hostileDocuments() {
    QList<Json> documents;
    // Each value yields four documents. With -1 these are the bare -1, an object whose fields are
    // all -1, one whose fields are all the list of -1 and that object, and one whose fields are
    // all that object.
    for (const Json& value : hostileValues()) {
        const JsonObject flat = everyKeySetTo(value);
        // The list puts the bare value before the object, so a reader going through rows first
        // meets an entry that may be no object.
        documents << value << flat << everyKeySetTo(JsonArray{value, flat}) << everyKeySetTo(flat);
    }
    return documents;
}

// Pairs one reading function with the texts it may refuse with; the same loop runs lenient and
// strict readers and tells them apart by whether that list is empty.
struct Reader {
    const char* name;
    // The record that was read is dropped: what counts is whether reading returns or throws.
    std::function<void(const Json&)> read;
    /// The texts with which it may refuse; none for a lenient reader.
    QStringList refusals = {};
};

// Messages are compared whole, so rewording one in a reader means changing it here too.
const QStringList kCompactRefusals{u"Invalid compact period counter."_s,  u"Invalid compact period time."_s,
                                   u"Invalid compact period days."_s,     u"Invalid compact period slots."_s,
                                   u"Invalid compact period response."_s, u"Invalid compact period scope."_s,
                                   u"Invalid compact period progress."_s};
// The lists are the union of what a reader may say; no check asks that each text in them really
// occurs.
const QStringList kMonthRefusals{u"Missing or invalid rest-day status."_s, u"Invalid monthly progress metadata."_s};
const QStringList kFraudSummaryRefusals{u"fraud_summary_invalid"_s, u"fraud_summary_item_invalid"_s,
                                        u"fraud_summary_time_invalid"_s, u"fraud_summary_number_invalid"_s,
                                        u"fraud_summary_count_invalid"_s};
const QStringList kRecallsRefusals{u"Invalid Mirvale period or scope."_s, u"Invalid Mirvale identity."_s,
                                   u"Invalid Mirvale amount."_s, u"Invalid Mirvale coverage."_s,
                                   u"Invalid Mirvale row."_s};

// Serves any record whose static fromMap takes the document alone. Such a reader has no refusals,
// so a FormatError from it fails the test.
template <class Record>
Reader lenient(const char* name) {
    return {name, [](const Json& json) { Record::fromMap(json); }};
}

QList<Reader> readers() {
    // Entries written out as lambdas need a further argument, use a function other than fromMap,
    // or may refuse. A new record type is tested only once it has an entry here.
    return {
        lenient<TempiActivityRow>("activity row"),
        {"top entry", [](const Json& json) { TempiTopEntry::fromMap(json, "app_name"); }},
        lenient<TempiAdminOverview>("overview"),
        lenient<TempiFiveMinuteBucket>("bucket"),
        {"bucket rows", [](const Json& json) { TempiFiveMinuteBucket::fromRows(json.items()); }},
        lenient<TempiDailySummary>("daily summary"),
        lenient<TempiOnlineUser>("online user"),
        lenient<TempiScreenshot>("screenshot"),
        lenient<TempiAttendanceRangeRow>("attendance day"),
        lenient<TempiAttendanceCheckin>("check-in"),
        lenient<TempiAttendanceGalleryItem>("attendance photo"),
        lenient<TempiInputSeriesPoint>("input point"),
        lenient<TempiIconCatalogEntry>("icon"),
        lenient<TempiDeskTimeExportRow>("export row"),
        lenient<TempiTimelineAdjustmentSaveResult>("adjustment answer"),
        lenient<TempiTimelineBatchSaveResult>("batch answer"),
        {"cache change", [](const Json& json) { TempiProductivityCacheChange::fromCase(u"w"_s, json); }},
        lenient<TempiRuntimePolicy>("runtime policy"),
        lenient<TempiWorkspaceCapturePolicy>("capture policy"),
        lenient<TempiSettings>("settings"),
        lenient<TempiAgentAppVersion>("agent version"),
        lenient<TempiRuntimeStatus>("runtime status"),
        lenient<TempiProductivitySessionStatus>("session status"),
        lenient<TempiAgentAuthTicket>("ticket"),
        lenient<TempiAgentTrackingScope>("tracking scope"),
        lenient<TempiProductivityTolerancePolicy>("tolerance policy"),
        lenient<TempiSalaryPolicy>("salary policy"),
        lenient<TempiBonusBreakdownItem>("bonus item"),
        lenient<TempiPerformanceRow>("performance row"),
        lenient<TempiCrewpodReplySanctionSettings>("reply sanction"),
        lenient<TempiCrewpodAbsenceLimits>("absence limits"),
        lenient<TempiCrewpodAbsenceDay>("absence day"),
        lenient<TempiBonusSettings>("bonus settings"),
        lenient<TempiSavResult>("after-sales"),
        lenient<TempiSanctionsResult>("sanctions"),
        lenient<TempiWebsiteSanctionRulesResult>("website rules"),
        lenient<TempiFraudOverviewRow>("fraud row"),
        lenient<TempiFraudWindow>("fraud window"),
        lenient<TempiLowConfidenceBucket>("low-confidence bucket"),
        lenient<TempiLowConfidenceMinute>("low-confidence minute"),
        lenient<TempiCountedProductivityRow>("counted row"),
        lenient<TempiFraudBenchmarkCandidate>("benchmark candidate"),
        lenient<TempiFraudMemberDetail>("fraud member"),
        lenient<TempiFraudMinuteSeriesPoint>("fraud minute"),
        lenient<TempiFraudSettings>("fraud settings"),
        lenient<TempiWorkspaceOption>("workspace"),
        lenient<TempiWorkspaceScheduleBundle>("schedule bundle"),
        lenient<TempiTeamScheduleMatrix>("schedule matrix"),
        lenient<TempiAgentProfilesResult>("agent profiles"),
        lenient<TempiMemberProfile>("member"),
        lenient<TempiWorkspaceTeam>("team"),
        lenient<TempiWorkspaceMember>("team member"),
        lenient<TempiGroupProfile>("group"),
        lenient<TempiAgentEmploymentFacts>("employment"),
        lenient<TempiAccompanimentCode>("accompaniment code"),
        {"expected work",
         [](const Json& json) { TempiExpectedWorkDay::fromMap(json); },
         {u"Invalid expected work metadata."_s}},
        {"tolerance event",
         [](const Json& json) { TempiProductivityToleranceEvent::fromMap(json); },
         {u"Invalid Tempi tolerance event time."_s}},
        {"tolerance comparison",
         [](const Json& json) { TempiProductivityToleranceComparison::fromMap(json); },
         {u"Invalid Tempi comparison period."_s}},
        {"month", [](const Json& json) { TempiMonthlyPerformance::fromMap(json); }, kMonthRefusals},
        {"fraud summary", [](const Json& json) { TempiFraudSummary::fromMap(json); }, kFraudSummaryRefusals},
        {"recall bonus",
         [](const Json& json) { TempiRecallsBonus::fromMap(json, {u"w"_s, QDate(2026, 3, 1), {u"a"_s}}); },
         kRecallsRefusals},
        {"compact period",
         [](const Json& json) {
             // The request stays the same for each document, one member from Monday to Friday, so
             // only the answer to be parsed varies.
             TempiCompactPeriodRequest(u"w"_s, {u"u"_s}, QDate(2026, 3, 2), QDate(2026, 3, 6), u"Africa/Douala"_s,
                                       u"all"_s)
                 .parse(json);
         },
         kCompactRefusals},
    };
}

TEST(HostileInput, ALenientReaderNeverFailsAndAStrictOneOnlyWithItsOwnText) {
    // Built once and shared by all readers, which take the documents by const reference and so
    // leave them as they are for the next.
    const QList<Json> documents = hostileDocuments();
    for (const Reader& reader : readers()) {
        // Starts again for each reader, because the check after the documents is made reader by
        // reader.
        int refused = 0;
        for (const Json& document : documents) {
            try {
                reader.read(document);
            } catch (const TempiCompactPeriodDenied&) {
                // A denial is an outcome of its own: allowed for the compact period alone, and not
                // counted as a refusal.
                EXPECT_EQ(reader.name, std::string_view("compact period"));
            } catch (const FormatError& error) {
                ++refused;
                // For a lenient reader the list is empty, so any refusal fails here. The document
                // is cut to 80 characters, because one with every key set would flood the output.
                EXPECT_TRUE(reader.refusals.contains(error.message()))
                    << reader.name << " refused with " << error.what() << " " << document.dump().left(80).toStdString();
            } catch (const std::exception& error) {
                // Any other standard exception is a failure for strict and lenient readers alike.
                // ADD_FAILURE lets the loop go on, so one run reports every document that breaks.
                ADD_FAILURE() << reader.name << " failed with " << error.what() << " "
                              << document.dump().left(80).toStdString();
            }
        }
        // Works in both directions. A lenient reader must have refused nothing, and a strict one
        // must have refused at least once; otherwise its list would promise a check that is never
        // made.
        EXPECT_EQ(refused > 0, !reader.refusals.isEmpty()) << reader.name;
    }
}

TEST(HostileInput, AStoredRecordIsEitherReadBackOrRefusedAsDamaged) {
    // The std::function type discards the results, which lets decoders of different record types
    // share one array.
    const std::function<void(const Json&)> decoders[] = {
        decodeTempiDailySummary,    decodeTempiAttendanceRecord, decodeTempiAttendanceGalleryItem,
        decodeTempiProductivityRow, decodeTempiInputSeriesPoint, decodeTempiActivityRow,
        decodeTempiTopEntry,        decodeTempiAdminOverview,    tempiBucketFromRecord};
    // Stored records get the same documents as backend answers, because a damaged store can hold
    // any value too.
    for (const Json& document : hostileDocuments()) {
        for (const auto& decode : decoders) {
            try {
                // Returning a record and throwing a FormatError are both accepted, whatever its
                // text, unlike in the test above. No decoder has to refuse anything here.
                decode(document);
            } catch (const FormatError&) {
            } catch (const std::exception& error) {
                // Reached only by exceptions other than FormatError, such as one escaping from a
                // conversion or a container, which a caller prepared for damaged records would not
                // expect.
                ADD_FAILURE() << error.what() << " " << document.dump().left(80).toStdString();
            }
        }
    }
}

} // namespace
} // namespace tempi
