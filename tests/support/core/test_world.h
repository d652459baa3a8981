// What every test starts with: no process-wide state, a virtual clock, workers that run in turn, a recorded log.
#pragma once

#include <ostream>

#include <QDate>
#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"

namespace tempi {

/// Wednesday 18 March 2026, 15:20 in Douala: the middle of a working day.
inline constexpr Instant kTestStart = std::chrono::sys_days{2026y / 3 / 18} + 14h + 20min;

/// Throws all process-wide state away and sets the stand-ins up anew, with the clock at `start`.
void resetWorld(Instant start = kTestStart);

/// Makes every later resetWorld() end with `setUp`, which installs the stand-ins of the layers above.
void onResetWorld(void (*setUp)());

/// Runs everything that can run without time passing.
void pump();

/// Lets `time` pass, firing the timers on the way in order.
void advance(Duration time);

/// Moves the clock from timer to timer until `condition` holds; false when it still does not after `limit`.
bool advanceUntil(const std::function<bool()>& condition, Duration limit = 10min);

/// Sets the date without firing any timer, as a user setting the computer's clock would.
void setNow(Instant instant);

/// The result of `future`, or its failure thrown. The clock moves as far as the future needs.
template <class T>
T wait(const Future<T>& future) {
    if (!advanceUntil([&] { return future.isDone(); })) throw std::logic_error("The future never ended.");
    return future.result();
}

/// The failure that `future` ends with; a success fails the test.
template <class T>
Failure failureOf(const Future<T>& future) {
    const auto settled = wait(settle(future));
    if (settled.ok()) throw std::logic_error("The future succeeded.");
    return settled.failure();
}

/// The lines logged since the test began. Set TEMPIRO_TEST_LOG to see them as they come.
QStringList logLines();
bool logged(const QString& fragment);

} // namespace tempi

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
