/*
 * Draws the views in which a productivity tolerance is chosen, compared by month and listed by
 * interval. The selector splits a number of seconds into a half-minute part, set by the slider or
 * the coarse chips, and a fine part, set by the other chips; each change joins the two again,
 * clamps the sum and reports it through one callback. The selector shows the value it is given and
 * stores none itself, and the comparison panel reads its month and loading state from the
 * controller.
 */
#include "features/settings/tempi_tolerance_views.h"

#include <QPainter>

#include "core/numbers.h"
#include "domain/zones/tempi_timezones.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kCoarseStep = 30;
constexpr int kFineStep = 3;
// Half of this height is the inset at either end of the track: 14, enough for the halo of radius
// 13 around the thumb.
constexpr int kSliderHeight = 28;
constexpr int kSliderWidth = 320;
constexpr int kMetricWidth = 180;
constexpr int kListedEvents = 20;

const QStringList kMonths{u"janvier"_s, u"février"_s, u"mars"_s,      u"avril"_s,   u"mai"_s,      u"juin"_s,
                          u"juillet"_s, u"août"_s,    u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s};

QString format(int seconds) {
    return tempiFormatProductivityTolerance(seconds);
}

// The last value is included when a step falls on it: steps of 30 up to 90 give 0, 30, 60 and 90,
// but up to 100 they also end at 90. The step must be positive, or the loop would not end.
QList<int> stepsOf(int step, int last) {
    QList<int> steps;
    for (int value = 0; value <= last; value += step) steps.append(value);
    return steps;
}

/// The slider of the half minutes: a track, its filled part and a thumb; a stop for each half minute.
View coarseSlider(int coarse, bool enabled, const Callback<int>& onChanged, const TempiThemeColors& colors) {
    // The division drops a remainder, so the maximum has to be a multiple of 30 for the last stop
    // to reach it, and for the thumb, placed by seconds, to line up with the regions, placed by
    // stop.
    const int stops = kTempiMaxToleranceSeconds / kCoarseStep;
    const auto valueAt = [](double x, double width) {
        // A drag can leave the track, so the ratio is held between 0 and 1. A width of zero or
        // less gives the first stop instead of a division by zero.
        const double ratio = width > 0 ? std::clamp(x / width, 0.0, 1.0) : 0;
        return roundToInt(ratio * stops) * kCoarseStep;
    };
    const QColor fill = enabled ? colors.accent : colors.muted;
    const QColor track = colors.border;
    const QColor thumb = enabled ? TempiThemeColors::solid() : colors.muted;
    const auto paint = [=](QPainter& painter, const Canvas& canvas) {
        const double inset = kSliderHeight / 2.0;
        const double width = canvas.size.width() - 2 * inset;
        const double middle = canvas.size.height() / 2;
        // On a canvas 320 wide the track is 292, and half the maximum puts the thumb at 14 + 146 =
        // 160. The product with width comes first, so the division is not done on integers.
        const double at = inset + width * coarse / kTempiMaxToleranceSeconds;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(track);
        painter.drawRoundedRect(QRectF(inset, middle - 2, width, 4), 2, 2);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(inset, middle - 2, at - inset, 4), 2, 2);
        if (canvas.marked) {
            painter.setBrush(withAlpha(fill, 0.18));
            painter.drawEllipse(QPointF(at, middle), 13, 13);
        }
        painter.setBrush(thumb);
        painter.drawEllipse(QPointF(at, middle), 8, 8);
    };
    const auto regions = [=](QSizeF size) {
        const double inset = kSliderHeight / 2.0;
        const double width = size.width() - 2 * inset;
        // There is one more region than strips, each centred on its stop, so a tap goes to the
        // nearest one. With ten stops on a track of 292, a strip is 29.2 and the region of stop 2
        // runs from 57.8 to 87, around the thumb's place at 72.4.
        const double strip = width / stops;
        QList<HitRegion> list;
        for (int stop = 0; stop <= stops; ++stop) {
            const int value = stop * kCoarseStep;
            Gestures gestures;
            // A disabled slider still has its regions, with their labels and tooltips, but no
            // gestures.
            if (enabled && onChanged) {
                gestures.onTap = [onChanged, value](const Pointer&) { onChanged(value); };
                // A drag can run past the region it started in, so the value comes from the
                // pointer's position and not from the region. The inset is taken off first, since
                // valueAt() counts from the start of the track.
                gestures.onDrag = [onChanged, valueAt, inset, width](const Drag& drag) {
                    onChanged(valueAt(drag.to.local.x() - inset, width));
                };
            }
            list.append({.name = u"tempi-tolerance-slider-"_s + QString::number(value),
                         .area = QRectF(inset + (stop - 0.5) * strip, 0, strip, size.height()),
                         .label = format(value),
                         .tooltip = [value] { return format(value); },
                         .gestures = gestures});
        }
        return list;
    };
    return Box{.width = kSliderWidth,
               .child = Painted{.label = u"Tolérance par demi-minute"_s,
                                .height = kSliderHeight,
                                .paintKey = u"%1:%2:%3"_s.arg(coarse).arg(enabled).arg(colors.accent.name()),
                                .paint = paint,
                                .regions = regions}};
}

