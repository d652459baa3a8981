#include "features/timeline/tempi_five_minute_timeline_bar.h"

#include <QPainter>

#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "domain/zones/tempi_timezones.h"
#include "features/timeline/tempi_timeline_parts.h"
#include "ui/kit/tempi_time_colors.h"

namespace tempi {
namespace {

constexpr QColor kNeutralBand{0xF5, 0x9E, 0x0B};
constexpr double kBandHeight = 4;

QString hoursOf(const TempiFiveMinuteBucket& bucket, const QString& timezone) {
    const auto [start, end] = tempiBucketWallRange(bucket, timezone);
    return tempiFormatTime(start) + u" - " + tempiFormatTime(end);
}

/// The window holds both passes of a repeated hour, on the day that the clocks go back.
int capacityOf(const TempiFiveMinuteBucket& bucket, const QString& timezone) {
    return bucket.capacitySeconds *
           std::max(1, tempiTimesShown(tempiBucketWallRange(bucket, timezone).start, timezone));
}

QString tooltip(const TempiFiveMinuteBucket& bucket, const QString& timezone) {
    const bool masked = tempiPrivacyMaskingEnabled().value();
    const int capacity = capacityOf(bucket, timezone);
    QStringList lines{
        hoursOf(bucket, timezone),
        u"Présence : %1s / %2s"_s.arg(bucket.presentSeconds).arg(capacity),
        u"Productivité comptée : %1s / %2s"_s.arg(bucket.productiveSeconds).arg(capacity),
        u"Neutre : %1s"_s.arg(bucket.neutralSeconds),
        u"Classification : " + bucket.details->classification,
        u"App : " +
            (masked ? u"Application masquée"_s : bucket.details->topAppName.value_or(u"Application non déterminée"_s)),
    };
    if (!masked && bucket.details->topDomain) lines.append(u"Domaine : " + *bucket.details->topDomain);
    lines.append(u"Clavier : %1 | Clics : %2 | Souris : %3"_s.arg(bucket.keyboardEventsTotal)
                     .arg(bucket.mouseClicksTotal)
                     .arg(bucket.mouseMovesTotal));
    return lines.join(u'\n');
}

} // namespace

TempiFiveMinuteTimelineBar::TempiFiveMinuteTimelineBar(TempiBucketList buckets, QString timezone)
    : buckets_(std::move(buckets)), timezone_(std::move(timezone)) {
    for (const TempiFiveMinuteBucket& bucket : *buckets_)
        if (bucket.bucketIndex >= 0 && bucket.bucketIndex < kTempiBucketsPerDay)
            cells_.insert(bucket.bucketIndex, &bucket);
}

void TempiFiveMinuteTimelineBar::paint(QPainter& painter, const Canvas& canvas) const {
    using namespace TempiTimeColors;
    for (const TempiFiveMinuteBucket* bucket : cells_) {
        const QRectF cell = tempiBarCell(canvas, bucket->bucketIndex);
        if (bucket->hasPresence) painter.fillRect(cell, withAlpha(kPresence, 0.28));
        if (bucket->privateSeconds > 0) painter.fillRect(cell, withAlpha(kPrivate, 0.3));
        if (bucket->neutralSeconds > 0)
            painter.fillRect(tempiCellFoot(canvas, cell, kBandHeight), withAlpha(kNeutralBand, 0.78));
        painter.fillRect(tempiCellFoot(canvas, cell, bucket->productivityRatio() * cell.height()), kProductive);
    }
}

QList<HitRegion> TempiFiveMinuteTimelineBar::regions(QSizeF size) const {
    QList<HitRegion> regions;
    for (const TempiFiveMinuteBucket* bucket : cells_)
        regions.append({.name = u"tempi-5min-bucket-" + QString::number(bucket->bucketIndex),
                        .area = tempiBarCellRegion(size, bucket->bucketIndex),
                        .label = hoursOf(*bucket, timezone_),
                        .tooltip = [owner = buckets_, bucket, zone = timezone_] { return tooltip(*bucket, zone); }});
    return regions;
}

} // namespace tempi
