// A member's time as a row of segments, and the manual adjustments that are laid over it.
#pragma once

#include "sandbox/company/calendar.h"
#include "sandbox/company/people.h"
#include "sandbox/company/resources.h"

#include <QList>
#include <QString>

#include <optional>

namespace tempi::sandbox {

/// The first three are active time and match `Productivity`. All but the last are tracked time.
enum class TimeKind : quint8 { productive, neutral, unproductive, idle, privateTime, disconnected };

/// "productive", "neutral", "unproductive", "idle", "private" or "disconnected".
QString nameOf(TimeKind kind);
std::optional<TimeKind> timeKindNamed(const QString& name);

struct Segment {
    Span span;
    Epoch origin = 0;                   // where it began before any cut: its identity
    const Resource* resource = nullptr; // only for active time that a device recorded
    int adjustment = -1;                // for manual time, its index in the company's adjustments
    TimeKind kind = TimeKind::disconnected;
    Platform platform = Platform::windows;
    quint8 keysPerMinute = 0;
    quint8 clicksPerMinute = 0;
    quint8 movesPerMinute = 0;

    bool isActive() const { return kind <= TimeKind::unproductive; }
    bool isTracked() const { return kind != TimeKind::disconnected; }
    bool isManual() const { return adjustment >= 0; }

    /// Counted on the absolute clock, so that the pieces of a cut segment add up to the whole.
    qint64 count(int perMinute) const { return span.end * perMinute / kMinute - span.begin * perMinute / kMinute; }
};

struct Adjustment {
    QString id;
    QString userUid;
    Span span;
    std::optional<TimeKind> kind; // none erases what lies beneath
    Platform platform = Platform::windows;
    QString description;
    QString operationId; // of the batch that added it
};

/// A planned shift on a given day.
struct Shift {
    ShiftKind kind = ShiftKind::day;
    QString label;
    ShiftHours hours;
    Span span; // from its start to its end as the workspace's clocks read them

    /// What the planning says of it, whatever the clocks did meanwhile.
    int expectedSeconds() const { return hours.workMinutes() * kMinute; }
    /// The pause is planned from the middle of the shift.
    Span pause() const;
    /// The planned work that lies within `window`: the shift without its pause.
    qint64 plannedSecondsWithin(Span window) const;
};

/// The shift of those hours on that day of the zone. One that ends at or before its start ends on the next day.
Shift shiftOf(QDate day, const QString& zone, ShiftKind kind, const QString& label, const ShiftHours& hours);

/// What the member's devices record around that shift: the same for the same member and start.
QList<Segment> generateWorkday(const Member& member, const Shift& shift);

} // namespace tempi::sandbox
