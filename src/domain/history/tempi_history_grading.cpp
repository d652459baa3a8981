/*
 * Reduces expected-work rows to what a day or a range is graded against, and picks the single
 * agent record that pay figures rest on. For a day, the rows become one per member, are checked
 * for a common workspace and time zone, and are then summed and averaged into a planning.
 * tempiHistoryDayPerformance sets that planning against a bucket's productive time. Data that is
 * contradictory or ambiguous gives no result rather than a partial one, and nothing is kept
 * between calls.
 */
#include "domain/history/tempi_history_grading.h"

#include <QMap>
#include <algorithm>

namespace tempi {
namespace {

using Days = QList<TempiExpectedWorkDay>;

// An empty list passes, because the predicate that reads first() is then not run. Callers must
// deal with emptiness themselves.
bool shareWorkspaceAndZone(const Days& days) {
    return std::ranges::all_of(days, [&](const TempiExpectedWorkDay& day) {
        return day.workspaceId == days.first().workspaceId && day.timezone == days.first().timezone;
    });
}

/// One row for each member, or none at all when two rows of a member disagree or the members are not the targets.
Days planningOf(QDate date, const QSet<QString>& targets, const Days& days) {
    // The pointers lead into `days`, which must outlive the map. Its key order sorts the result by
    // member uid.
    QMap<QString, const TempiExpectedWorkDay*> byMember;
    for (const TempiExpectedWorkDay& day : days) {
        if (day.localDay != date) continue;
        // With targets A and B, a row of C on this date voids the whole day instead of being
        // skipped.
        if (!targets.isEmpty() && !targets.contains(day.userUid)) return {};
        if (const auto held = byMember.constFind(day.userUid); held != byMember.cend()) {
            // An identical repeat is dropped, so that its seconds are not counted twice.
            if (**held != day) return {};
            continue;
        }
        byMember.insert(day.userUid, &day);
    }
    // Strangers were refused above, so equal sizes mean that every target has a row.
    if (!targets.isEmpty() && byMember.size() != targets.size()) return {};
    Days planned;
    planned.reserve(byMember.size());
    for (const TempiExpectedWorkDay* day : std::as_const(byMember)) planned.append(*day);
    return planned;
}

/// Each member weighs as much as the work expected of them.
std::optional<double> meanGreenThreshold(const Days& days, qint64 totalSeconds) {
    if (totalSeconds < 1) return std::nullopt;
    double weighted = 0;
    for (const TempiExpectedWorkDay& day : days) {
        // Absent seconds compare as less than 1, so such a row is skipped too and the dereference
        // below has a value.
        if (day.expectedWorkSeconds < 1) continue;
        // An absent threshold fails this test as well, and one bad threshold voids the mean for
        // all.
        if (!(day.greenThresholdPct >= 0 && day.greenThresholdPct <= 100)) return std::nullopt;
        weighted += *day.greenThresholdPct * double(*day.expectedWorkSeconds);
    }
    // With 80 % for 28800 s and 50 % for 14400 s, this is 3024000 / 43200 = 70 %.
    return weighted / double(totalSeconds);
}

template <class Agent>
std::optional<Agent> onlyActiveAgent(QList<Agent> agents, const QString& userUid) {
    // The list was taken by value, so the caller's agents are untouched.
    agents.removeIf(
        [&](const Agent& agent) { return agent.userUid != userUid || !agent.isActive || agent.isArchived; });
    return agents.size() == 1 ? std::optional(agents.first()) : std::nullopt;
}

} // namespace

std::optional<TempiHistoryDayPlanning> tempiHistoryDayPlanning(QDate day, const QStringList& targetUserUids,
                                                               const Days& expectedWorkDays) {
    // The set drops repeated uids, which planningOf needs when it compares sizes.
    return tempiHistoryDayPlanning(day, toSet(targetUserUids), expectedWorkDays);
}

std::optional<TempiHistoryDayPlanning> tempiHistoryDayPlanning(QDate day, const QSet<QString>& targetUserUids,
                                                               const Days& expectedWorkDays) {
    const Days planned = planningOf(day, targetUserUids, expectedWorkDays);
    // Emptiness is tested first because first() needs an element. One workspace id is enough to
    // check, since the last test makes the others equal to it.
    if (planned.isEmpty() || planned.first().workspaceId.isEmpty() || !shareWorkspaceAndZone(planned))
        return std::nullopt;
    const auto total = tempiTotalExpectedWorkSeconds(planned);
    // Without a total the threshold is absent too, but the planning is still returned.
    return TempiHistoryDayPlanning{.expectedSeconds = total,
                                   .greenThresholdPct = meanGreenThreshold(planned, total.value_or(0))};
}

TempiHistoryPerformance tempiHistoryDayPerformance(const TempiDailyHistoryBucket& bucket,
                                                   const std::optional<TempiHistoryDayPlanning>& planning,
                                                   WallClock now) {
    // Today is graded already, against the full expected time of the planning.
    if (!planning || bucket.calculationPending() || bucket.day() > now.date()) return {};
    return TempiHistoryPerformance::fromSeconds({.expected = planning->expectedSeconds,
                                                 .productive = bucket.effectiveProductiveSeconds(),
                                                 .greenThresholdPct = planning->greenThresholdPct});
}

std::optional<double> tempiMemberPlannedEffectiveness(const TempiMemberPlannedWork& work) {
    Days planned;
    QSet<QDate> dates;
    for (const TempiExpectedWorkDay& day : work.expectedWorkDays) {
        // Rows of other members or other dates are ignored here, whereas planningOf refuses
        // strangers.
        if (day.userUid != work.userUid || !work.range.contains(day.localDay)) continue;
        planned.append(day);
        dates.insert(day.localDay);
    }
    // Distinct dates are counted: a range of seven days with rows for six gives nothing.
    if (dates.size() != work.range.dayCount() || !shareWorkspaceAndZone(planned)) return std::nullopt;
    // No threshold is passed, as only the percentage is read from the result.
    return TempiHistoryPerformance::fromSeconds(
               {.expected = tempiTotalExpectedWorkSeconds(planned), .productive = work.productiveSeconds})
        .effectivenessPct;
}

std::optional<TempiAgentProfile> tempiDailySalaryProfileForUser(const std::optional<TempiAgentProfilesResult>& result,
                                                                const QString& userUid, const QString& workspaceId) {
    if (!result || result->workspaceId != workspaceId || isBlank(workspaceId) || isBlank(userUid)) return std::nullopt;
    QList<TempiAgentProfile> agents = result->agents;
    // An agent that names no workspace is taken to belong to the one asked for.
    agents.removeIf(
        [&](const TempiAgentProfile& agent) { return agent.workspaceId.value_or(workspaceId) != workspaceId; });
    return onlyActiveAgent(std::move(agents), userUid);
}

double tempiDailyOvertimePercent(const TempiSalaryPolicy& policy, const TempiTeamScheduleMatrix& matrix,
                                 const QString& userUid, const QString& workspaceId) {
    // Both sources must be of this workspace, or a ceiling from one would be applied to an agent
    // of another.
    if (policy.workspaceId != workspaceId || matrix.workspace.id != workspaceId) return 0;
    const auto agent = onlyActiveAgent(matrix.agents, userUid);
    return agent && agent->overtimeEnabled ? policy.overtimeMaxPercent : 0;
}

} // namespace tempi
