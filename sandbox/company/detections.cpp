/*
 * Flags low input in long productive segments by chance, with rolls that depend only on the member
 * and the segment's origin, so that the other segments in the list do not change them.
 */
#include "sandbox/company/detections.h"

#include <array>

#include "core/literals.h"
#include "core/numbers.h"
#include "sandbox/company/dice.h"

namespace tempi::sandbox {
namespace {

constexpr int kShortestDetection = 5 * kMinute;
// Diligent members are never flagged; the others the more often, the more they idle.
constexpr double kBlamelessIdleness = 0.07;
constexpr double kChancePerIdleness = 0.4;

} // namespace

QString nameOf(Severity severity) {
    return std::array{u"suspicious"_s, u"confirmed"_s, u"severe"_s}[std::size_t(severity)];
}

int usualInputOf(const Member& member) {
    return Dice(member.seed).between(kBenchmarkInput - 15, kBenchmarkInput + 15);
}

QList<Detection> detectionsOf(const Member& member, const QList<Segment>& segments) {
    // An idleness of 0.17 gives a chance of 0.04 per segment; below 0.07 it is negative, which no
    // roll can fall under.
    const double chance = (member.habits.idleness - kBlamelessIdleness) * kChancePerIdleness;
    QList<Detection> detections;
    for (const Segment& segment : segments) {
        if (segment.kind != TimeKind::productive || segment.isManual() || segment.span.seconds() < kShortestDetection)
            continue;
        Dice dice(member.seed, quint64(segment.origin));
        if (!dice.chance(chance)) continue;
        // The lower of two rolls favours mild levels: 0 comes up in about five of nine cases, 2 in
        // one.
        const int level = std::min(dice.between(0, 2), dice.between(0, 2));
        // A usual input of 60 scores 36, 24 or 12 as the level rises.
        detections.append({segment.span, Severity(level), usualInputOf(member) * (3 - level) / 5});
    }
    return detections;
}

qint64 secondsOf(const QList<Detection>& detections) {
    return sumOf(detections, [](const Detection& detection) { return detection.span.seconds(); });
}

} // namespace tempi::sandbox
