// The monthly performance table, a team's ranking, and the salary policy.

#include "core/text.h"
#include "sandbox/company/figures.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/fraud_cases.h"
#include "sandbox/procedures/graded_month.h"
#include "sandbox/procedures/management.h"
#include "sandbox/procedures/month_display.h"
#include "sandbox/procedures/periods.h"
#include "sandbox/procedures/sanction_ledger.h"

#include <limits>

namespace tempi::sandbox {
namespace {

// The upper bound given for p_limit; a longer table is read page by page through next_offset.
constexpr int kLargestPage = 100;

// The start of this range is half of the key in MonthDisplayState::warmed. warmthOf() looks it up
// and warmthsOf() stores it, so both must take it from here or a calculated month would not be
// found again.
DateRange monthOf(const Call& call) {
    return DateRange::monthOf(call["p_month"].asDate());
}

/// The rows from `p_offset`, at most `p_limit` of them, with the keys that tell where they lie.
JsonObject pageOf(const Call& call, const QList<GradedMonth>& all, qsizetype total,
                  const std::function<Json(const Call&, const GradedMonth&)>& rowOf) {
    // Bounded by the largest int because the value is narrowed to int. An offset past the end is
    // no error: mid() then gives an empty list.
    const int offset = int(numberWithin(call["p_offset"], 0, std::numeric_limits<int>::max()));
    JsonArray rows;
    for (const GradedMonth& each : all.mid(offset, int(numberWithin(call["p_limit"], 0, kLargestPage))))
        rows.append(rowOf(call, each));
    // With 25 rows and a limit of 10, offset 10 ends at 20 and next_offset is 20; offset 20 gives
    // 5 rows, ends at 25 and next_offset is null. An empty page gives null as well, so a limit of
    // 0 can't send a reader round the same offset forever.
    const qsizetype end = offset + rows.size();
    return envelopeOf(call).setAll({{"timezone", call["p_timezone"]},
                                    {"total_rows", total},
                                    {"offset", offset},
                                    {"next_offset", !rows.isEmpty() && end < total ? Json(end) : Json()},
                                    {"rows", rows}});
}

/// Whether the caller may see them or not: a rank is one among all.
QList<const Member*> membersWhere(const Call& call, QString Member::* field, const QString& id) {
    // The pointers lead into the company's own list and stay valid only while no member is added
    // or removed. They keep that list's order, on which the places given to warmthOf() depend.
    QList<const Member*> members;
    for (const Member& member : call.company().members)
        if (member.*field == id) members.append(&member);
    return members;
}

// A stale month becomes fresh when it is read alone; an uncomputable one never does. fresh must
// stay first: QHash::value() returns the enumerator of value 0 for a member that has no entry.
enum class Warmth { fresh, stale, uncomputable };

/// Where the member stands in the cache; the demo's picks follow the member's place in the workspace.
Warmth warmthOf(const Call& call, const Member& member, qsizetype place) {
    const auto& state = call.state<MonthDisplayState>();
    // Tested first, because a calculated month's member is not taken out of the stale set, nor out
    // of the demo's picks. Without this test the month would turn stale again at the next read.
    if (state.warmed.contains({member.agentProfileId, monthOf(call).start})) return Warmth::fresh;
    // Tested before stale, so a member named in both sets is uncomputable. With the demo on,
    // places 7, 16 and 25 are uncomputable and places 4, 13 and 22 are stale, counting from 0.
    if (state.uncomputable.contains(member.agentProfileId) || (state.demo && place % 9 == 7))
        return Warmth::uncomputable;
    if (state.stale.contains(member.agentProfileId) || (state.demo && place % 9 == 4)) return Warmth::stale;
    return Warmth::fresh;
}

// The words differ from the enumerators in one case: uncomputable goes out as "unknown".
QString cacheStateOf(Warmth warmth) {
    switch (warmth) {
    case Warmth::stale: return u"stale"_s;
    case Warmth::uncomputable: return u"unknown"_s;
    case Warmth::fresh: break;
    }
    return u"fresh"_s;
}

Json tableRow(const Call& call, const GradedMonth& graded, Warmth warmth) {
    const Member& member = *graded.member;
    // One pending case within the month is enough to mark the whole row as pending.
    const bool underReview = std::ranges::any_of(fraudCasesOf(call, member, monthOf(call)), &FraudCase::isPending);
    return agentColumnsOf(member).setAll(
        {{"rank", graded.rank > 0 ? Json(graded.rank) : Json()},
         {"productive_time_seconds", graded.productiveSeconds},
         {"expected_work_seconds", graded.expectedSeconds},
         {"monthly_salary_fcfa", member.salaryFcfa},
         {"sales_total_fcfa", graded.salesTotalFcfa},
         {"sales_bonus_fcfa", graded.salesBonusFcfa},
         {"performance_bonus_fcfa", graded.performanceBonusFcfa},
         {"provisional_existing_sanctions_fcfa", sanctionsFcfaOf(call, member, monthOf(call))},
         {"monthly_performance", graded.record},
         {"productivity_algorithm_version", kAlgorithmVersion},
         {"calculation_algorithm_version", kAlgorithmVersion},
         {"review_state", underReview ? "pending" : "clear"},
         {"cache_state", cacheStateOf(warmth)}});
}

/// A read of one member alone calculates their month, unless it cannot be.
QHash<const Member*, Warmth> warmthsOf(Call& call, const QList<const Member*>& workspace,
                                       const QSet<const Member*>& asked) {
    QHash<const Member*, Warmth> warmths;
    // Goes through the whole workspace, not just the members asked for, because the place must not
    // depend on the request. Otherwise the demo's picks would change from one page to another.
    for (qsizetype place = 0; place < workspace.size(); ++place)
        if (asked.contains(workspace[place]))
            warmths.insert(workspace[place], warmthOf(call, *workspace[place], place));
    // Pages of several members only report the state and calculate nothing. The set has already
    // merged repeated ids, so one id sent twice still counts as a read of one member alone.
    if (asked.size() != 1) return warmths;
    const Member* alone = *asked.cbegin();
    if (warmths.value(alone) == Warmth::stale) {
        // Stored for this month only; the member's other months stay stale. The local map is
        // updated too, so the row returned by this very read already says fresh.
        call.state<MonthDisplayState>().warmed.insert({alone->agentProfileId, monthOf(call).start});
        warmths.insert(alone, Warmth::fresh);
    }
    return warmths;
}

Json monthPage(Call& call) {
    // Members are compared by address from here on, so paidMember() has to give references into
    // the company's list and not to copies.
    QSet<const Member*> asked;
    for (const Json& id : call["p_agent_profile_ids"].asArray()) asked.insert(&paidMember(call, id));
    const QList<const Member*> workspace = membersWhere(call, &Member::workspaceId, call.workspace().id);
    const auto warmths = warmthsOf(call, workspace, asked);
    // Ranked among the rows that the table shows and that have a calculation, so that neither another team's
    // members nor a month that cannot be calculated leave a gap; the latter come last, without a rank.
    QList<const Member*> calculated;
    QList<GradedMonth> uncalculated;
    for (const Member* member : workspace) {
        // Skipped here rather than when the workspace was listed, since warmthsOf() needs every
        // member in place.
        if (!asked.contains(member)) continue;
        // An uncomputable member asked for alone goes into neither list, and the page is then
        // empty with a total of 0. Asked for with others, they still get a row.
        if (warmths.value(member) != Warmth::uncomputable)
            calculated.append(member);
        else if (asked.size() > 1)
            uncalculated.append(gradedMonthOf(call, *member));
    }
    // If 12 members are asked for and 2 are uncomputable, the ranking covers 10 and the total is
    // 12. The order is settled before the page is cut, so the unranked rows fall on the last
    // pages.
    const QList<GradedMonth> all = rankedMonthsOf(call, calculated) + uncalculated;
    // Captures the map by reference, which is enough because pageOf() calls it before this
    // function returns.
    const auto rowOf = [&warmths](const Call& call, const GradedMonth& graded) {
        return tableRow(call, graded, warmths.value(graded.member));
    };
    return pageOf(call, all, all.size(), rowOf)
        .setAll({{"display_schema_version", "tempi.month-display.v1"},
                 {"cache_version", 1},
                 {"start_date", monthOf(call).start},
                 {"end_date", monthOf(call).end}});
}

JsonObject amountsOf(const Call& call, const GradedMonth& graded) {
    const Json& progress = graded.record["progress"];
    // Taken for the whole month from the same source as the table's provisional sanctions, so the
    // two views agree.
    const double sanctions = sanctionsFcfaOf(call, *graded.member, monthOf(call));
    // Absent when the month has no salary by note. The net is then null too, rather than a sum of
    // bonuses that would look like a salary.
    const auto salary = progress["salary_note_fcfa"].optReal();
    // A salary by note of 90,000 with bonuses of 15,000 and sanctions of 20,000 nets 85,000. With
    // sanctions of 120,000 the sum would be -15,000 and the net is held at 0.
    const double bonuses = graded.salesBonusFcfa + graded.performanceBonusFcfa + graded.recallsBonusFcfa;
    return {{"salary_reference_fcfa", graded.member->salaryFcfa},
            {"salary_by_note_fcfa", salary},
            {"salary_saved_fcfa", progress["salary_saved_fcfa"]},
            {"sales_bonus_fcfa", graded.salesBonusFcfa},
            {"performance_bonus_fcfa", graded.performanceBonusFcfa},
            {"recalls_bonus_fcfa", graded.recallsBonusFcfa},
            {"sanctions_fcfa", sanctions},
            {"net_fcfa", salary ? Json(std::max(0.0, *salary + bonuses - sanctions)) : Json()}};
}

/// Team mates see each other's notes. Pay follows the one rule, turnover is for the owners alone.
Json teamRow(const Call& call, const GradedMonth& graded) {
    const Json& progress = graded.record["progress"];
    // The time expected so far, not the whole month's figure that tableRow() shows, so that the
    // efficiency of a month in progress is not measured against days still to come.
    const qint64 expected = progress["expected_seconds_to_date"].integer64();
    const bool isSelf = graded.member->userUid == call.user().uid;
    JsonObject row = agentColumnsOf(*graded.member);
    row.setAll({{"user_uid", graded.member->userUid},
                {"is_self", isSelf},
                {"rank", graded.rank},
                {"note", progress["note"]},
                {"efficiency_percent", percentOf(graded.productiveSeconds, expected)},
                {"productive_seconds", graded.productiveSeconds},
                {"expected_seconds", expected}});
    // Without the right to see pay, the keys are left out of the row altogether, not set to null.
    if (call.company().maySeePay(call.user(), *graded.member)) row.setAll(amountsOf(call, graded));
    if (call.user().isOwner()) row.set("sales_total_fcfa", graded.salesTotalFcfa);
    return row;
}

QList<const Team*> teamsOf(const Call& call) {
    QList<const Team*> teams;
    for (const Team& team : call.company().teams) {
        // Without full visibility, only the team in the caller's own teamId is open. teamPage()
        // uses this list both to offer teams and to check access.
        const bool open = call.user().visibility == Visibility::all || team.id == call.user().teamId;
        if (team.workspaceId == call.workspace().id && team.active && open) teams.append(&team);
    }
    return teams;
}

Json teamPage(Call& call) {
    const QList<const Team*> teams = teamsOf(call);
    const Member* only = call["p_user_uid"].isNull() ? nullptr : &memberOfWorkspace(call, "p_user_uid");
    // The team asked for comes first, then the team of the member asked for, then the first open
    // team. It stays empty only when none of these exists.
    QString teamId = call["p_team_id"].text(only ? only->teamId : QString());
    if (teamId.isEmpty() && !teams.isEmpty()) teamId = teams.first()->id;
    // Checked after the defaults are applied, so asking for a member by uid can't open that
    // member's team to a caller who has no access to it.
    if (!teamId.isEmpty() && !teams.contains(call.company().findTeam(teamId))) deny("team_access_denied");

    QList<const Member*> members = membersWhere(call, &Member::workspaceId, call.workspace().id);
    members.removeIf([&](const Member* member) { return !member->belongsTo(teamId) || member->archived; });
    // Hashed into scope_revision, which therefore follows who is in the team and in what order,
    // and not their results.
    QStringList memberIds;
    for (const Member* member : std::as_const(members)) memberIds.append(member->memberId);
    // A limit of 0 skips the ranking and still returns the teams, the total and the revision.
    QList<GradedMonth> ranked = call["p_limit"] == 0 ? QList<GradedMonth>() : rankedMonthsOf(call, members);
    // Removed only after the ranking, so a member who is third of eight keeps rank 3 when shown
    // alone.
    ranked.removeIf([&](const GradedMonth& each) { return only && each.member != only; });

    JsonArray teamRows;
    for (const Team* team : teams) teamRows.append(JsonObject{{"id", team->id}, {"name", team->name}});
    // The total comes from the members because the ranking is empty when the limit is 0. For a
    // single member it is 1, or 0 if they are archived or outside the chosen team.
    return pageOf(call, ranked, only ? members.count(only) : members.size(), teamRow)
        .setAll({{"month", monthOf(call).start},
                 {"teams", teamRows},
                 {"team_id", nonEmpty(teamId)},
                 {"scope_revision", QString::number(qHash(memberIds), 16)}});
}

// The policy lives in two places: the threshold and the ceiling on the workspace, the overtime
// rules in the pay policy. savePolicy() writes to both and answers through here.
Json policy(Call& call) {
    const PayPolicy& pay = payPolicyOf(call);
    return envelopeOf(call).setAll({{"normal_threshold_note", call.workspace().thresholdNote},
                                    {"trainee_salary_ceiling_fcfa", call.workspace().traineeSalaryCeilingFcfa},
                                    {"overtime_max_percent", pay.overtimeMaxPercent},
                                    {"overtime_sales_cap_enabled", pay.overtimeSalesCapEnabled}});
}

Json savePolicy(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    // The numbers are all read before the first assignment, so a call refused over one of them
    // leaves the policy as it was.
    const double threshold = numberWithin(call["p_normal_threshold_note"], 1, 20);
    const double ceiling = call["p_trainee_salary_ceiling_fcfa"].asNumber();
    const double percent = numberWithin(call["p_overtime_max_percent"], 0, 100);
    payPolicyOf(call).overtimeSalesCapEnabled = call["p_overtime_sales_cap_enabled"].asBool();
    payPolicyOf(call).overtimeMaxPercent = percent;
    workspace.thresholdNote = threshold;
    workspace.traineeSalaryCeilingFcfa = ceiling;
    call.company().touch(workspace);
    // Read back from what was stored, so the answer has the same shape as a plain read and shows
    // the new values.
    return policy(call);
}

const Procedure kMonth{"rpc_performance_month_display_cached_v1",
                       "p_workspace_id p_month p_timezone p_agent_profile_ids p_offset p_limit", monthPage};
const Procedure kTeam{"rpc_team_performance_month_v1",
                      "p_workspace_id p_month p_timezone p_team_id p_user_uid p_offset p_limit", teamPage};
const Procedure kPolicy{"rpc_get_performance_month_policy_r32e", "p_workspace_id", policy};
const Procedure kSavePolicy{"rpc_upsert_performance_month_policy_r33j",
                            "p_workspace_id p_normal_threshold_note p_trainee_salary_ceiling_fcfa "
                            "p_overtime_max_percent p_overtime_sales_cap_enabled",
                            savePolicy};

} // namespace
} // namespace tempi::sandbox
