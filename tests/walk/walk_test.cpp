// The random walk. In CI a few short walks; `scripts/walk` takes a long one. Every seed that once failed is
// replayed here, cut down to the steps that made it fail.
#include "walk/walk.h"

#include <iostream>

#include "support/core/test_world.h"

namespace tempi {
namespace {

/// Short enough for CI under the sanitizers, long enough to meet several actors and switch between them.
constexpr int kShortSteps = 400;
constexpr std::array<quint64, 2> kShortSeeds{1, 2};
/// A failure further on would take too long to cut down unasked.
constexpr int kLongestCut = 3000;
/// Steps that cutting a failure down may walk in all, some twenty minutes under the sanitizers.
constexpr int kCuttingSteps = 40'000;

std::optional<qint64> number(const char* variable) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(variable).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

/// "24000-24089,24200" as the steps that it names, for a walk taken over part of its steps.
std::optional<QList<int>> stepsNamed(const QString& ranges) {
    if (ranges.trimmed().isEmpty()) return std::nullopt;
    QList<int> steps;
    for (const QString& range : ranges.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = range.split(u'-');
        const int from = ends.first().trimmed().toInt();
        const int to = ends.last().trimmed().toInt();
        for (int step = from; step <= to; ++step) steps.append(step);
    }
    return steps;
}

void walkAndReport(const WalkOptions& options) {
    const auto failure = takeWalk(options);
    if (!failure) return;
    // Said at once, since cutting it down takes a while.
    std::cerr << describe(options, *failure).toStdString() << std::flush;
    const qsizetype walked = options.only ? options.only->size() : failure->step + 1;
    const bool cut = walked <= kLongestCut || qEnvironmentVariableIsSet("TEMPIRO_WALK_CUT");
    const int attempts = int(std::clamp<qsizetype>(kCuttingSteps / std::max<qsizetype>(walked, 1), 8, 60));
    const QList<int> steps = cut ? cutDown(options, *failure, attempts) : QList<int>();
    ADD_FAILURE() << describe(options, *failure, steps).toStdString();
}

/// TEMPIRO_WALK_SEED and TEMPIRO_WALK_STEPS choose the walk, TEMPIRO_WALK_ONLY ("24000-24089,24200") the steps of it
/// that are taken and TEMPIRO_WALK_CLOCK how many seconds the clock runs before them; TEMPIRO_WALK_REPORT prints where
/// it is every so many steps.
TEST(Walk, HoldsAtEveryStep) {
    const auto seed = number("TEMPIRO_WALK_SEED");
    const int steps = int(number("TEMPIRO_WALK_STEPS").value_or(kShortSteps));
    const int reportEvery = int(number("TEMPIRO_WALK_REPORT").value_or(0));
    for (const quint64 each :
         seed ? QList<quint64>{quint64(*seed)} : QList<quint64>(kShortSeeds.begin(), kShortSeeds.end())) {
        SCOPED_TRACE(u"seed %1"_s.arg(each).toStdString());
        walkAndReport({.seed = each,
                       .steps = steps,
                       .only = stepsNamed(qEnvironmentVariable("TEMPIRO_WALK_ONLY")),
                       .reportEvery = reportEvery,
                       .startAfter = std::chrono::seconds(number("TEMPIRO_WALK_CLOCK").value_or(0))});
    }
}

} // namespace
} // namespace tempi
