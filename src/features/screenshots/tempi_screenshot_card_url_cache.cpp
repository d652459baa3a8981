#include "features/screenshots/tempi_screenshot_card_url_cache.h"

namespace tempi {
namespace {

constexpr Duration kReusePeriod = 300s;

Future<OptionalText> addressOrNone(QString path, TempiSignedUrlLoader loader) {
    try {
        co_return nonEmpty(co_await loader(path));
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

} // namespace

Future<OptionalText> TempiScreenshotCardUrlCache::load(const QString& path, const TempiSignedUrlLoader& loader) {
    if (const auto held = requests_.find(path); held != requests_.end() && now() < held->second.expiry)
        return held->second.address;
    const CardUrlRequest request{now() + kReusePeriod, addressOrNone(path, loader)};
    requests_.insert_or_assign(path, request);
    return request.address;
}

void TempiScreenshotCardUrlCache::markFailed(const QString& path, const Future<OptionalText>& address) {
    if (const auto held = requests_.find(path); held != requests_.end() && held->second.address == address)
        held->second.pictureFailed = true;
}

void TempiScreenshotCardUrlCache::refreshMetadata() {
    std::erase_if(requests_, [](const auto& entry) { return entry.second.failed(); });
}

} // namespace tempi
