// Five-minute buckets by day and by range, and their compact summary.

#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/periods.h"

#include <QDateTime>
#include <QTimeZone>

namespace tempi::sandbox {
namespace {

// In days, with 62 itself still allowed.
constexpr int kLongestCompactRange = 62;
// These two counts only size the reservation in rowOf; a wrong one costs memory or a reallocation
// but does not change the row.
constexpr int kEmptyRowMembers = 17;
constexpr int kFullRowMembers = 42;

/// A five-minute bucket of a day, under the index of its wall-clock start: the five minutes once, or twice in the hour
/// that the clocks repeat, where it is dated by the first.
struct Bucket {
    int index = 0;
    QList<Slice> passes;

    // Needs at least one pass, which bucketsOf provides for each bucket it makes.
    Span span() const { return passes.first().span; }
    // 300 seconds as a rule and 600 in the hour that the clocks repeat, so the seconds of both
    // passes fit.
    qint64 capacity() const { return passes.size() * kBucketSeconds; }
    QList<Segment> segments() const {
        QList<Segment> all;
        for (const Slice& pass : passes) all.append(pass.segments);
        return all;
    }
};

/// Each index comes once, as a day's rows may not repeat one. On the day that the clocks go forward the hour that
/// they skip has no buckets; on the day that they go back each bucket of the hour that they repeat sums both of its
/// passes, so that the buckets hold the whole day.
QList<Bucket> bucketsOf(const QList<Segment>& segments, Span day, const QString& zone) {
    const QList<Slice> slices = slicesOf(segments, day, kBucketSeconds);
    QList<Bucket> buckets;
    buckets.reserve(kBucketsPerDay);
    // On a day of normal length the position of a slice is its index, which spares the time zone
    // lookups.
    if (day.seconds() == kDay) {
        for (int index = 0; index < slices.size(); ++index) buckets.append({index, {slices[index]}});
        return buckets;
    }
    const QTimeZone local(zone.toUtf8());
    // Adds the offset in force at that very moment, so differences between two results are
    // differences on the clock face, not in elapsed time.
    const auto wallClockOf = [&](Epoch time) {
        return time + local.offsetFromUtc(QDateTime::fromSecsSinceEpoch(time, QTimeZone::utc()));
    };
    const Epoch midnight = wallClockOf(day.begin);
    for (const Slice& slice : slices) {
        // If the clocks jump from 02:00 to 03:00, the slice that starts at 03:00 is number 24 by
        // elapsed time but gets index 36, and 24 to 35 stay unused.
        const int index = int((wallClockOf(slice.span.begin) - midnight) / kBucketSeconds);
        // An index that does not exceed the last one belongs to a repeated hour. If 02:00 to 03:00
        // comes twice, index 35 is followed by 24 again, and the slice joins the bucket made in
        // the first pass, which find() therefore has to meet.
        if (buckets.isEmpty() || index > buckets.last().index)
            buckets.append({index, {slice}});
        else
            std::ranges::find(buckets, index, &Bucket::index)->passes.append(slice);
    }
    return buckets;
}

/// The pass from end to end, neighbours of one kind joined.
JsonArray intervalsOf(const Slice& bucket) {
    QList<std::pair<Epoch, QString>> ends;
    // Moves the last end if the kind is the same, adds a new one if time has passed, and otherwise
    // ignores the call, so touching segments leave no empty gap between them.
    const auto extend = [&](Epoch end, const QString& kind) {
        if (!ends.isEmpty() && ends.last().second == kind)
            ends.last().first = end;
        else if (end > (ends.isEmpty() ? bucket.span.begin : ends.last().first))
            ends.append({end, kind});
    };
    for (const Segment& segment : bucket.segments) {
        // Fills the gap before the segment. For 09:00 to 09:05 with productive time from 09:01 to
        // 09:03 the ends are 09:01 absent, 09:03 productive and 09:05 absent.
        extend(segment.span.begin, u"absent"_s);
        extend(segment.span.end, nameOf(segment.kind));
    }
    // Closes the slice; one without segments becomes a single absent interval.
    extend(bucket.span.end, u"absent"_s);

    JsonArray intervals;
    Epoch begin = bucket.span.begin;
    for (const auto& [end, kind] : std::as_const(ends)) {
        // The exchange returns this interval's start and leaves its end as the start of the next,
        // so the intervals join without gaps.
        intervals.append(JsonObject{{u"start"_s, timestampOf(std::exchange(begin, end))},
                                    {u"end"_s, timestampOf(end)},
                                    {u"classification"_s, kind}});
    }
    return intervals;
}

QString dominantKindOf(const Totals& totals) {
    // The order has to be that of TimeKind, because the position of the largest value is cast back
    // to it. On a tie the first one wins: 120 productive and 120 neutral seconds count as
    // productive.
    const std::array seconds{totals.productive, totals.neutral, totals.unproductive, totals.idle, totals.privateTime};
    return totals.tracked() == 0 ? nameOf(TimeKind::disconnected)
                                 : nameOf(TimeKind(std::ranges::max_element(seconds) - seconds.begin()));
}

// Looks for the longest single segment, not the largest sum: two of 100 seconds in one app lose to
// one of 120 in another. The list must not be empty, and the result is null when no segment has a
// resource.
const Resource* longestResourceOf(const QList<Segment>& segments) {
    const auto length = [](const Segment& segment) { return segment.resource ? segment.span.seconds() : 0; };
    return std::ranges::max_element(segments, {}, length)->resource;
}

/// Counters that are all zero are left out, as most of a day's buckets are empty.
Json rowOf(const JsonObject& identity, const Bucket& bucket) {
    const QList<Segment> segments = bucket.segments();
    // Members are gathered in a plain list and made an object at the end, so the groups added
    // below must not share a key.
    QList<JsonMember> row;
    row.reserve(segments.isEmpty() ? kEmptyRowMembers : kFullRowMembers);
    const auto add = [&](const JsonObject& members) {
        for (const JsonMember& member : members) row.append(member);
    };
    JsonArray intervals;
    // Each pass is listed by itself, so in a repeated hour the intervals of the second pass follow
    // those of the first.
    for (const Slice& pass : bucket.passes) intervals.append(intervalsOf(pass));
    add(identity);
    add({{u"bucket_index"_s, bucket.index},
         {u"bucket_start"_s, timestampOf(bucket.span().begin)},
         {u"bucket_end"_s, timestampOf(bucket.span().end)},
         {u"effective_intervals"_s, intervals}});
    // Returns before longestResourceOf, which cannot take an empty list. The whole capacity counts
    // as absent.
    if (segments.isEmpty()) {
        add({{u"classification"_s, u"absent"_s}, {u"raw_absent_seconds"_s, bucket.capacity()}});
        return JsonObject::ofDistinct(row);
    }
    const Totals totals = totalsOf(segments);
    add({{u"classification"_s, dominantKindOf(totals)}, {u"has_presence"_s, totals.present() > 0}});
    add(countersOf(totals));
    add(rawSecondsOf(totals, bucket.capacity()));
    if (const Resource* top = longestResourceOf(segments))
        add({{u"top_app_name"_s, top->appName}, {u"top_domain"_s, nonEmpty(top->domain)}});
    return JsonObject::ofDistinct(row);
}

/// What a bucket call is about.
struct Subject {
    // Resolves the member, zone and platform once for the procedures about a single person. A
    // missing platform means "all", which lets the procedure without that parameter share
    // dayBuckets.
    explicit Subject(const Call& call)
        : company(call.company()),
          member(call.memberOrUntrackedCaller("p_user_uid")),
          workspace(member ? company.workspaceOf(*member) : call.workspace()),
          zone(zoneOf(call)),
          platform(call["p_platform"].text(u"all"_s)),
          scope{{"workspace_id", workspace.id},
                {"user_uid", call["p_user_uid"]},
                {"timezone", call["p_timezone"]},
                {"platform", platform}} {
        // A member may belong to a workspace other than the one named in the call; answering then
        // would mix the two.
        if (!call["p_workspace_id"].isNull() && call.workspace().id != workspace.id) deny("member_access_denied");
    }

