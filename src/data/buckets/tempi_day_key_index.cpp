#include "data/buckets/tempi_day_key_index.h"

#include "core/background_release.h"

#include <utility>

namespace tempi {
namespace {

QStringView endingOf(QStringView key) {
    const qsizetype last = key.lastIndexOf(u'|');
    const qsizetype before = last > 0 ? key.first(last).lastIndexOf(u'|') : -1;
    return key.sliced(before + 1);
}

} // namespace

void TempiDayKeyIndex::add(const QString& key) {
    const QStringView ending = endingOf(key);
    auto day = days_.find(ending);
    if (day == days_.end()) {
        Day fresh{ending.toString(), {}};
        // The map's key views the ending that its value owns, whose characters stay where they are as it moves.
        const QStringView own = fresh.ending;
        day = days_.emplace(own, std::move(fresh)).first;
    }
    day->second.keys.insert(key);
}

void TempiDayKeyIndex::remove(const QString& key) {
    const auto day = days_.find(endingOf(key));
    if (day != days_.end()) day->second.keys.remove(key);
}

QStringList TempiDayKeyIndex::keysEndingWith(QStringView ending) const {
    const auto day = days_.find(ending);
    return day == days_.end() ? QStringList() : day->second.keys.values();
}

QStringList TempiDayKeyIndex::keys() const {
    QStringList all;
    for (const auto& [ending, day] : days_) all.append(day.keys.values());
    return all;
}

void TempiDayKeyIndex::clear() {
    releaseInBackground(std::exchange(days_, {}));
}

} // namespace tempi
