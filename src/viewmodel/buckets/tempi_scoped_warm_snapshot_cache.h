// The last results of the most recently used requests, each good for one generation of the bucket cache.
#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace tempi {

template <class T>
class TempiScopedWarmSnapshotCache {
public:
    /// An entry of another generation, or that is no longer current, is dropped.
    std::optional<T> read(const QString& key, int generation) {
        const std::optional<Entry> entry = take(key);
        if (!entry || entry->generation != generation || (entry->isCurrent && !entry->isCurrent())) return std::nullopt;
        entries_.append(*entry);
        return entry->value;
    }

    /// `isCurrent` is asked now, and again at each read.
    void write(const QString& key, int generation, T value, std::function<bool()> isCurrent = {}) {
        if (isCurrent && !isCurrent()) return;
        take(key);
        // No older generation can be read again, and its values are large.
        entries_.removeIf([&](const Entry& entry) { return entry.generation < generation; });
        entries_.append({key, generation, std::move(isCurrent), std::move(value)});
        if (entries_.size() > kCapacity) entries_.removeFirst();
    }

private:
    static constexpr qsizetype kCapacity = 24;

    struct Entry {
        QString key;
        int generation = 0;
        std::function<bool()> isCurrent;
        T value;
    };

    std::optional<Entry> take(const QString& key) {
        const auto found = std::ranges::find(entries_, key, &Entry::key);
        if (found == entries_.end()) return std::nullopt;
        return entries_.takeAt(found - entries_.begin());
    }

    /// The least recently used first.
    QList<Entry> entries_;
};

} // namespace tempi