View metric(const QString& label, double value, const TempiThemeColors& colors) {
    return Box{.width = kMetricWidth,
               .child = TintedBox{
                   .color = colors.background,
                   .child = Column{.gap = 4,
                                   .children = {Muted{.text = label}, Text{.text = frenchFixed(value, 1) + u" %"_s,
                                                                           .style = TempiTextStyles::heading()}}}}};
}

QString intervalLabel(const TempiProductivityToleranceEvent& event, const QString& timezone) {
    const QString from = tempiToleranceDateTime(event.effectiveFrom, timezone);
    if (!event.effectiveTo) return u"Depuis "_s + from;
    return u"Du "_s + from + u" au "_s + tempiToleranceDateTime(*event.effectiveTo, timezone);
}

} // namespace

// Changes the half minutes and keeps the fine part: with 6 fine seconds, choosing 60 gives 66. At
// the maximum the fine part is dropped, as there is no room above it.
int tempiToleranceWithCoarse(int coarse, int current) {
    const int fine = coarse >= kTempiMaxToleranceSeconds ? 0 : tempiProductivityToleranceFineSeconds(current);
    return tempiClampProductivityToleranceSeconds(coarse + fine);
}

// Keeps the half minutes and replaces the fine part: a base of 90 with 12 gives 102. The last fine
// chip, 30, moves a base of 90 on to 120, within the bounds of the clamp.
int tempiToleranceWithFine(int fine, int current) {
    return tempiClampProductivityToleranceSeconds(tempiProductivityToleranceBaseSeconds(current) + fine);
}

QString tempiToleranceMonthLabel(QDate month) {
    // value() gives an empty string for an index outside the list, as for an invalid date, whose
    // month() is 0.
    return kMonths.value(month.month() - 1) + u' ' + QString::number(month.year());
}

QString tempiToleranceDateTime(Instant instant, const QString& timezone) {
    const WallClock clock = tempiNowForTimezone(timezone, instant);
    return padded(clock.day()) + u'/' + padded(clock.month()) + u'/' + QString::number(clock.year()) + u' ' +
           padded(clock.hour()) + u':' + padded(clock.minute());
}

View TempiToleranceDurationSelector::build(Context context) const {
    const auto& colors = tempiColors(context);
    // This local hides the member of the same name, so what follows, closures included, works from
    // the clamped value.
    const int value = tempiClampProductivityToleranceSeconds(this->value);
    const int coarse = tempiProductivityToleranceBaseSeconds(value);
    const int fine = tempiProductivityToleranceFineSeconds(value);
    const bool live = enabled && bool(onChanged);
    // Copies the callback into the closure, which can outlive this call. It is called without a
    // check, so each use below depends on live.
    const auto report = [onChanged = onChanged](int seconds) { onChanged(seconds); };

    Views coarseChips;
    for (int step : stepsOf(kCoarseStep, kTempiMaxToleranceSeconds))
        coarseChips.append(
            Chip{.name = name + u"-coarse-"_s + QString::number(step),
                 .label = format(step),
                 .selected = step == coarse,
                 .onTap = tapIf(live, [report, step, value] { report(tempiToleranceWithCoarse(step, value)); })});
    Views fineChips;
    for (int step : stepsOf(kFineStep, kCoarseStep)) {
        // At the maximum only the zero chip stays usable, since the others would add seconds
        // beyond it.
        const bool allowed = coarse < kTempiMaxToleranceSeconds || step == 0;
        fineChips.append(Chip{
            .name = name + u"-fine-"_s + QString::number(step),
            .label = step == 0 ? u"0 s"_s : format(step),
            .selected = step == fine,
            .onTap = tapIf(live && allowed, [report, step, value] { report(tempiToleranceWithFine(step, value)); })});
    }
    // An empty callback makes the slider leave out its gestures. A picked 120 with 6 fine seconds
    // is reported as 126, while the slider and the text beside it show 120.
    const Callback<int> slid =
        live ? Callback<int>([report, value](int picked) { report(tempiToleranceWithCoarse(picked, value)); })
             : Callback<int>();
    return Column{.name = name,
                  .gap = 10,
                  .children = {Wrap{.gap = 12,
                                    .align = Cross::center,
                                    .children = {coarseSlider(coarse, live, slid, colors),
                                                 Text{.text = format(coarse), .style = TempiTextStyles::strong()}}},
                               Wrap{.gap = 6, .lineGap = 6, .children = coarseChips},
                               Text{.text = u"Ajustement fin à la seconde"_s, .style = TempiTextStyles::strong()},
                               Muted{.text = u"Pas de 3 secondes. Valeur sélectionnée : "_s + format(value) + u"."_s},
                               Wrap{.gap = 6, .lineGap = 6, .children = fineChips}}};
}

