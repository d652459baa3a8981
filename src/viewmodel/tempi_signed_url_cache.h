// Signed storage addresses, reused while they have a good while left to live.
#pragma once

#include "core/clock.h"
#include "core/generation.h"
#include "core/text.h"

#include <QHash>

namespace tempi {

class TempiSignedUrlCache : public Shared {
public:
    using Signer = std::function<Future<OptionalText>(const QString& path)>;

    /// Callers that ask for one path at the same time share a request. Any failure gives none.
    Future<OptionalText> load(const QString& path, const Signer& create);
    /// Requests that are running still answer their callers, and store nothing.
    void clear();

private:
    struct Entry {
        Future<OptionalText> address;
        /// Set once the address is stored; none while it is being signed.
        std::optional<Instant> expiry;
    };

    Future<OptionalText> request(QString path, Signer create);

    QHash<QString, std::optional<Entry>> entries_;
    Generation generation_;
};

} // namespace tempi
