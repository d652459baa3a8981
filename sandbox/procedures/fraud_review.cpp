// Fraud cases as their reviewers see them: listed, priced and decided.

#include "core/numbers.h"
#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/fraud_cases.h"
#include "sandbox/procedures/management.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

constexpr int kReferenceDays = 20;
// Must not exceed kReferenceDays, since evidenceOf takes this many entries from a list of that
// length.
constexpr int kSelectedDays = 6;

JsonArray rowsOf(const QList<Span>& spans) {
    JsonArray rows;
    for (const Span span : spans)
        rows.append(JsonObject{{"start", timestampOf(span.begin)}, {"end", timestampOf(span.end)}});
    return rows;
}

// Prices the minutes and, as the ceiling, the whole planned work of the shift. The hash spells out
// case, revision, minutes and amount, so a new decision or a changed price gives another hash, and
// decide then turns the old quote down.
Json quoteOf(const FraudCase& each, int minutes) {
    const int most = each.shift.hours.workMinutes();
    const double amount = each.priceOf(minutes);
    return JsonObject{
        {"minutes", minutes},
        {"amount_fcfa", qint64(amount)},
        {"maximum_minutes", most},
        {"maximum_amount_fcfa", qint64(each.priceOf(most))},
        {"quote_hash", u"%1:%2:%3:%4"_s.arg(each.id).arg(each.verdict.revision).arg(minutes).arg(amount)}};
}

Json evidenceOf(const Company& company, const FraudCase& each) {
    const auto clicksOn = [&](QDate day) { return totalsOf(company.workday(*each.member, day)).mouseClicks; };
    QList<qint64> earlier;
    // These are the calendar days just before the service, days off included.
    for (int back = 1; back <= kReferenceDays; ++back) earlier.append(clicksOn(each.day.addDays(-back)));
    // In ascending order the last six are the days with the most clicks; their mean is the
    // reference the service is compared with.
    const QList<qint64> best = sorted(earlier).last(kSelectedDays);
    return JsonObject{{"actual_arrival", timestampOf(each.arrival)},
                      {"service_analysis_start", timestampOf(std::max(each.arrival, each.shift.span.begin))},
                      {"selected_days", kSelectedDays},
                      {"reference_days", kReferenceDays},
                      {"clicks", clicksOn(each.day)},
                      {"reference", sumOf(best, std::identity()) / kSelectedDays},
                      {"pause_minutes", each.shift.hours.pauseMinutes},
                      {"excess_break_intervals", rowsOf(each.interruptions)}};
}

/// The evidence and the amounts are for owners only.
Json rowOf(const Call& call, const FraudCase& each) {
    const bool arrival = each.kind == FraudKind::arrivalActivity;
    JsonObject row{
        {"id", each.id},
        {"revision", each.verdict.revision},
        {"workspace_id", each.member->workspaceId},
        {"user_uid", each.member->userUid},
        {"service_date", each.day},
        {"display_name", each.member->displayName()},
        {"kind", arrival ? "arrival_activity" : "excess_break"},
        {"status", each.verdict.status},
        {"timezone", call.workspace().timezone},
        {"expected_start", timestampOf(each.shift.span.begin)},
        {"expected_end", timestampOf(each.shift.span.end)},
        {"reason", arrival ? "Activité très faible après la connexion." : "Interruptions au-delà de la pause prévue."},
        {"reported_minutes", each.proposedMinutes},
        {"interruptions", rowsOf(each.interruptions)}};
    // Other callers get the row as it stands here; what follows adds the quote, the evidence and
    // the arrivals.
    if (!call.user().isOwner()) return row;

    // An arrival at 08:05 with 30 minutes proposed gives 08:35. The proposed arrival uses the
    // proposed minutes, the retained one those of the verdict, which exist only once the case is
    // confirmed.
    const auto arrivalAfter = [&](int minutes) { return Json(timestampOf(each.arrival + qint64(minutes) * kMinute)); };
    return row.setAll(
        {{"proposed_minutes", each.proposedMinutes},
         {"confirmed_amount_fcfa", qint64(each.verdict.amountFcfa)},
         {"quote", quoteOf(each, each.proposedMinutes)},
         {"evidence", evidenceOf(call.company(), each)},
         {"policy_stale", false},
         {"decision_reason", nonEmpty(each.verdict.reason)},
         {"observed_arrival", timestampOf(each.arrival)},
         {"proposed_arrival", arrival ? arrivalAfter(each.proposedMinutes) : Json()},
         {"retained_arrival", arrival && each.isConfirmed() ? arrivalAfter(each.verdict.minutes) : Json()}});
}

// `total` counts the cases before paging. With offset 20, 10 rows and 35 cases, 30 < 35 and more
// remain; the limit alone would not tell, as the last page may be shorter.
JsonObject pageOf(const Call& call, const QList<FraudCase>& all, int offset, qsizetype limit) {
    JsonArray rows;
    for (const FraudCase& each : all.mid(offset, limit)) rows.append(rowOf(call, each));
    return {{"workspace_id", call.workspace().id},
            {"can_review", call.user().isOwner()},
            {"cases", rows},
            {"total", all.size()},
            {"has_more", offset + rows.size() < all.size()}};
}

// Guards both the showing of the policy in monthCases and its change in savePolicy, so the two
// stay in step.
bool mayConfigure(const Call& call) {
    return call.user().isInternalOwner();
}

