// The day keys that a cache holds, by the day that closes each of them.
#pragma once

#include "core/clock.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace tempi {

/// A day key closes on its day and the format of its record ("2025-03-05|v1", after its last but one '|'). An
/// eviction of a few days looks their keys up here rather than going through every key of a calendar. A cache
/// registers thousands of keys in one turn when a team is widened, so a key added is only noted, and filed under its
/// day in later turns, a thousand a turn, or at the next lookup; the index does not look for a key that it holds
/// already.
class TempiDayKeyIndex {
public:
    void add(const QString& key);
    /// The keys that close on `ending`, which is a day and a format.
    QStringList keysEndingWith(QStringView ending);
    /// Drops those of them that `matches` accepts, and gives them once each. Those kept are kept once each.
    QStringList takeWhere(QStringView ending, const std::function<bool(const QString& key)>& matches);
    /// What it held is freed in the thread pool, as a calendar's keys are tens of thousands.
    void clear();

private:
    void fileAdded(qsizetype most = -1);

    /// Of the day alone, which tells endings apart well enough for a few dozen of them, and costs a tenth of a hash of
    /// the whole.
    struct DayHash {
        size_t operator()(QStringView ending) const {
            size_t hash = 0;
            for (const QChar letter : ending.first(std::min<qsizetype>(ending.size(), 10)))
                hash = hash * 31 + letter.unicode();
            return hash;
        }
    };
    struct Day {
        QString ending;
        QStringList keys;
    };

    /// Each is found by a view of its own ending.
    std::unordered_map<QStringView, Day, DayHash> days_;
    QStringList added_;
    Timer filing_;
};

} // namespace tempi
