// What fraud detection found, and what it would cost.

#include "core/numbers.h"
#include "core/text.h"
#include "sandbox/company/detections.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/fraud_cases.h"
#include "sandbox/procedures/management.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

// Limits the list of windows in workspaceFraud, but neither its count of signals nor its overview.
constexpr int kMostWindows = 500;
constexpr int kLongestSummaryRange = 63;

// A member's activity in the period of the call, with the detections drawn from it. The segments
// have to be declared before the detections, because fields are initialized in the order of their
// declaration and the second is calculated from the first.
struct Findings {
    Findings(const Call& call, const Member& member)
        : member(member),
          segments(call.company().activity(member, periodOf(call))),
          detections(detectionsOf(member, segments)) {}

    // A reference, so a Findings is meant to be used up while the company's member is there.
    const Member& member;
    QList<Segment> segments;
    QList<Detection> detections;
};

JsonObject identityOf(const Member& member) {
    return {{"user_uid", member.userUid}, {"display_name", member.displayName()}, {"email", member.email}};
}

JsonObject baselinesOf(const Member& member) {
    return identityOf(member).set("personal_median", usualInputOf(member)).set("benchmark_median", kBenchmarkInput);
}

// Tells how far the input fell below the member's own usual level: a score of 30 against a usual
// 120 gives 100 - 25 = 75 percent. The usual level must not be zero.
QString explanationOf(const Member& member, const Detection& detection) {
    return u"Saisie inférieure de %1 % à son niveau habituel."_s.arg(100 -
                                                                     100 * detection.inputScore / usualInputOf(member));
}

JsonArray overviewOf(const Findings& found) {
    // With an empty list perMember adds nothing, so members without detections do not show up in
    // the overview.
    if (found.detections.isEmpty()) return {};
    const auto count = [&](Severity severity) {
        return std::ranges::count(found.detections, severity, &Detection::severity);
    };
    return {identityOf(found.member)
                .setAll({{"excluded_seconds", secondsOf(found.detections)},
                         {"suspicious_count", count(Severity::suspicious)},
                         {"confirmed_count", count(Severity::confirmed)},
                         {"severe_count", count(Severity::severe)}})};
}

JsonArray windowsOf(const Findings& found) {
    // Indexed by the severity's value, so the labels must stay in the order of that enumeration.
    constexpr std::array kLabels{"Suspicion", "Fraude confirmée", "Fraude sévère"};
    JsonArray rows;
    for (const Detection& detection : found.detections) {
        rows.append(baselinesOf(found.member)
                        .setAll({{"bucket_start", timestampOf(detection.span.begin)},
                                 {"classification", nameOf(detection.severity)},
                                 {"classification_label_fr", kLabels[std::size_t(detection.severity)]},
                                 {"excluded_seconds", detection.span.seconds()},
                                 {"input_score", detection.inputScore},
                                 {"explanation_fr", explanationOf(found.member, detection)}}));
    }
    return rows;
}

JsonArray minutesOf(const Findings& found) {
    JsonArray rows;
    for (const Detection& detection : found.detections) {
        // No segments are passed, as the slices serve only to split the detection into minutes.
        // One of ten minutes gives ten rows with the same score and explanation.
        for (const Slice& minute : slicesOf({}, detection.span, kMinute)) {
            rows.append(identityOf(found.member)
                            .setAll({{"minute_start", timestampOf(minute.span.begin)},
                                     {"excluded_seconds", minute.span.seconds()},
                                     {"input_score", detection.inputScore},
                                     {"classification", nameOf(detection.severity)},
                                     {"explanation_fr", explanationOf(found.member, detection)}}));
        }
    }
    return rows;
}

// Takes detections of every severity off the productive time, mere suspicions included: 18000
// productive seconds with 600 excluded leave 17400. Members without detections get a row too, with
// nothing excluded.
JsonArray countedOf(const Findings& found) {
    const qint64 productive = totalsOf(found.segments).productive;
    const qint64 excluded = secondsOf(found.detections);
    return {JsonObject{{"user_uid", found.member.userUid},
                       {"productive_seconds", productive},
                       {"excluded_seconds", excluded},
                       {"counted_productive_seconds", productive - excluded}}};
}

JsonArray detailOf(const Findings& found) {
    return {baselinesOf(found.member).set("excluded_seconds", secondsOf(found.detections))};
}

// Makes a procedure out of a function that lists one member's rows. The function is a template
// argument, so each use is a plain function that can be registered without a wrapper. The rows of
// all members end up in one flat list, member after member.
template <JsonArray (*RowsOf)(const Findings&)>
Json perMember(Call& call) {
    JsonArray rows;
    // The Findings lasts only for this statement, so the rows must hold values and no references
    // into it.
    for (const Member* member : call.members()) rows.append(RowsOf(Findings(call, *member)));
    return rows;
}

Json benchmarkCandidates(Call& call) {
    JsonArray rows;
    for (const Member* member : call.members()) rows.append(identityOf(*member));
    return rows;
}