Json monthCases(Call& call) {
    call.requireOwner();
    QList<FraudCase> all;
    for (const Member* member : call.members()) all.append(fraudCasesOf(call, *member, datesOf(call)));
    // Filtering comes before paging, so that the total and the offsets count the cases of the
    // chosen status alone.
    if (const QString status = call["p_status"].text(u"all"_s); status != u"all")
        all.removeIf([&](const FraudCase& each) { return each.verdict.status != status; });
    // The negated day number puts the newest service first.
    all = sorted(all, [](const FraudCase& each) { return -each.day.toJulianDay(); });

    return pageOf(call, all, call["p_offset"].asInteger(), call["p_limit"].asInteger())
        .setAll({{"can_configure", mayConfigure(call)},
                 {"policy", mayConfigure(call) ? Json(call.state<FraudReview>().policy) : Json()},
                 {"refresh", JsonObject{{"pending_months", 0}}}});
}

Json serviceCases(Call& call) {
    const Member& member = memberOfWorkspace(call, "p_user_uid");
    const QDate day = call["p_service_date"].asDate();
    const QList<FraudCase> all = fraudCasesOf(call, member, {day, day});
    // The limit is the number of cases found, so the page holds them all and has_more is false.
    // One day yields at most one case.
    return pageOf(call, all, 0, all.size()).setAll({{"user_uid", member.userUid}, {"service_date", day}});
}

/// The case of `p_case_id`, which must still be at `p_revision`.
FraudCase currentCase(const Call& call) {
    call.requireOwner();
    const QString id = call["p_case_id"].asString();
    // The day is read back from the id in UTC, as detect wrote it, so only that day has to be
    // examined again for the member whose id matches.
    const QDate day = dayOf(timeOfId(id), u"UTC"_s);
    for (const Member* member : call.members()) {
        if (!isTimedIdOf(id, member->memberId)) continue;
        for (const FraudCase& each : fraudCasesOf(call, *member, {day, day})) {
            // An undecided case stands at revision 1 and each decision adds one, so a caller who
            // has seen an older state is refused here.
            if (call["p_revision"] != each.verdict.revision) refuse("40001", "fraud_case_revision_conflict");
            return each;
        }
    }
    // Also reached by a pending case while detection is switched off, because fraudCasesOf leaves
    // it out. The function relies on refuse not returning.
    refuse("P0002", "fraud_case_not_found");
}

Json quote(Call& call) {
    const FraudCase each = currentCase(call);
    const int minutes = call["p_minutes"].asInteger();
    // Zero is allowed, and the ceiling is the planned work of the shift, the same one that quoteOf
    // reports.
    if (minutes < 0 || minutes > each.shift.hours.workMinutes()) refuse("22023", "invalid_minutes");
    return quoteOf(each, minutes);
}

// Moves a case from one status to another. Confirming is possible from any status but "validated",
// so a dismissed or restored case can be confirmed again; dismissing needs a pending case and
// restoring a confirmed one. Whatever else is asked is refused, and nothing is stored before the
// checks have passed.
Json decide(Call& call) {
    const FraudCase each = currentCase(call);
    const Json& action = call["p_action"];
    FraudVerdict verdict{.revision = each.verdict.revision + 1, .reason = call["p_reason"].text()};
    if (verdict.reason.isEmpty()) refuse("22023", "reason_required");

    if (action == "confirm" && !each.isConfirmed()) {
        // Reads the case, revision and minutes of this same call and prices them again, so the
        // hash sent by the caller is compared with a current quote. This also applies the range
        // check on the minutes.
        const Json quoted = quote(call);
        if (call["p_quote_hash"] != quoted["quote_hash"]) refuse("40001", "fraud_quote_changed");
        verdict.status = u"validated"_s;
        verdict.minutes = quoted["minutes"].integer();
        // The amount is the caller's own choice and may differ from the quoted one; it is bounded
        // by zero and the price of the whole shift.
        verdict.amountFcfa = call["p_amount_fcfa"].asNumber();
        if (verdict.amountFcfa < 0 || verdict.amountFcfa > quoted["maximum_amount_fcfa"].real())
            refuse("22023", "invalid_amount");
    } else if (action == "dismiss" && each.isPending()) {
        verdict.status = u"dismissed"_s;
    } else if (action == "restore" && each.isConfirmed()) {
        verdict.status = u"restored"_s;
    } else {
        refuse("22023", "invalid_action");
    }
    // `each` is a copy, so the decision lasts only through this map. The entry replaces the
    // earlier verdict whole: restoring a case also sets its minutes and amount back to zero.
    call.state<FraudReview>().verdicts.insert(each.id, verdict);
    call.company().touch(*each.member);
    return JsonObject{{"ok", true}, {"revision", verdict.revision}};
}

Json savePolicy(Call& call) {
    if (!mayConfigure(call)) deny();
    JsonObject& policy = call.state<FraudReview>().policy;
    const int revision = policy["revision"].integer();
    if (call["p_revision"] != revision) refuse("40001", "fraud_policy_revision_conflict");
    // The revision is set last, so that one inside `p_policy` cannot replace the count. Keys that
    // `p_policy` leaves out keep their values.
    policy.setAll(call["p_policy"].asObject()).set("revision", revision + 1);
    return JsonObject{{"ok", true}};
}

const Procedure kMonth{"rpc_get_fraud_review_v1", "p_workspace_id p_start p_end p_status p_limit p_offset", monthCases};
const Procedure kService{"rpc_get_fraud_service_v1", "p_workspace_id p_user_uid p_service_date", serviceCases};
const Procedure kQuote{"rpc_quote_fraud_review_v1", "p_workspace_id p_case_id p_revision p_minutes", quote};
const Procedure kDecide{"rpc_decide_fraud_review_v1",
                        "p_workspace_id p_case_id p_revision p_action p_reason p_minutes p_amount_fcfa p_quote_hash",
                        decide};
const Procedure kSavePolicy{"rpc_save_fraud_review_policy_v1", "p_workspace_id p_policy p_revision", savePolicy};

} // namespace
} // namespace tempi::sandbox
