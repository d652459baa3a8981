// The signing requests of one card, kept so that building it again neither signs nor downloads anything.
#pragma once

#include <map>

#include "core/clock.h"
#include "core/text.h"

namespace tempi {

using TempiSignedUrlLoader = std::function<Future<OptionalText>(const QString& storagePath)>;

class TempiScreenshotCardUrlCache {
public:
    /// The same future for five minutes, even a failed one. Any failure gives no address.
    Future<OptionalText> load(const QString& path, const TempiSignedUrlLoader& loader);

    /// The picture behind `address` could not be shown. Ignored once the path has a newer request.
    void markFailed(const QString& path, const Future<OptionalText>& address);

    /// Forgets the failed requests, which are then tried again.
    void refreshMetadata();
    void clear() { requests_.clear(); }

private:
    struct CardUrlRequest {
        Instant expiry;
        Future<OptionalText> address;
        bool pictureFailed = false;

        bool failed() const { return pictureFailed || (address.isDone() && !address.result()); }
    };

    std::map<QString, CardUrlRequest> requests_;
};

} // namespace tempi
