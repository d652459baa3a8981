/*
 * Finds the size at which a name fits a given width, and the cut text to paint at it, and keeps
 * each answer in a hash. The lookups begin with followFont(), which empties those hashes when the
 * names' font changes, and then read or add an entry. The font metrics behind the measures are
 * held process-wide, apart from the hashes of an instance.
 */
#include "features/planning/tempi_schedule_name_fits.h"

#include <QFontMetricsF>

#include "core/process_wide.h"
#include "ui/view/text.h"

namespace tempi {
namespace {

/// A roster of several thousand names, each at a few widths, stays well under this.
constexpr int kMostKept = 8192;

QFont fontAt(double size) {
    return TextStyle{.size = std::max(1, int(std::lround(size))), .weight = TempiScheduleNameFits::kWeight}.font();
}

/// The metrics of each size that a name may shrink to, made once for each font.
struct NameMetrics {
    QString fontKey;
    QHash<int, std::shared_ptr<const QFontMetricsF>> bySize;

    const QFontMetricsF& at(double size) {
        // Half sizes round up, so 13.5 measures with the 14 pixel metrics and 12.5 with those of
        // 13.
        const int pixels = std::max(1, int(std::lround(size)));
        auto& metrics = bySize[pixels];
        if (!metrics) metrics = std::make_shared<const QFontMetricsF>(fontAt(pixels));
        return *metrics;
    }
};

NameMetrics& nameMetrics() {
    return processWide<NameMetrics>();
}

QString fitKey(const QString& name, double width) {
    return QString::number(std::lround(width * 100)) + u'\x1f' + name;
}

} // namespace

void TempiScheduleNameFits::followFont() {
    // Compared as a font, as its key is a text put together at each call, and names are looked up by the hundred.
    const QFont font = fontAt(kLargestSize);
    if (font == font_) return;
    font_ = font;
    const QString key = font.key();
    fits_.clear();
    widths_.clear();
    largestWidths_.clear();
    measured_ = 0;
    // Another instance may already have reset the shared metrics for this font; comparing the key
    // keeps the sizes it has made.
    NameMetrics& metrics = nameMetrics();
    if (metrics.fontKey != key) metrics = {.fontKey = key};
}

double TempiScheduleNameFits::widthAt(const QString& name, double size) {
    return nameMetrics().at(size).horizontalAdvance(name);
}

TempiScheduleNameFit TempiScheduleNameFits::fit(const QString& name, double width) {
    followFont();
    const QString key = fitKey(name, width);
    if (const auto found = fits_.constFind(key); found != fits_.constEnd()) return *found;
    if (fits_.size() >= kMostKept) fits_.clear();
    ++measured_;
    TempiScheduleNameFit fit{.size = kLargestSize};
    double shown = largestWidth(name);
    // As a half step measures like the whole size above it, the loop ends on a whole size: 14, 13,
    // 12, 11 or 10.
    while (fit.size > kSmallestSize && shown > width) {
        fit.size -= kSizeStep;
        shown = widthAt(name, fit.size);
    }
    fit.overflows = shown > width;
    // The cut is made at size 14 in a room widened to match: 100 wide at size 10 gives 100 * 14 /
    // 10 = 140, which painting scales back to 100.
    fit.cut = fit.overflows || fit.size != kLargestSize
                  ? nameMetrics().at(kLargestSize).elidedText(name, Qt::ElideRight, width * kLargestSize / fit.size)
                  : name;
    return *fits_.insert(key, fit);
}

double TempiScheduleNameFits::smallestWidth(const QString& name) {
    followFont();
    if (const auto found = widths_.constFind(name); found != widths_.constEnd()) return *found;
    if (widths_.size() >= kMostKept) widths_.clear();
    return *widths_.insert(name, widthAt(name, kSmallestSize));
}

// Does not follow the font itself, so a caller has to do so first, as fit() does directly and
// measure() through smallestWidth().
double TempiScheduleNameFits::largestWidth(const QString& name) {
    if (const auto found = largestWidths_.constFind(name); found != largestWidths_.constEnd()) return *found;
    if (largestWidths_.size() >= kMostKept) largestWidths_.clear();
    return *largestWidths_.insert(name, widthAt(name, kLargestSize));
}

bool TempiScheduleNameFits::knows(const QString& name) {
    followFont();
    return widths_.contains(name) && largestWidths_.contains(name);
}

void TempiScheduleNameFits::measure(const QString& name) {
    smallestWidth(name);
    largestWidth(name);
}

void TempiScheduleNameFits::prepareSizes() {
    followFont();
    for (double size = kLargestSize; size >= kSmallestSize; size -= kSizeStep) widthAt(u"Ag"_s, size);
}

TempiScheduleNameFits& tempiScheduleNameFits() {
    return processWide<TempiScheduleNameFits>();
}

} // namespace tempi
