#include "domain/activity/tempi_month_history_summary_codec.h"

#include "domain/activity/tempi_history_time.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace tempi {
namespace {

using MemberDay = std::pair<QDate, QString>;
using SummaryRefs = QList<const TempiDailySummary*>;

/// By day, then by member.
bool before(const TempiDailySummary& a, const TempiDailySummary& b) {
    return a.day != b.day ? a.day < b.day : a.userUid < b.userUid;
}

bool sameMemberDay(const TempiDailySummary& a, const TempiDailySummary& b) {
    return a.day == b.day && a.userUid == b.userUid;
}

/// The last one given for each member day, by day and then by member, where they lie: a team's month is a few
/// hundred summaries of some 600 bytes, which are copied once, into what is made of them.
SummaryRefs lastOfEachMemberDay(std::initializer_list<const QList<TempiDailySummary>*> lists) {
    SummaryRefs given;
    for (const QList<TempiDailySummary>* list : lists)
        for (const TempiDailySummary& summary : *list) given.append(&summary);
    stableSort(given, [](const auto* a, const auto* b) { return before(*a, *b); });
    SummaryRefs last;
    last.reserve(given.size());
    for (qsizetype index = 0; index < given.size(); ++index)
        if (index + 1 == given.size() || !sameMemberDay(*given[index], *given[index + 1])) last.append(given[index]);
    return last;
}

std::optional<double> effectivenessOf(const TempiDailySummary& summary) {
    const qint64 required = summary.scheduledRequiredSeconds.value_or(0);
    if (required <= 0) return std::nullopt;
    return double(std::max<qint64>(summary.productiveSeconds, 0)) * 100 / double(required);
}

void add(std::optional<qint64>& total, int seconds) {
    total = total.value_or(0) + seconds;
}

void add(TempiDailySummary& summary, const TempiFiveMinuteBucket& bucket) {
    summary.trackedSeconds += bucket.trackedSeconds;
    summary.activeSeconds += bucket.activeSeconds;
    summary.productiveSeconds += bucket.productiveSeconds;
    summary.neutralSeconds += bucket.neutralSeconds;
    summary.unproductiveSeconds += bucket.unproductiveSeconds;
    summary.idleSeconds += bucket.idleSeconds;
    summary.toleratedSeconds += bucket.toleratedSeconds;
    summary.keyboardEventsTotal += bucket.keyboardEventsTotal;
    summary.mouseClicksTotal += bucket.mouseClicksTotal;
    summary.mouseMovesTotal += bucket.mouseMovesTotal;

    add(summary.rawTrackedSeconds, bucket.details->rawTrackedSeconds.value_or(bucket.trackedSeconds));
    add(summary.rawPresenceSeconds, bucket.details->rawPresenceSeconds.value_or(bucket.presentSeconds));
    add(summary.rawActiveSeconds, bucket.details->rawActiveSeconds.value_or(bucket.activeSeconds));
    add(summary.rawProductiveSeconds, bucket.details->rawProductiveSeconds.value_or(bucket.productiveSeconds));
    add(summary.rawNeutralSeconds, bucket.details->rawNeutralSeconds.value_or(bucket.neutralSeconds));
    add(summary.rawUnproductiveSeconds, bucket.details->rawUnproductiveSeconds.value_or(bucket.unproductiveSeconds));
    add(summary.rawInactiveSeconds, bucket.details->rawInactiveSeconds.value_or(bucket.idleSeconds));
    add(summary.rawPrivateSeconds, bucket.details->rawPrivateSeconds.value_or(bucket.privateSeconds));
    add(summary.rawDisconnectedSeconds, bucket.rawDisconnectedSeconds);
    add(summary.rawAbsentSeconds, bucket.rawAbsentSeconds);

    if (bucket.trackedSeconds > 0 || bucket.presentSeconds > 0 || bucket.activeSeconds > 0 || bucket.hasInput()) {
        summary.arrivalTime = tempiEarliest(summary.arrivalTime, bucket.start);
        summary.leftTime = tempiLatest(summary.leftTime, bucket.end);
    }
}

void deriveFromSums(TempiDailySummary& summary) {
    summary.timeAtWorkSeconds = summary.trackedSeconds;
    summary.privateSeconds = *summary.rawPrivateSeconds;
    summary.offlineSeconds = *summary.rawDisconnectedSeconds;
    summary.productivityPct = tempiTrackedProductivityPercent(summary.productiveSeconds, summary.trackedSeconds);
}

} // namespace

