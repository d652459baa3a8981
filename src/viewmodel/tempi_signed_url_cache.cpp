/*
 * Holds one future per trimmed path: callers that arrive while an address is being signed share
 * it, and later ones get the finished address until it expires. A signing that fails, gives no
 * text or outlasts the request limit takes its entry away.
 */
#include "viewmodel/tempi_signed_url_cache.h"

namespace tempi {
namespace {

/// Ten minutes short of the hour for which an address is signed.
constexpr Duration kLifetime = 3000s;
constexpr Duration kRequestLimit = 15s;

} // namespace

Future<OptionalText> TempiSignedUrlCache::load(const QString& path, const Signer& create) {
    const QString key = path.trimmed();
    if (key.isEmpty()) return Future<OptionalText>::ready();
    if (const auto entry = entries_.value(key); entry && (!entry->expiry || now() < *entry->expiry))
        return entry->address;
    const auto address = request(key, create);
    entries_.insert(key, Entry{address, std::nullopt});
    return address;
}

void TempiSignedUrlCache::clear() {
    generation_.invalidate();
    entries_.clear();
}

Future<OptionalText> TempiSignedUrlCache::request(QString path, Signer create) {
    const auto turn = generation_.current();
    const auto outcome = co_await settle(withTimeout(create(path), kRequestLimit));
    const OptionalText address = outcome.ok() ? outcome.value() : std::nullopt;
    // After a clear, an answer still on its way must neither remove nor date the entry of a newer
    // request for the same path.
    if (turn.isLatest()) {
        if (!nonEmpty(address))
            entries_.remove(path);
        else if (auto& entry = entries_[path])
            entry->expiry = now() + kLifetime;
    }
    co_return address;
}

} // namespace tempi