View TempiToleranceComparisonPanel::build(Context context) const {
    const auto& colors = tempiColors(context);
    const TempiProductivityToleranceController& c = *controller;
    const bool still = c.saving() || c.comparisonLoading();
    const auto step = [controller = controller](bool forward) {
        (forward ? controller->nextMonth() : controller->previousMonth()).ignoreFailure();
    };
    const View header =
        Row{.gap = 8,
            .children = {IconButton{.name = u"tempi-tolerance-previous-month"_s,
                                    .icon = Icons::chevron_left,
                                    .tooltip = u"Mois précédent"_s,
                                    .onTap = tapIf(!still, [step] { step(false); })},
                         Expanded{.child = Text{.text = u"Comparaison "_s + tempiToleranceMonthLabel(c.selectedMonth()),
                                                .style = TempiTextStyles::title(),
                                                .align = Qt::AlignCenter}},
                         IconButton{.name = u"tempi-tolerance-next-month"_s,
                                    .icon = Icons::chevron_right,
                                    .tooltip = u"Mois suivant"_s,
                                    .onTap = tapIf(!still, [step] { step(true); })}}};
    View body;
    // Loading is tested before the figures, so figures already held are not shown as those of a
    // month still being read.
    if (c.comparisonLoading()) {
        body = Box{.height = 64, .align = Qt::AlignCenter, .child = Spinner{}};
    } else if (!comparison) {
        body = Muted{.text = u"Comparaison indisponible pour cette période."_s};
    } else {
        const TempiProductivityToleranceComparison& figures = *comparison;
        body =
            Column{.gap = 10,
                   .children = {
                       Wrap{.gap = 8,
                            .lineGap = 8,
                            .children = {metric(u"Réel brut"_s, figures.rawProductivityPct(), colors),
                                         metric(u"Globale seule"_s, figures.baselineProductivityPct(), colors),
                                         metric(u"Timeline enregistrée"_s, figures.recordedProductivityPct(), colors),
                                         metric(u"Valeur effective"_s, figures.effectiveProductivityPct(), colors)}},
                       Text{.text = u"Avantage productif lié aux intervalles futurs : "_s +
                                    format(int(figures.futureAdvantageSeconds)) + u" · "_s +
                                    QString::number(figures.memberCount) + u" membre(s)."_s},
                       when(!figures.futureAdjustmentsIncluded,
                            Text{.text = u"La valeur effective ignore actuellement la timeline. La colonne « Timeline "
                                         "enregistrée » permet de la comparer."_s,
                                 .style = TempiTextStyles::strong()})}};
    }
    return Surface{.name = u"tempi-tolerance-comparison"_s,
                   .border = colors.border,
                   .radius = kControlRadius,
                   .padding = 12,
                   .child = Column{.gap = 10, .children = {header, body}}};
}

View TempiToleranceHistoryList::build(Context) const {
    if (events.isEmpty())
        return Muted{.text = u"Aucun intervalle futur enregistré. La tolérance globale reste active."_s};
    Views rows;
    // Takes the first twenty in the order received, or fewer when there are fewer. Nothing is
    // sorted here, so the caller's order decides which are left out.
    for (const auto& event : events.mid(0, kListedEvents)) {
        // An interval that adds less than one second is shown as a stop, with no duration in its
        // title.
        const bool stopped = event.additionalSeconds < 1;
        // The branches have different types, and wrapping both in View gives the conditional a
        // single one. A pending event shows its state in place of its revision.
        const View trailing = event.isPending ? View(Pill{.label = u"Planifiée"_s, .tone = Tone::info})
                                              : View(Muted{.text = u"r"_s + QString::number(event.revision)});
        rows.append(ListRow{.title = stopped ? u"Supplément arrêté"_s : u"+"_s + format(event.additionalSeconds),
                            .subtitle = intervalLabel(event, timezone),
                            .icon = stopped ? Icons::stop : Icons::add,
                            .trailing = trailing});
    }
    return Column{.name = u"tempi-tolerance-history"_s,
                  .gap = 2,
                  .children =
                      Views{Text{.text = u"Historique persistant"_s, .style = TempiTextStyles::title()}} + rows};
}

} // namespace tempi
