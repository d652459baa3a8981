// The day keys that a cache holds, by the day that closes each of them.
#pragma once

#include <QSet>
#include <QString>

#include <unordered_map>

namespace tempi {

/// A day key closes on its day and the format of its record ("2025-03-05|v1", after its last but one '|'). An
/// eviction of a few days looks their keys up here rather than going through every key of a calendar.
class TempiDayKeyIndex {
public:
    void add(const QString& key);
    void remove(const QString& key);
    /// The keys that close on `ending`, which is a day and a format.
    QStringList keysEndingWith(QStringView ending) const;
    QStringList keys() const;
    /// What it held is freed in the thread pool, as a calendar's keys are tens of thousands.
    void clear();

private:
    struct ViewHash {
        size_t operator()(QStringView text) const { return qHash(text); }
    };
    struct Day {
        QString ending;
        QSet<QString> keys;
    };

    /// Each is found by a view of its own ending, so that adding a key makes no text.
    std::unordered_map<QStringView, Day, ViewHash> days_;
};

} // namespace tempi