JsonObject TempiMonthHistorySummaryCodec::toMap(const TempiDailySummary& summary) {
    return JsonObject::ofDistinct({
        {"user_uid", summary.userUid},
        {"day", summary.day},
        {"arrival_time", summary.arrivalTime},
        {"left_time", summary.leftTime},
        {"effective_tracked_seconds", summary.trackedSeconds},
        {"effective_active_seconds", summary.activeSeconds},
        {"effective_productive_seconds", summary.productiveSeconds},
        {"effective_neutral_seconds", summary.neutralSeconds},
        {"effective_unproductive_seconds", summary.unproductiveSeconds},
        {"effective_inactive_seconds", summary.idleSeconds},
        {"raw_tracked_seconds", summary.rawTrackedSeconds.value_or(summary.trackedSeconds)},
        {"raw_presence_seconds", summary.rawPresenceSeconds.value_or(summary.timeAtWorkSeconds)},
        {"raw_active_seconds", summary.rawActiveSeconds.value_or(summary.activeSeconds)},
        {"raw_productive_seconds", summary.rawProductiveSeconds.value_or(summary.productiveSeconds)},
        {"raw_neutral_seconds", summary.rawNeutralSeconds.value_or(summary.neutralSeconds)},
        {"raw_unproductive_seconds", summary.rawUnproductiveSeconds.value_or(summary.unproductiveSeconds)},
        {"raw_inactive_seconds", summary.rawInactiveSeconds.value_or(summary.idleSeconds)},
        {"raw_disconnected_seconds", summary.rawDisconnectedSeconds.value_or(summary.offlineSeconds)},
        {"raw_private_seconds", summary.rawPrivateSeconds.value_or(summary.privateSeconds)},
        {"raw_absent_seconds", summary.rawAbsentSeconds.value_or(0)},
        {"tolerated_seconds", summary.toleratedSeconds},
        {"time_at_work_seconds", summary.timeAtWorkSeconds},
        {"effective_productivity_pct",
         tempiTrackedProductivityPercent(summary.productiveSeconds, summary.trackedSeconds)},
        {"effective_effectiveness_pct", effectivenessOf(summary)},
        {"scheduled_required_seconds", summary.scheduledRequiredSeconds},
        {"keyboard_events_total", summary.keyboardEventsTotal},
        {"mouse_clicks_total", summary.mouseClicksTotal},
        {"mouse_moves_total", summary.mouseMovesTotal},
        {"late_minutes", summary.lateMinutes},
        {"left_early_minutes", summary.leftEarlyMinutes},
        {"absent", summary.absent},
        {"shift_name", summary.shiftName},
        {"call_slot_label", summary.callSlotLabel},
        {"attendance_checkin_count", summary.attendanceCheckinCount},
        {"attendance_checkin_at", summary.attendanceCheckinAt},
        {"scheduled_start", summary.scheduledStart},
        {"overtime_total_seconds", summary.overtimeTotalSeconds},
        {"overtime_active_seconds", summary.overtimeActiveSeconds},
        {"overtime_productive_seconds", summary.overtimeProductiveSeconds},
        {"overtime_neutral_seconds", summary.overtimeNeutralSeconds},
        {"overtime_idle_seconds", summary.overtimeIdleSeconds},
        {"tolerance_enabled", summary.tolerance.enabled},
        {"applied_tolerance_seconds", summary.tolerance.appliedSeconds},
        {"apply_to_history", summary.tolerance.applyToHistory},
        {"setting_source", summary.tolerance.settingSource},
        {"settings_revision", summary.tolerance.settingsRevision},
        {"algorithm_version", summary.algorithmVersion},
    });
}

QList<TempiDailySummary> TempiMonthHistorySummaryCodec::fromBuckets(const QList<TempiFiveMinuteBucket>& buckets) {
    QList<TempiDailySummary> summaries;
    QHash<MemberDay, qsizetype> positions;
    // The buckets of one member's day mostly follow one another, and share their context: those are summed without
    // looking their day up again.
    const TempiBucketContext* lastContext = nullptr;
    QDate lastDay;
    qsizetype position = 0;
    for (const TempiFiveMinuteBucket& bucket : buckets) {
        const QDate day = bucket.day();
        if (&*bucket.context != lastContext || day != lastDay) {
            lastContext = &*bucket.context;
            lastDay = day;
            const MemberDay key(day, bucket.userUid());
            position = positions.value(key, summaries.size());
            if (position == summaries.size()) {
                positions.insert(key, position);
                summaries.append({.userUid = bucket.userUid(),
                                  .day = day,
                                  .tolerance = bucket.tolerance(),
                                  .algorithmVersion = bucket.algorithmVersion()});
            }
        }
        add(summaries[position], bucket);
    }
    for (TempiDailySummary& summary : summaries) deriveFromSums(summary);
    return summaries;
}