    /// Nothing for a caller who is not tracked.
    QList<Segment> activity(QDate day) const {
        return member ? activityOn(company, *member, spanOf(day, zone), platform) : QList<Segment>{};
    }
    int revision() const { return member ? company.revisionOf(*member) : 0; }

    JsonArray rows(QDate day, const QList<Segment>& segments) const {
        const JsonObject identity = JsonObject(scope).set("local_day", day).setAll(calculationOf(workspace));
        JsonArray rows;
        for (const Bucket& bucket : bucketsOf(segments, spanOf(day, zone), zone)) rows.append(rowOf(identity, bucket));
        return rows;
    }

    // The fields are initialized in this order whatever the constructor's list says, and workspace
    // needs member, while scope needs workspace and platform. The references also tie a Subject to
    // the lifetime of the call's company.
    const Company& company;
    const Member* member;
    const Workspace& workspace;
    QString zone;
    QString platform;
    JsonObject scope;
};

// Returns the day's buckets even when there was no activity, unlike rangeSnapshot, which leaves
// out the rows of empty days.
Json dayBuckets(Call& call) {
    const Subject subject(call);
    const QDate day = call["p_local_day"].asDate();
    return subject.rows(day, subject.activity(day));
}

Json rangeSnapshot(Call& call) {
    const Subject subject(call);
    const DateRange range = datesOf(call, "p_range_start", "p_range_end");
    const QDate today = dayOf(presentMinute(), subject.zone);
    JsonArray days;
    JsonArray rows;
    for (const QDate day : range.days()) {
        const QList<Segment> segments = subject.activity(day);
        // A day after today in the subject's zone is "future" before its activity is considered;
        // today already counts as complete.
        const char* state = day > today ? "future" : segments.isEmpty() ? "complete_empty" : "complete";
        days.append(JsonObject{{"local_day", day}, {"state", state}, {"algorithm_version", kAlgorithmVersion}});
        if (!segments.isEmpty()) rows.append(subject.rows(day, segments));
    }
    // Taken once, so that computed_at and as_of agree.
    const Instant asOf = now();
    return JsonObject{{"schema_version", "tempi.bucket-range-snapshot.v1"},
                      {"authorized", true},
                      {"scope", JsonObject(subject.scope).set("range_start", range.start).set("range_end", range.end)},
                      {"days", days},
                      {"rows", rows},
                      {"computed_at", asOf},
                      {"as_of", asOf},
                      {"source_revision", QString::number(subject.revision())},
                      {"pending_reason", nullptr}};
}

JsonObject compactTotalsOf(const Totals& totals) {
    return countersOf(totals)
        .set("arrival_at", timestampOrNull(totals.arrival))
        .set("departure_at", timestampOrNull(totals.departure));
}

JsonObject echoOf(const Call& call) {
    JsonObject scope;
    // Cuts the "p_" off each parameter name: p_range_start is echoed as range_start.
    for (const JsonMember& parameter : call.parameters().members()) scope.set(parameter.key.mid(2), parameter.value);
    return scope;
}

/// Every range is ready at once: the sandbox has nothing to compact.
Json compactSummary(Call& call) {
    const QList<const Member*> members = namedMembers(call);
    const QString zone = zoneOf(call);
    const DateRange asked = datesOf(call, "p_range_start", "p_range_end");
    // Checks the range as asked, before it is cut at today, so a long range is refused even if
    // most of it lies ahead.
    if (asked.dayCount() > kLongestCompactRange) refuse("22023", "invalid_period");
    // Days to come are left out: for the 1st to the 31st, asked on the 10th, ready_days is 10.
    const DateRange range{asked.start, std::min(asked.end, dayOf(presentMinute(), zone))};

    Totals totals;
    JsonArray days;
    // One entry per clock position, summed over the days and members, so that a slot shows the
    // same time of day across the range.
    std::array<Totals, kBucketsPerDay> bySlot;
    std::array<qint64, kBucketsPerDay> capacities{};
    for (const QDate day : range.days()) {
        QList<Segment> segments;
        for (const Member* member : members)
            segments.append(activityOn(call.company(), *member, spanOf(day, zone), call["p_platform"].asString()));
        // Taken from the day's whole segments, while the slots below sum the pieces cut at bucket
        // borders.
        const Totals ofDay = totalsOf(segments);
        totals += ofDay;
        days.append(compactTotalsOf(ofDay).set("local_day", day));
        for (const Bucket& bucket : bucketsOf(segments, spanOf(day, zone), zone)) {
            bySlot[size_t(bucket.index)] += totalsOf(bucket.segments());
            // Each member could have filled the bucket, so two members over seven ordinary days
            // give a slot 2 * 7 * 300 = 4200 seconds. A slot skipped by a clock change adds
            // nothing for that day.
            capacities[size_t(bucket.index)] += bucket.capacity() * members.size();
        }
    }
    JsonArray slotRows;
    for (size_t index = 0; index < bySlot.size(); ++index) {
        const Totals& slot = bySlot[index];
        // The size is read before the append and so equals the slot's index. The row is a bare
        // array whose meaning lies in its order, so a value must not be moved or inserted.
        slotRows.append(Json(JsonArray{slotRows.size(), slot.productive, slot.neutral, slot.unproductive, slot.idle,
                                       slot.privateTime, slot.disconnected, capacities[index]}));
    }
    return JsonObject{{"schema_version", "tempi.bucket-summary-range.v1"},
                      {"authorized", true},
                      {"scope", echoOf(call)},
                      {"ready_days", range.dayCount()},
                      {"more_compaction", false},
                      {"totals", compactTotalsOf(totals)},
                      {"days", days},
                      {"slots", slotRows},
                      {"as_of", now()}};
}

const Procedure kDay{"rpc_member_5min_buckets_r17p", "p_workspace_id? p_user_uid p_local_day p_timezone?", dayBuckets};
const Procedure kPlatformDay{"rpc_member_platform_5min_buckets_r21c",
                             "p_workspace_id p_user_uid p_local_day p_timezone p_platform", dayBuckets};
const Procedure kRange{"rpc_member_5min_range_snapshot_v1",
                       "p_workspace_id p_user_uid p_range_start p_range_end p_timezone p_platform", rangeSnapshot};
const Procedure kCompact{"rpc_bucket_summary_range_v1",
                         "p_workspace_id p_user_uids p_range_start p_range_end p_timezone p_platform", compactSummary};

} // namespace
} // namespace tempi::sandbox
