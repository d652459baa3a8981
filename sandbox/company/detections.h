// The stretches in which a member's input fell suspiciously low. Like every figure, they derive from the segments.
#pragma once

#include "sandbox/company/company.h"

namespace tempi::sandbox {

enum class Severity : quint8 { suspicious, confirmed, severe };

/// "suspicious", "confirmed" or "severe".
QString nameOf(Severity severity);

struct Detection {
    Span span;
    Severity severity = Severity::suspicious;
    /// Keys and clicks per minute.
    int inputScore = 0;
};

/// The keys and clicks per minute that are usual for the member, and for the benchmark group.
int usualInputOf(const Member& member);
inline constexpr int kBenchmarkInput = 60;

/// Always within productive time.
QList<Detection> detectionsOf(const Member& member, const QList<Segment>& segments);

qint64 secondsOf(const QList<Detection>& detections);

} // namespace tempi::sandbox
