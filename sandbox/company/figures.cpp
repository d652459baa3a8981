/*
 * Reduces a member's segments to sums of time and input, and derives series, rankings, attendance,
 * device sightings and screenshot times from segments. Totals::add is where a segment turns into
 * numbers; sums already made are merged with +=. Where a figure concerns part of a period, the
 * segments are cut to it first, so one that crosses a boundary counts on each side with its share.
 * Attendance and sightings also depend on the present minute.
 */
#include "sandbox/company/figures.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"

namespace tempi::sandbox {
namespace {

constexpr int kCaptureInterval = 15 * kMinute;
constexpr int kAbsentAfter = kHour;
constexpr int kDaysOfSightings = 14;

void widen(Totals& totals, Span span) {
    totals.arrival = std::min(totals.arrival.value_or(span.begin), span.begin);
    totals.departure = std::max(totals.departure.value_or(span.end), span.end);
}

Totals totalsWithin(const QList<Segment>& segments, Span span) {
    Totals totals;
    for (Segment segment : segments) {
        segment.span = segment.span.cutTo(span);
        // An empty remainder must not reach add(), where a tracked one would still move the
        // arrival or departure.
        if (!segment.span.isEmpty()) totals.add(segment);
    }
    return totals;
}

} // namespace

void Totals::add(const Segment& segment) {
    // Indexed by TimeKind, so the members must stand in the order of its enumerators.
    static constexpr qint64 Totals::* kSeconds[] = {&Totals::productive, &Totals::neutral,     &Totals::unproductive,
                                                    &Totals::idle,       &Totals::privateTime, &Totals::disconnected};
    this->*kSeconds[int(segment.kind)] += segment.span.seconds();
    keyboardEvents += segment.count(segment.keysPerMinute);
    mouseClicks += segment.count(segment.clicksPerMinute);
    mouseMoves += segment.count(segment.movesPerMinute);
    if (segment.isTracked()) widen(*this, segment.span);
}

Totals& Totals::operator+=(const Totals& other) {
    productive += other.productive;
    neutral += other.neutral;
    unproductive += other.unproductive;
    idle += other.idle;
    privateTime += other.privateTime;
    disconnected += other.disconnected;
    keyboardEvents += other.keyboardEvents;
    mouseClicks += other.mouseClicks;
    mouseMoves += other.mouseMoves;
    // widen() sets both ends together, so an arrival implies a departure.
    if (other.arrival) widen(*this, {*other.arrival, *other.departure});
    return *this;
}

Totals totalsOf(const QList<Segment>& segments) {
    Totals totals;
    for (const Segment& segment : segments) totals.add(segment);
    return totals;
}

double percentOf(qint64 part, qint64 whole) {
    // Rounds to hundredths of a percent: 1 of 3 gives 3333 and so 33.33.
    return whole > 0 ? std::round(10'000.0 * double(part) / double(whole)) / 100 : 0;
}

QList<Slice> slicesOf(const QList<Segment>& segments, Span span, int stepSeconds) {
    QList<Slice> slices;
    for (Epoch begin = span.begin; begin < span.end; begin += stepSeconds) {
        slices.append({.span = {begin, std::min(begin + stepSeconds, span.end)}});
    }
    for (const Segment& segment : segments) {
        // Shares a segment out over the steps it crosses. In a span from 0 to 900 with steps of
        // 300, one from 200 to 700 yields 200 to 300, 300 to 600 and 600 to 700; the rest then
        // begins at 900, past its end, and the loop stops.
        for (Span rest = segment.span.cutTo(span); !rest.isEmpty();) {
            Slice& slice = slices[(rest.begin - span.begin) / stepSeconds];
            slice.segments.emplace_back(segment).span = rest.cutTo(slice.span);
            rest.begin = slice.span.end;
        }
    }
    return slices;
}

QList<Usage> usageOf(const QList<Segment>& segments, QString Resource::* name) {
    const auto longestFirst = [](const Usage& usage) { return -usage.totals.active(); };
    const Resource* const first = resources().data();
    std::vector<Usage> byResource(resources().size());
    for (const Segment& segment : segments) {
        if (!segment.resource) continue;
        // The distance from the first resource is the index, so segments must point into the list
        // that resources() returns.
        Usage& usage = byResource[segment.resource - first];
        usage.resource = segment.resource;
        usage.totals.add(segment);
        ++usage.segmentCount;
    }

    QList<Usage> byName;
    // With the longest first, the resource that opens an entry is the one that took longest under
    // that name.
    for (const Usage& usage : sorted(byResource, longestFirst)) {
        if (!usage.resource || (usage.resource->*name).isEmpty()) continue;
        const auto known = std::ranges::find(byName, usage.resource->*name, &Usage::name);
        Usage& sum = known != byName.end() ? *known : byName.emplace_back(Usage{usage.resource->*name, usage.resource});
        sum.totals += usage.totals;
        sum.segmentCount += usage.segmentCount;
    }
    // Merging can change the order: of pages with 50, 40 and 30 seconds, the last two on one
    // domain, that domain leads with 70.
    return sorted(byName, longestFirst);
}

Attendance attendanceOf(const Company& company, const Member& member, QDate day) {
    const QList<Segment> segments = company.workday(member, day);
    const Totals totals = totalsOf(segments);
    Attendance attendance{
        .shift = company.shiftOn(member, day), .arrival = totals.arrival, .departure = totals.departure};
    if (!attendance.shift) {
        attendance.overtime = totals;
        return attendance;
    }
    const Span shift = attendance.shift->span;
    if (!totals.arrival) {
        // Nobody counts as absent for a day before the company's first or before being hired.
        attendance.absent =
            day >= std::max(company.firstDay(), member.hiredOn) && presentMinute() >= shift.begin + kAbsentAfter;
        return attendance;
    }
    attendance.lateMinutes = int(std::max<qint64>(0, *totals.arrival - shift.begin) / kMinute);
    if (presentMinute() >= shift.end) {
        attendance.leftEarlyMinutes = int(std::max<qint64>(0, shift.end - *totals.departure) / kMinute);
    }
    // A shift from 8:00 to 17:00, tracked from 7:30 to 17:20, gives 30 and 20 minutes. After a
    // late arrival the first span runs backwards, after an early departure the second, and cutting
    // to it must leave nothing.
    attendance.overtime = totalsWithin(segments, {*totals.arrival, shift.begin});
    attendance.overtime += totalsWithin(segments, {shift.end, *totals.departure});
    return attendance;
}

std::optional<Sighting> sightingOf(const Company& company, const Member& member, Platform platform) {
    const Epoch present = presentMinute();
    // Goes back one day at a time and stops at the first day with a match, so the latest sighting
    // wins.
    for (Epoch end = present; end > present - qint64(kDaysOfSightings) * kDay; end -= kDay) {
        const QList<Segment> segments = company.activity(member, {end - kDay, end});
        // The computer stays connected while its user is on the phone.
        const auto last = std::find_if(segments.rbegin(), segments.rend(), [&](const Segment& segment) {
            return segment.isTracked() && !segment.isManual() &&
                   (platform == Platform::windows || segment.platform == platform);
        });
        if (last == segments.rend()) continue;
        const bool online = last->span.end == present;
        // A member on the phone leaves the computer online but not active, since the last segment
        // is the phone's.
        return Sighting{last->span.end, online, online && last->isActive() && last->platform == platform};
    }
    return std::nullopt;
}

QList<Capture> capturesOf(const Member& member, const QList<Segment>& segments) {
    // Each member's timer has its own phase.
    const auto phase = qint64(member.seed % kCaptureInterval);
    QList<Capture> captures;
    for (const Segment& segment : segments) {
        if (!segment.resource) continue;
        // Rounds up to the next tick of the timer, a tick at the very start included: with a phase
        // of 100, a segment from 1000 is captured at 1000, one from 1001 at 1900.
        const Epoch first =
            (segment.span.begin - phase + kCaptureInterval - 1) / kCaptureInterval * kCaptureInterval + phase;
        for (Epoch time = first; time < segment.span.end; time += kCaptureInterval) {
            // Keeps the address of the caller's member, which must outlive the captures.
            captures.append({&member, time, segment.resource});
        }
    }
    return captures;
}

} // namespace tempi::sandbox
