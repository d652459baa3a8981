/*
 * Reads cached pages of a graded month, and reads and saves the salary policy, refusing answers
 * that do not hold together. A page passes through readPage, which checks the envelope, then the
 * paging, then each row; a row with a known calculation is also compared with its own days. A
 * policy counts as saved only when the values stated in the answer equal those sent, and the
 * expected-work cache is dropped after that.
 */
#include "data/api/tempi_monthly_performance_api.h"

#include "core/numbers.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_expected_work_cache.h"

#include <cmath>

namespace tempi::TempiMonthlyPerformanceApi {
namespace {

constexpr int kPageSize = 100;
const QString kInvalidPolicy = u"Invalid monthly Performance policy."_s;

// Ties the answer to its question. For a query of 15 March the answer must run from 1 to 31 March.
// A total or offset that does not parse gives no value, which fails these comparisons as a wrong
// number would.
bool answersQuery(const Json& answer, const PageQuery& query) {
    return answer["display_schema_version"] == "tempi.month-display.v1" &&
           answer["workspace_id"] == query.workspaceId && answer["start_date"] == startOfMonth(query.month) &&
           answer["end_date"] == endOfMonth(query.month) && answer["timezone"] == query.timezone &&
           answer["cache_version"] == 1 && parseInt(answer["total_rows"].text()) >= 0 &&
           parseInt(answer["offset"].text()) == query.offset && answer["rows"].isArray();
}

// Closed lists: a state not named here fails the whole page, so a new one has to be added here
// before the backend sends it.
bool hasKnownStates(const TempiPerformanceRow& row) {
    return isOneOf(row.cacheState, {u"fresh", u"stale", u"unknown"}) &&
           isOneOf(row.reviewState, {u"pending", u"clear", u"unknown"});
}

std::optional<qint64> plannedSecondsOf(const QList<TempiMonthlyPerformanceDay>& days) {
    qint64 total = 0;
    for (const TempiMonthlyPerformanceDay& day : days) {
        // One unplanned day makes the total unknown rather than too small: 28800, none, 28800
        // gives none, not 57600. No days at all give 0.
        if (!day.plannedSeconds) return std::nullopt;
        total += *day.plannedSeconds;
    }
    return total;
}

void checkCalculation(const TempiPerformanceRow& row, QDate month) {
    const auto& record = row.monthlyPerformance;
    if (!record || !record->isConsistentFor(month, row.monthlySalaryFcfa) || !record->progress ||
        !tempiMonthProgressIsConsistent(*record, month, record->progress->asOfDate, row.monthlySalaryFcfa))
        throw FormatError(u"Invalid cached Performance row."_s);
    // The totals of the row must equal the sums over its days. A month with an unplanned day
    // passes only if the record states no expected total either.
    if (row.productiveSeconds != sumOf(record->days, &TempiMonthlyPerformanceDay::productiveSeconds) ||
        record->expectedWorkSeconds != plannedSecondsOf(record->days))
        throw FormatError(u"Inconsistent cached Performance duration."_s);
}

TempiCachedPerformancePage readPage(const Json& answer, const PageQuery& query) {
    if (!answersQuery(answer, query)) throw FormatError(u"Invalid cached Performance page."_s);

    const auto rows = answer["rows"].rows(TempiPerformanceRow::fromMap);
    // An offset that does not parse counts as none, which ends the paging.
    const auto nextOffset = parseInt(answer["next_offset"].text());
    // The size of the raw array is compared so that a row lost in reading does not go unnoticed.
    // From offset 100 with 40 rows, the next offset can only be 140 or none.
    if (rows.size() != answer["rows"].size() || rows.size() > kPageSize ||
        (nextOffset && *nextOffset != query.offset + rows.size()))
        throw FormatError(u"Invalid cached Performance pagination."_s);

    QSet<QString> awaited = toSet(query.agentProfileIds);
    for (const TempiPerformanceRow& row : rows) {
        // Taking each id out as its row arrives catches strangers and duplicates alike, as a
        // member's second row no longer finds the id. Ids left over are no error here, since their
        // rows may lie on another page.
        if (!awaited.remove(row.agentProfileId) || !hasKnownStates(row))
            throw FormatError(u"Invalid cached Performance identity."_s);
        if (row.hasKnownCalculation()) checkCalculation(row, query.month);
    }
    return {.result = {.workspaceId = query.workspaceId,
                       .start = startOfMonth(query.month),
                       .end = endOfMonth(query.month),
                       .canEdit = answer["can_edit"].isTrue(),
                       .rows = rows},
            .totalRows = answer["total_rows"].integer(),
            .nextOffset = nextOffset};
}

// The threshold must exceed 1 and may equal the full note; 0 and 100 percent both pass. NaN fails
// each comparison, and only the ceiling, which has no upper bound, needs the check against
// infinity.
bool isInRange(const PolicyWrite& policy) {
    return policy.normalThresholdNote > 1 && policy.normalThresholdNote <= kTempiFullNote &&
           policy.traineeSalaryCeilingFcfa > 0 && std::isfinite(policy.traineeSalaryCeilingFcfa) &&
           policy.overtimeMaxPercent >= 0 && policy.overtimeMaxPercent <= 100;
}

/// The values that the answer itself states, where TempiSalaryPolicy would fill in the usual ones.
std::optional<PolicyWrite> statedPolicy(const Json& answer) {
    const auto threshold = answer["normal_threshold_note"].optReal();
    const auto ceiling = answer["trainee_salary_ceiling_fcfa"].optReal();
    const auto percent = answer["overtime_max_percent"].optReal();
    const auto capped = answer["overtime_sales_cap_enabled"].ifBool();
    // One missing value voids the whole policy, so a partial answer fails the fetch and the save
    // alike.
    if (!threshold || !ceiling || !percent || !capped) return std::nullopt;
    return PolicyWrite{answer["workspace_id"].text(), *threshold, *ceiling, *percent, *capped};
}

} // namespace

Future<TempiCachedPerformancePage> fetchCachedMonthlyPerformancePage(const std::shared_ptr<TempiApi>& api,
                                                                     const PageQuery& query) {
    const auto answer = TempiRpc::callWithNulls(api, u"rpc_performance_month_display_cached_v1"_s,
                                                {{"p_workspace_id", query.workspaceId},
                                                 {"p_month", startOfMonth(query.month)},
                                                 {"p_timezone", query.timezone},
                                                 {"p_agent_profile_ids", query.agentProfileIds},
                                                 {"p_offset", query.offset},
                                                 {"p_limit", kPageSize}});
    // The lambda keeps its own copy of the query: this function returns before the answer arrives,
    // and the caller's object may be gone by then.
    return TempiRpc::object(answer, [query](const Json& page) { return readPage(page, query); });
}

Future<TempiSalaryPolicy> fetchMonthlyPerformancePolicy(std::shared_ptr<TempiApi> api, QString workspaceId) {
    const Json answer = TempiApiJson::ensureMap(co_await TempiRpc::callWithNulls(
        api, u"rpc_get_performance_month_policy_r32e"_s, {{"p_workspace_id", workspaceId}}));
    const auto stated = statedPolicy(answer);
    // The checks use the stated values, because the policy built below could hide a gap behind a
    // usual value.
    if (!stated || stated->workspaceId != workspaceId || !isInRange(*stated)) throw FormatError(kInvalidPolicy);
    co_return TempiSalaryPolicy::fromMap(answer);
}

Future<> saveMonthlyPerformancePolicy(std::shared_ptr<TempiApi> api, PolicyWrite policy) {
    if (!isInRange(policy)) throw ArgumentError(kInvalidPolicy);
    const Json answer =
        co_await TempiRpc::callWithNulls(api, u"rpc_upsert_performance_month_policy_r33j"_s,
                                         {{"p_workspace_id", policy.workspaceId},
                                          {"p_normal_threshold_note", policy.normalThresholdNote},
                                          {"p_trainee_salary_ceiling_fcfa", policy.traineeSalaryCeilingFcfa},
                                          {"p_overtime_max_percent", policy.overtimeMaxPercent},
                                          {"p_overtime_sales_cap_enabled", policy.overtimeSalesCapEnabled}});
    // No stated policy is unequal to any policy, so that case throws too. The numbers are compared
    // exactly: 12.345 sent and 12.35 echoed counts as not saved.
    if (statedPolicy(TempiApiJson::ensureMap(answer)) != policy)
        throw FormatError(u"Monthly Performance policy was not saved."_s);
    TempiExpectedWorkCache::invalidate();
}

} // namespace tempi::TempiMonthlyPerformanceApi
