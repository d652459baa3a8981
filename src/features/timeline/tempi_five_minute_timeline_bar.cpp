/*
 * Paints one day's five-minute buckets as cells and makes a hit region with a tooltip for each.
 * The constructor indexes the buckets by their place in the day, and both `paint` and `regions`
 * walk that index. Cells are filled directly, except for the middle ones in a 32-bit picture of
 * the bar: these are filled on one row that is then copied to the others. The feet of the cells
 * differ from row to row, so there they are painted after the copy.
 */
#include "features/timeline/tempi_five_minute_timeline_bar.h"

#include <QPainter>

#include <cstring>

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
    // A bucket of 300 seconds whose start is shown twice that day has room for 600. The floor of 1
    // keeps the plain capacity when the count comes back as zero.
    return bucket.capacitySeconds *
           std::max(1, tempiTimesShown(tempiBucketWallRange(bucket, timezone).start, timezone));
}

QString tooltip(const TempiFiveMinuteBucket& bucket, const QString& timezone) {
    // Read each time a tooltip is built, so a region made earlier follows a later change of the
    // setting. Masking replaces the application's name but drops the domain's line altogether.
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

// `cells_` points into the list that `buckets_` holds, so that list must stay alive and unchanged.
// The loop reads the member because the parameter has been moved from. A bucket with an index
// outside the day is left out, and of two with the same index the later one stays.
TempiFiveMinuteTimelineBar::TempiFiveMinuteTimelineBar(TempiBucketList buckets, QString timezone)
    : buckets_(std::move(buckets)), timezone_(std::move(timezone)) {
    for (const TempiFiveMinuteBucket& bucket : *buckets_)
        if (bucket.bucketIndex >= 0 && bucket.bucketIndex < kTempiBucketsPerDay)
            cells_.insert(bucket.bucketIndex, &bucket);
}

void TempiFiveMinuteTimelineBar::paint(QPainter& painter, const Canvas& canvas, TempiBarCells cells) const {
    using namespace TempiTimeColors;
    // Null when the painter draws on something other than an image; each cell is then filled at
    // its full height.
    auto* const picture = dynamic_cast<QImage*>(painter.device());
    // Only into a picture of the bar alone, whose rows are those of the canvas.
    const bool copiesRows = cells == TempiBarCells::betweenTheEnds && picture && picture->depth() == 32 &&
                            picture->size() == (canvas.size * canvas.scale).toSize() && picture->height() > 2;
    const int middle = copiesRows ? picture->height() / 2 : 0;
    std::optional<std::pair<int, int>> copied;
    for (const TempiFiveMinuteBucket* bucket : cells_) {
        QRectF cell = tempiBarCell(canvas, bucket->bucketIndex);
        // The two partial modes split the cells with none in both, so painting one after the other
        // does not lay a translucent tint twice.
        if (cells != TempiBarCells::all &&
            tempiLiesBetweenBarEnds(canvas, cell) != (cells == TempiBarCells::betweenTheEnds))
            continue;
        if (copiesRows) {
            const QRectF column = cell;
            // Exactly one row of pixels: at scale 2 in a picture 176 rows high, the middle row 88
            // becomes y = 44 with a height of 0.5.
            cell = QRectF(cell.left(), middle / canvas.scale, cell.width(), 1 / canvas.scale);
            const int left = int(std::round(column.left() * canvas.scale));
            const int right = int(std::round(column.right() * canvas.scale));
            copied = copied ? std::pair(std::min(copied->first, left), std::max(copied->second, right))
                            : std::pair(left, right);
        }
        if (bucket->hasPresence) painter.fillRect(cell, withAlpha(kPresence, 0.28));
        if (bucket->privateSeconds > 0) painter.fillRect(cell, withAlpha(kPrivate, 0.3));
        // The feet wait, since a copy of the middle row would spread them over the whole column.
        if (copiesRows) continue;
        paintFoot(painter, canvas, cell, *bucket);
    }
    if (!copiesRows || !copied) return;
    const qsizetype stride = picture->bytesPerLine();
    uchar* const bits = picture->bits();
    // One span from the leftmost to the rightmost cell is copied, columns without a bucket
    // included, so whatever was painted there before must also be the same on every row.
    const uchar* const source = bits + middle * stride + copied->first * 4;
    const size_t length = size_t(std::clamp(copied->second, 0, picture->width()) - copied->first) * 4;
    // The middle row is the source itself, and `memcpy` must not be given overlapping memory.
    for (int row = 0; row < picture->height(); ++row)
        if (row != middle) std::memcpy(bits + row * stride + copied->first * 4, source, length);
    for (const TempiFiveMinuteBucket* bucket : cells_)
        if (const QRectF cell = tempiBarCell(canvas, bucket->bucketIndex); tempiLiesBetweenBarEnds(canvas, cell))
            paintFoot(painter, canvas, cell, *bucket);
}

void TempiFiveMinuteTimelineBar::paintFoot(QPainter& painter, const Canvas& canvas, const QRectF& cell,
                                           const TempiFiveMinuteBucket& bucket) {
    using namespace TempiTimeColors;
    // The productive column goes over the neutral band: in a cell 88 high a ratio of 0.5 gives 44
    // and hides the band of 4, while 0.02 gives 1.76 and leaves its upper part in sight.
    if (bucket.neutralSeconds > 0)
        painter.fillRect(tempiCellFoot(canvas, cell, kBandHeight), withAlpha(kNeutralBand, 0.78));
    painter.fillRect(tempiCellFoot(canvas, cell, bucket.productivityRatio() * cell.height()), kProductive);
}

QList<HitRegion> TempiFiveMinuteTimelineBar::regions(QSizeF size) const {
    QList<HitRegion> regions;
    // The closure holds a bare pointer to the bucket, so it also takes `owner` to keep the list
    // alive for as long as the region is.
    for (const TempiFiveMinuteBucket* bucket : cells_)
        regions.append({.name = u"tempi-5min-bucket-" + QString::number(bucket->bucketIndex),
                        .area = tempiBarCellRegion(size, bucket->bucketIndex),
                        .label = hoursOf(*bucket, timezone_),
                        .tooltip = [owner = buckets_, bucket, zone = timezone_] { return tooltip(*bucket, zone); }});
    return regions;
}

} // namespace tempi