Json workspaceFraud(Call& call) {
    const Workspace& workspace = call.ownedWorkspace();
    // The time is negated because the sort is ascending, which brings the latest window to the
    // front.
    const auto newestFirst = [](const Json& row) { return -epochOf(row["bucket_start"].asInstant()); };
    // The rows come grouped by member, so they are sorted before the cut below. Otherwise the
    // limit would drop the last members instead of the oldest windows.
    const JsonArray windows = sorted(perMember<windowsOf>(call).items(), newestFirst);
    // The count is taken before the cut: of 620 windows, signals_count says 620, windows_truncated
    // is true and the 500 newest are listed.
    return JsonObject{{"workspace_id", workspace.id},
                      {"can_edit", false},
                      {"source", "stored_detections"},
                      {"recomputed", false},
                      {"signals_count", windows.size()},
                      {"windows_truncated", windows.size() > kMostWindows},
                      {"overview", perMember<overviewOf>(call)},
                      {"windows", windows.mid(0, kMostWindows)}};
}

/// Null for a day without work. Nobody has decided on any detection, so every amount is provisional.
Json summaryItemOf(const Call& call, const Member& member, QDate day) {
    // The arrival stands for the whole question of whether there was work. Without one the result
    // is null, which reviewSummary takes out of its list.
    const auto arrival = totalsOf(call.company().workday(member, day)).arrival;
    if (!arrival) return {};
    const QList<FraudCase> cases = fraudCasesOf(call, member, {day, day});
    // A pending case is priced at its proposed minutes. One that has been decided counts as 0
    // here, as its amount comes from the verdict.
    const auto proposedFcfa = [](const FraudCase& each) {
        return each.isPending() ? each.priceOf(each.proposedMinutes) : 0;
    };
    const auto confirmedFcfa = [](const FraudCase& each) { return each.verdict.amountFcfa; };
    // The service counts as complete only once the day is over in the caller's zone, so today's
    // item is still open.
    JsonObject item{{"day", day},
                    {"user_uid", member.userUid},
                    {"service_complete", day < dayOf(presentMinute(), zoneOf(call))},
                    {"provisional_fraud_fcfa", sumOf(cases, proposedFcfa)},
                    {"confirmed_amount_fcfa", sumOf(cases, confirmedFcfa)},
                    {"confirmed_count", std::ranges::count_if(cases, &FraudCase::isConfirmed)}};
    // Anyone but the owner gets the item without the number of pending cases and the time of
    // connection.
    if (!call.user().isOwner()) return item;
    return item.setAll({{"pending_count", std::ranges::count_if(cases, &FraudCase::isPending)},
                        {"connection_time", timestampOf(*arrival)}});
}

/// A deduction is taken off the pay: a member named whose pay the caller may not see is refused, and the others of a
/// scope are left out.
Json reviewSummary(Call& call) {
    const DateRange range = datesOf(call);
    if (range.dayCount() > kLongestSummaryRange) refuse("22023", "invalid_period");
    // Called for its refusal alone, and the result is not used. The loop below would silently skip
    // such a member, and the caller would take the empty list for a clean record.
    if (!call["p_user_uid"].isNull()) paidMember(call, call["p_user_uid"]);
    JsonArray items;
    for (const Member* member : call.members()) {
        if (!call.company().maySeePay(call.user(), *member)) continue;
        for (const QDate day : range.days()) items.append(summaryItemOf(call, *member, day));
    }
    // Days without work were appended as nulls and are removed together here, so the items can
    // have gaps between days.
    items.removeAll(Json());
    return JsonObject{{"workspace_id", call.workspace().id}, {"can_review", call.user().isOwner()}, {"items", items}};
}

// Shared by procedures that go through perMember, where the members in scope are those that the
// call itself resolves.
constexpr auto kScope = "p_start p_end p_user_uid? p_group_id?";
constexpr auto kOneMember = "p_user_uid p_start p_end";

const Procedure kOverview{"rpc_fraud_overview", kScope, perMember<overviewOf>};
const Procedure kWindows{"rpc_fraud_windows", kScope, perMember<windowsOf>};
// Gives the same rows as rpc_fraud_windows under a second name, so a change to windowsOf shows in
// both.
const Procedure kLowBuckets{"rpc_admin_low_confidence_overview", kScope, perMember<windowsOf>};
const Procedure kLowMinutes{"rpc_admin_low_confidence_minutes", kScope, perMember<minutesOf>};
const Procedure kCounted{"rpc_counted_productivity_range", kScope, perMember<countedOf>};
// The detail and the minute series reuse the functions for many members, with a scope that names
// one. They therefore still answer with a list.
const Procedure kDetail{"rpc_fraud_member_detail", kOneMember, perMember<detailOf>};
const Procedure kSeries{"rpc_fraud_minute_series", kOneMember, perMember<minutesOf>};
const Procedure kCandidates{"rpc_fraud_benchmark_candidates", "", benchmarkCandidates};
const Procedure kWorkspace{"rpc_fraud_workspace_r32n", "p_workspace_id p_start p_end", workspaceFraud};
const Procedure kSummary{"rpc_fraud_review_summary_v1", "p_workspace_id p_start p_end p_user_uid p_group_id",
                         reviewSummary};

} // namespace
} // namespace tempi::sandbox
