// What is counted from a member's segments. Every figure is a sum over them, so all of them agree.
#pragma once

#include "sandbox/company/company.h"

#include <array>
#include <optional>

namespace tempi::sandbox {

/// The calculation that every figure claims to come from.
inline constexpr auto kAlgorithmVersion = "r32a.fraudnet.v1";

inline constexpr int kBucketSeconds = 5 * kMinute;
inline constexpr int kBucketsPerDay = kDay / kBucketSeconds;

struct Totals {
    qint64 productive = 0;
    qint64 neutral = 0;
    qint64 unproductive = 0;
    qint64 idle = 0;
    qint64 privateTime = 0;
    qint64 disconnected = 0;
    qint64 keyboardEvents = 0;
    qint64 mouseClicks = 0;
    qint64 mouseMoves = 0;
    std::optional<Epoch> arrival;   // the first tracked second
    std::optional<Epoch> departure; // the end of the last

    qint64 active() const { return productive + neutral + unproductive; }
    qint64 present() const { return active() + idle; }
    qint64 tracked() const { return present() + privateTime; }

    void add(const Segment& segment);
    Totals& operator+=(const Totals& other);
    bool operator==(const Totals&) const = default;
};

Totals totalsOf(const QList<Segment>& segments);

/// `part` in percent of `whole`, to two decimals; 0 when there is no whole.
double percentOf(qint64 part, qint64 whole);

/// One step of a series: a five-minute bucket, an hour of input counts.
struct Slice {
    Span span;
    QList<Segment> segments; // cut to the span
};

/// The span cut into steps of that length, the empty ones included.
QList<Slice> slicesOf(const QList<Segment>& segments, Span span, int stepSeconds);

/// The time spent in one application, on one domain or on one page.
struct Usage {
    QString name;
    const Resource* resource = nullptr; // the one that took longest
    Totals totals;
    int segmentCount = 0;
};

/// Grouped by `&Resource::appName`, `&Resource::domain` or `&Resource::pageUrl`; the longest first.
QList<Usage> usageOf(const QList<Segment>& segments, QString Resource::* name);

/// How a member kept the shift that began on a day.
struct Attendance {
    std::optional<Shift> shift; // none on a rest day
    std::optional<Epoch> arrival;
    std::optional<Epoch> departure; // the last tracked second so far
    int lateMinutes = 0;
    int leftEarlyMinutes = 0; // 0 until the shift has ended
    bool absent = false;      // from an hour into the shift
    Totals overtime;          // what was tracked outside the shift
};

Attendance attendanceOf(const Company& company, const Member& member, QDate day);

/// When a device last reported. It is online while that is the present minute.
struct Sighting {
    Epoch lastSeen = 0;
    bool online = false;
    bool active = false; // online, and in an application right now
};

/// None when the device has not reported for a fortnight.
std::optional<Sighting> sightingOf(const Company& company, const Member& member, Platform platform);

/// A screenshot, taken every quarter of an hour while the member is in an application.
struct Capture {
    const Member* member = nullptr;
    Epoch time = 0;
    const Resource* resource = nullptr;
};

QList<Capture> capturesOf(const Member& member, const QList<Segment>& segments);

} // namespace tempi::sandbox
