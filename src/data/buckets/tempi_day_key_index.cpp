/*
 * Groups cache keys by their closing day and format, so that an eviction goes through the keys of
 * its own days only. Added keys wait in a queue that a timer files in batches. Both lookups file
 * the whole queue first, so they see each key added before them. Filing keeps duplicates, which
 * are dropped when keys are taken.
 */
#include "data/buckets/tempi_day_key_index.h"

#include "core/background_release.h"

#include <QSet>

#include <utility>

namespace tempi {
namespace {

constexpr qsizetype kFiledATurn = 1000;
/// After the turn that added them, which is often a frame.
constexpr Duration kFilingDelay = 20ms;

/// After the last but one '|'.
QStringView endingOf(QStringView key) {
    // For "s|u|UTC|2025-03-05|v1" the scan stops behind the bar after UTC and gives
    // "2025-03-05|v1". A key with fewer than two bars is its own ending.
    qsizetype at = key.size();
    for (int bars = 0; at > 0; --at)
        if (key[at - 1] == u'|' && ++bars == 2) break;
    return key.sliced(at);
}

} // namespace

void TempiDayKeyIndex::add(const QString& key) {
    added_.append(key);
    // A timer already running is left alone, so a steady stream of keys cannot keep putting the
    // filing off.
    if (!filing_.isActive()) filing_.start(kFilingDelay, [this] { fileAdded(kFiledATurn); });
}

// A negative `most` files the whole queue, which also stops the timer.
void TempiDayKeyIndex::fileAdded(qsizetype most) {
    const qsizetype count = most < 0 ? added_.size() : std::min(most, added_.size());
    for (const QString& key : added_.first(count)) {
        const QStringView ending = endingOf(key);
        auto day = days_.find(ending);
        if (day == days_.end()) {
            Day fresh{ending.toString(), {}};
            // The map's key views the ending that its value owns, whose characters stay where they are as it moves.
            const QStringView own = fresh.ending;
            day = days_.emplace(own, std::move(fresh)).first;
        }
        day->second.keys.append(key);
    }
    // Removed only after the loop, which walks these very keys and holds views into them.
    added_.remove(0, count);
    if (added_.isEmpty())
        filing_.stop();
    else if (most >= 0)
        filing_.start(0ms, [this] { fileAdded(kFiledATurn); });
}

// A key added twice is listed twice here until takeWhere() has gone over its day.
QStringList TempiDayKeyIndex::keysEndingWith(QStringView ending) {
    fileAdded();
    const auto day = days_.find(ending);
    return day == days_.end() ? QStringList() : day->second.keys;
}

QStringList TempiDayKeyIndex::takeWhere(QStringView ending, const std::function<bool(const QString& key)>& matches) {
    fileAdded();
    const auto day = days_.find(ending);
    if (day == days_.end()) return {};
    QSet<QString> seen;
    QStringList kept;
    QStringList taken;
    for (const QString& key : std::as_const(day->second.keys)) {
        if (seen.contains(key)) continue;
        seen.insert(key);
        (matches(key) ? taken : kept).append(key);
    }
    day->second.keys = std::move(kept);
    return taken;
}

void TempiDayKeyIndex::clear() {
    // Stopped first, as there is nothing left to file once the queue is handed over.
    filing_.stop();
    releaseInBackground(std::exchange(days_, {}));
    releaseInBackground(std::exchange(added_, {}));
}

} // namespace tempi
