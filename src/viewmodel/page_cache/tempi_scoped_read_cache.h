// A few recent reads under text keys, fresh for 45 seconds, each loaded once however many ask for it.
#pragma once

#include "core/clock.h"
#include "core/generation.h"
#include "domain/activity/tempi_cache_freshness.h"

namespace tempi {

template <class T>
class TempiScopedReadCache : public Shared {
public:
    static constexpr int kCapacity = 32;

    std::optional<T> read(const QString& key) const {
        const auto held = std::ranges::find(stored_, key, &Stored::key);
        if (held == stored_.end() || now() - held->at >= kTempiLiveDayFreshness) return {};
        return held->value;
    }

    /// Even when forced, it joins a running load.
    Future<T> load(QString key, Task<T> loader, bool force = false) {
        if (const auto fresh = force ? std::nullopt : read(key)) co_return *fresh;
        if (const auto running = flights_.find(key); running != flights_.end())
            co_return co_await Future<T>(running->second);

        const auto turn = clearings_.current();
        const auto outcome = co_await settle(flights_.emplace(key, loader()).first->second);
        if (turn.isLatest()) {
            flights_.erase(key);
            if (outcome.ok()) store(key, outcome.value());
        }
        co_return outcome.value();
    }

    /// Running loads end for their callers, but are neither joined nor stored.
    void clear() {
        clearings_.invalidate();
        stored_.clear();
        flights_.clear();
    }

private:
    struct Stored {
        QString key;
        Instant at;
        T value;
    };

    void store(const QString& key, T value) {
        stored_.removeIf([&](const Stored& old) { return old.key == key; });
        stored_.append({key, now(), std::move(value)});
        if (stored_.size() > kCapacity) stored_.removeFirst();
    }

    QList<Stored> stored_;
    std::map<QString, Future<T>> flights_;
    Generation clearings_;
};

} // namespace tempi
