// Time as the company counts it: whole seconds since 1970, and local days as spans of them.
#pragma once

#include "core/clock.h"

#include <QDate>
#include <QString>

#include <algorithm>

namespace tempi::sandbox {

using Epoch = qint64;

inline constexpr int kMinute = 60;
inline constexpr int kHour = 60 * kMinute;
inline constexpr int kDay = 24 * kHour;

/// From `begin` up to, not including, `end`.
struct Span {
    Epoch begin = 0;
    Epoch end = 0;

    qint64 seconds() const { return end - begin; }
    bool isEmpty() const { return end <= begin; }
    bool contains(Epoch time) const { return begin <= time && time < end; }
    Span cutTo(Span other) const { return {std::max(begin, other.begin), std::min(end, other.end)}; }
    bool overlaps(Span other) const { return begin < other.end && other.begin < end; }
    bool operator==(const Span&) const = default;
};

Epoch epochOf(Instant instant);
Instant instantOf(Epoch time);

/// `now()` cut to the minute: nothing is recorded beyond it.
Epoch presentMinute();

/// As the database writes an instant: "2024-03-05T07:00:00+00:00".
QString timestampOf(Epoch time);

bool isKnownZone(const QString& zone);
QDate dayOf(Epoch time, const QString& zone);
Span spanOf(QDate day, const QString& zone);
Span spanOf(QDate first, QDate last, const QString& zone);

/// When the clocks of the zone read that minute of that day. A minute that the clocks skip is read as
/// the one they show instead; of one that they show twice, the first.
Epoch epochAt(QDate day, int minute, const QString& zone);

} // namespace tempi::sandbox