TempiDailySummary TempiMonthHistorySummaryCodec::withPlanningObservation(const TempiDailySummary& summary,
                                                                         const TempiDailySummary& observation) {
    // The figures as the stored form keeps them: a recorded figure that is not known is the effective one, and the
    // percentages and the time at work follow from the effective figures.
    TempiDailySummary merged = summary;
    merged.rawTrackedSeconds = summary.rawTrackedSeconds.value_or(summary.trackedSeconds);
    merged.rawPresenceSeconds = summary.rawPresenceSeconds.value_or(summary.timeAtWorkSeconds);
    merged.rawActiveSeconds = summary.rawActiveSeconds.value_or(summary.activeSeconds);
    merged.rawProductiveSeconds = summary.rawProductiveSeconds.value_or(summary.productiveSeconds);
    merged.rawNeutralSeconds = summary.rawNeutralSeconds.value_or(summary.neutralSeconds);
    merged.rawUnproductiveSeconds = summary.rawUnproductiveSeconds.value_or(summary.unproductiveSeconds);
    merged.rawInactiveSeconds = summary.rawInactiveSeconds.value_or(summary.idleSeconds);
    merged.rawDisconnectedSeconds = summary.rawDisconnectedSeconds.value_or(summary.offlineSeconds);
    merged.rawPrivateSeconds = summary.rawPrivateSeconds.value_or(summary.privateSeconds);
    merged.rawAbsentSeconds = summary.rawAbsentSeconds.value_or(0);
    merged.privateSeconds = *merged.rawPrivateSeconds;
    merged.offlineSeconds = *merged.rawDisconnectedSeconds;
    merged.timeAtWorkSeconds = summary.trackedSeconds;
    merged.productivityPct = tempiTrackedProductivityPercent(summary.productiveSeconds, summary.trackedSeconds);
    merged.effectivenessPct = effectivenessOf(summary);

    merged.arrivalTime = observation.arrivalTime;
    merged.leftTime = observation.leftTime;
    merged.lateMinutes = observation.lateMinutes;
    merged.leftEarlyMinutes = observation.leftEarlyMinutes;
    merged.absent = observation.absent;
    merged.shiftName = observation.shiftName;
    merged.callSlotLabel = observation.callSlotLabel;
    merged.scheduledRequiredSeconds = observation.scheduledRequiredSeconds;
    merged.scheduledStart = observation.scheduledStart;
    return merged;
}

QList<TempiDailySummary> tempiOrderedHistorySummaries(const QList<TempiDailySummary>& summaries) {
    QList<TempiDailySummary> ordered;
    const SummaryRefs last = lastOfEachMemberDay({&summaries});
    ordered.reserve(last.size());
    for (const TempiDailySummary* summary : last) ordered.append(*summary);
    return ordered;
}

QList<TempiDailySummary> tempiMergeStableHistorySummaries(const TempiHistorySummarySources& sources) {
    const SummaryRefs known = lastOfEachMemberDay({&sources.stable, &sources.fresh});
    const SummaryRefs observed = lastOfEachMemberDay({&sources.observations});
    QSet<QDate> teamDays;
    for (const TempiDailySummary* summary : known)
        if (summary->userUid == kTempiTeamUserUid) teamDays.insert(summary->day);

    // Both are in the same order: they are walked together.
    QList<TempiDailySummary> merged;
    merged.reserve(known.size() + observed.size());
    auto nextKnown = known.begin();
    auto nextObserved = observed.begin();
    while (nextKnown != known.end() || nextObserved != observed.end()) {
        if (nextObserved == observed.end() || (nextKnown != known.end() && before(**nextKnown, **nextObserved))) {
            merged.append(**nextKnown++);
        } else if (nextKnown == known.end() || before(**nextObserved, **nextKnown)) {
            if (!teamDays.contains((*nextObserved)->day)) merged.append(**nextObserved);
            ++nextObserved;
        } else {
            merged.append(TempiMonthHistorySummaryCodec::withPlanningObservation(**nextKnown++, **nextObserved++));
        }
    }
    return merged;
}

} // namespace tempi
