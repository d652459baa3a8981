/*
 * Draws the bar of a several-day period as one day of five-minute slots, with a line of totals
 * under it. The build takes the compact summary from the scope when there is one and the buckets
 * otherwise, and folds either into the same `FoldedPeriod`, kept in a memo keyed by both sources.
 * The strip then paints those slots and makes one hit region for each, both placed by the slot's
 * index. A denied scope ends the build before anything is folded.
 */
#include "features/timeline/tempi_canonical_period_productivity_bar.h"

#include <QPainter>

#include "core/memo.h"
#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/timeline/tempi_period_slots.h"
#include "features/compact_period/tempi_compact_period_scope.h"
#include "features/timeline/tempi_timeline_parts.h"
#include "ui/kit/tempi_time_colors.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

using Kind = TempiSelectableIntervalKind;
using Slots = QList<TempiPeriodHourSlot>;

constexpr int kStripHeight = 92;
constexpr double kBandHeight = 5;

QString dominantLabel(const TempiPeriodHourSlot& slot) {
    switch (slot.dominant()) {
    case Kind::productive: return u"Productif"_s;
    case Kind::neutral: return u"Neutre"_s;
    case Kind::disconnected: return u"Déconnecté"_s;
    case Kind::idle: return u"Idle"_s;
    case Kind::private_: return u"Privé/suspendu"_s;
    default: return u"Vide"_s;
    }
}

// Twelve slots make an hour, so the index gives both parts: slot 100 is hour 100 / 12 = 8 and
// minute 100 % 12 * 5 = 20.
QString startOf(const TempiPeriodHourSlot& slot) {
    return padded(slot.index / 12) + u':' + padded(slot.index % 12 * 5);
}

// The five values go to a single `arg` call, which puts them in at once, so a percent sign inside
// one of them is not taken for a placeholder.
QString tooltipOf(const TempiPeriodHourSlot& slot) {
    return u"%1\nDominant: %2\nSuivi: %3\nActif: %4\nProductif: %5"_s.arg(
        startOf(slot), dominantLabel(slot), tempiFormatDuration(slot.trackedSeconds),
        tempiFormatDuration(slot.activeSeconds), tempiFormatDuration(slot.productiveSeconds));
}

// Paints from back to front: a faint tint, the productive column, then the band of the dominant
// kind over the column's foot. In a cell 80 high with a ratio of 0.5 the column is 40 high and the
// band hides its lowest 5.
void paintSlot(QPainter& painter, const Canvas& canvas, const TempiPeriodHourSlot& slot, QColor primary) {
    const QRectF cell = tempiBarCell(canvas, slot.index);
    if (slot.trackedSeconds > 0 || slot.activeSeconds > 0 || slot.disconnectedSeconds > 0)
        painter.fillRect(cell, withAlpha(primary, 0.14));
    painter.fillRect(tempiCellFoot(canvas, cell, slot.productivityRatio() * cell.height()),
                     TempiTimeColors::kProductive);
    if (slot.dominant() != Kind::empty)
        painter.fillRect(tempiCellFoot(canvas, cell, kBandHeight), tempiIntervalKindColor(slot.dominant()));
}

struct TempiPeriod24hStrip {
    QString name;
    Slots slots;

    View build(Context context) const {
        // The slots are copied into the closure, which can run after this strip is gone; the
        // colours are held by reference and must outlive it.
        const auto paint = [slots = slots, &colors = tempiColors(context)](QPainter& painter, const Canvas& canvas) {
            tempiPaintBar(painter, canvas, colors, [&] {
                for (const auto& slot : slots) paintSlot(painter, canvas, slot, colors.accent);
                if (canvas.marked) tempiPaintHighlight(painter, *canvas.marked, colors);
            });
        };
        const auto regions = [slots = slots](QSizeF size) {
            QList<HitRegion> cells;
            for (const auto& slot : slots)
                cells.append({.name = u"tempi-period-slot-" + QString::number(slot.index),
                              .area = tempiBarCellRegion(size, slot.index),
                              .label = startOf(slot) + u", " + dominantLabel(slot),
                              .tooltip = [slot] { return tooltipOf(slot); }});
            return cells;
        };
        return Painted{.height = kStripHeight, .paint = paint, .regions = regions};
    }
};

struct FoldedPeriod {
    Slots slots;
    qint64 trackedSeconds = 0;
    qint64 productiveSeconds = 0;

    static FoldedPeriod fromSummary(const TempiCompactPeriodSummary& summary) {
        return {tempiCompactPeriodHourSlots(summary.slots), summary.totals.trackedSeconds,
                summary.totals.productiveSeconds};
    }

    // A summary brings its own totals, but here they are summed from the slots just built, so the
    // text and the strip rest on the same figures.
    static FoldedPeriod fromBuckets(const QList<TempiFiveMinuteBucket>& buckets) {
        const Slots slots = tempiBuildPeriodHourSlots(buckets);
        return {slots, sumOf(slots, &TempiPeriodHourSlot::trackedSeconds),
                sumOf(slots, &TempiPeriodHourSlot::productiveSeconds)};
    }

    QString totalsLine() const {
        return u"Total: %1 suivi - %2 productif - %3 productivité."_s.arg(
            tempiFormatDuration(trackedSeconds), tempiFormatDuration(productiveSeconds),
            tempiFormatPercent(tempiTrackedProductivityPercent(productiveSeconds, trackedSeconds)));
    }
};

class PeriodBarState : public StateOf<TempiCanonicalPeriodProductivityBar> {
    View build(Context context) override {
        const auto scope = TempiCompactPeriodScope::maybeOf(context);
        if (scope && scope->denied) return {};
        const auto summary = scope ? scope->summary : nullptr;
        // Binds by position, so the names have to follow the struct's fields in number and order.
        const auto& [buckets, range, loading, failed, onRetry] = inputs();
        // Without a summary `buckets` is dereferenced, so it must not be null even while loading
        // or after a failure.
        const FoldedPeriod& period = folded_.get({summary, buckets}, [&] {
            return summary ? FoldedPeriod::fromSummary(*summary) : FoldedPeriod::fromBuckets(*buckets);
        });

        // A summary outweighs the state of the buckets: with one, neither their loading nor their
        // failure shows. A provisional summary still marks the card as loading, though the strip
        // keeps its ready name.
        const bool waiting = loading && !summary;
        // Totals of buckets that could not be read would pass for a period without activity.
        const bool unreadable = failed && !summary;
        return TempiTimelineCard{
            .title = u"Barre Tempiro - " + tempiSelectedDatesLabel(range.start, range.end),
            .loading = waiting || (scope && scope->provisional),
            .alert = when(unreadable, TempiCanonicalLoadError{u"tempi-period-canonical-failed"_s, onRetry}),
            .bars =
                TempiPeriod24hStrip{
                    waiting ? u"tempi-period-canonical-validating"_s : u"tempi-period-canonical-ready"_s, period.slots},
            .notes = {when(!unreadable, Muted{.text = period.totalsLine()})}};
    }

    Memo<std::pair<std::shared_ptr<const TempiCompactPeriodSummary>, TempiBucketList>, FoldedPeriod> folded_;
};

} // namespace

std::shared_ptr<ViewState> TempiCanonicalPeriodProductivityBar::createState() {
    return std::make_shared<PeriodBarState>();
}

} // namespace tempi
