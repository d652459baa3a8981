/*
 * Fetches pictures, decodes them through `inBackground` and keeps them in a cache limited by
 * bytes. `load` tries the cache, then joins a running load of the same key, and only then starts a
 * fetch, which stores its own result. `clear` ends a generation, after which older loads no longer
 * touch the cache or the map of flights.
 */
#include "ui/kit/image_cache.h"

#include <QBuffer>
#include <QImageReader>

#include "backend/http.h"
#include "core/workers.h"

namespace tempi {
namespace {

/// Two 8K screens side by side.
constexpr qint64 kMostPixels = 67'000'000;

// The bound is part of the key, since one address decoded at two sizes gives two pictures.
QString keyOf(const ImageSource& source) {
    return u"%1x%2|"_s.arg(source.bound.width()).arg(source.bound.height()) + source.url;
}

QImage decode(QByteArray bytes, QSize bound) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Checked before any pixels are decoded; the 64-bit product cannot overflow.
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMostPixels) throw FormatError(u"Unusable picture."_s);
    // With a bound of 1024 by 1024, a picture of 4000 by 3000 is read at 1024 by 768. A smaller
    // one is not enlarged.
    if (size.boundedTo(bound) != size) reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage image = reader.read();
    if (image.isNull()) throw FormatError(u"Unusable picture."_s);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace

QImage ImageCache::held(const ImageSource& source) {
    const QString key = keyOf(source);
    const QImage* image = images_.object(key);
    if (!image) return {};
    usedSinceSweep_.insert(key);
    return *image;
}

Future<QImage> ImageCache::load(const ImageSource& source) {
    if (const QImage image = held(source); !image.isNull()) return Future<QImage>::ready(image);
    const QString key = keyOf(source);
    if (const auto flight = flights_.find(key); flight != flights_.end()) return flight->second;

    const Future<QImage> flight = fetch(source);
    flights_.emplace(key, flight);
    // After a clear, a newer flight may stand under the same key, and an older one must not erase
    // it.
    flight.ignoreFailure().whenDone(whileAlive([this, key, turn = clearings_.current()] {
        if (turn.isLatest()) flights_.erase(key);
    }));
    return flight;
}

void ImageCache::clear() {
    clearings_.invalidate();
    images_.clear();
    usedSinceSweep_.clear();
    flights_.clear();
}

Future<QImage> ImageCache::fetch(ImageSource source) {
    // Taken before the first wait, so that a clear during the download or the decoding is noticed.
    const auto turn = clearings_.current();
    const HttpResponse response = co_await sendHttp({.url = Uri::parse(source.url)});
    if (!response.ok()) throw NetworkError(u"No picture: status %1."_s.arg(response.status));
    const QImage image = co_await inBackground([bytes = response.body, source] { return decode(bytes, source.bound); });
    if (turn.isLatest()) keep(keyOf(source), image);
    co_return image;
}

void ImageCache::keep(const QString& key, const QImage& image) {
    // QCache owns the copy, and deletes it at once if it alone exceeds the budget.
    images_.insert(key, new QImage(image), image.sizeInBytes());
    usedSinceSweep_.insert(key);
    if (!sweep_.isActive()) sweep_.startPeriodic(kSweepPeriod, [this] { dropUnused(); });
}

// Captures come under ever new addresses, so without this the cache would always end up full.
void ImageCache::dropUnused() {
    for (const QString& key : images_.keys())
        if (!usedSinceSweep_.contains(key)) images_.remove(key);
    usedSinceSweep_.clear();
}

} // namespace tempi
