/*
 * Shows a month as six weeks of seven days, painted on one canvas under a header that steps from
 * month to month. Painting and hit regions walk the same 42 indexes, with the same first day and
 * the same cell geometry, so an index means the same day in both; a change to one has to be made
 * to the other. The picker holds no selection of its own: it reads the month, range and bounds
 * from its fields and reports taps through callbacks.
 */
#include "ui/kit/tempi_month_day_grid_picker.h"

#include <QPainter>

#include "ui/kit/buttons.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kDayHeight = 36;
// Enough for any month: 31 days that begin on a Sunday need 6 + 31 = 37 cells, more than five
// weeks hold. The fixed number also keeps the height the same from month to month.
constexpr int kWeeks = 6;

QString monthTitle(QDate month) {
    static const QStringList kNames =
        u"Janvier Février Mars Avril Mai Juin Juillet Août Septembre Octobre Novembre Décembre"_s.split(u' ');
    // Needs a valid date: an invalid one has month 0, which would index before the first name.
    return kNames.at(month.month() - 1) + u' ' + QString::number(month.year());
}

// The integer division comes first and gives the row. In a canvas 280 wide, index 16 is row 2,
// column 2, so its cell starts at 80, 72 and is 40 wide.
QRectF cellOf(int index, QSizeF size) {
    const double width = size.width() / 7;
    const int top = index / 7 * kDayHeight;
    return {index % 7 * width, double(top), width, kDayHeight};
}

View monthHeader(const TempiMonthDayGridPicker& picker) {
    const auto step = [&](int months, Icons icon, const QString& tooltip) {
        const QDate month = startOfMonth(picker.visibleMonth, months);
        // From a month outside the bounds, the way back to them stays open.
        const bool allowed = months < 0 ? month >= startOfMonth(picker.bounds.start) : month <= picker.bounds.end;
        return IconButton{.icon = icon,
                          .tooltip = tooltip,
                          .onTap = tapIf(allowed, [change = picker.onMonthChanged, month] { change(month); })};
    };
    return Row{.justify = Justify::spaceBetween,
               .children = {step(-1, Icons::chevron_left, u"Mois précédent"_s),
                            Text{.text = monthTitle(picker.visibleMonth), .style = TempiTextStyles::strong()},
                            step(1, Icons::chevron_right, u"Mois suivant"_s)}};
}

View weekdayHeader() {
    // Monday comes first, which has to agree with the day that `startOfWeek` returns.
    return Row{.children = each(u"Lun Mar Mer Jeu Ven Sam Dim"_s.split(u' '), [](const QString& day) {
                   return Expanded{.child = Muted{.text = day, .align = Qt::AlignHCenter, .maxLines = 1}};
               })};
}

void paintDays(QPainter& painter, const Canvas& canvas, const TempiMonthDayGridPicker& picker,
               const TempiThemeColors& colors) {
    painter.setFont(TempiTextStyles::strong().font());
    for (int i = 0; i < 7 * kWeeks; ++i) {
        // The grid begins with the week of `visibleMonth`, so that date must lie in the month's
        // first week for the whole month to show.
        const QDate day = startOfWeek(picker.visibleMonth).addDays(i);
        const bool enabled = picker.bounds.contains(day);
        const bool endPoint = day == picker.range.start || day == picker.range.end;
        // The inset leaves a gap of 4 between painted days; the hit regions use the full cells, so
        // the pointer meets no gap.
        const QRectF cell = cellOf(i, canvas.size).adjusted(2, 2, -2, -2);

        QColor ground = withAlpha(colors.text, enabled && i == canvas.hovered ? 0.08 : 0);
        // Replaces the hover wash inside the range: solid at its two ends, tinted between them.
        if (picker.range.contains(day)) ground = endPoint ? TempiThemeColors::solid() : colors.tint(colors.accent);
        // The focus ring does not depend on the bounds, so a day that cannot be chosen still shows
        // it.
        painter.setPen(i == canvas.focused ? QPen(colors.text, 2) : QPen(Qt::NoPen));
        painter.setBrush(ground);
        painter.drawRoundedRect(cell, kControlRadius, kControlRadius);

        // A day that cannot be chosen is dimmed as much as one of another month.
        const double strength = enabled && sameMonth(day, picker.visibleMonth) ? 1 : 0.48;
        painter.setPen(endPoint ? QColor(Qt::white) : withAlpha(colors.text, strength));
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
}

QList<HitRegion> dayRegions(QSizeF size, const TempiMonthDayGridPicker& picker) {
    QList<HitRegion> regions;
    for (int i = 0; i < 7 * kWeeks; ++i) {
        const QDate day = startOfWeek(picker.visibleMonth).addDays(i);
        // Days outside the bounds get a region too, without a tap. Leaving them out would shift
        // the places in the list away from the indexes that painting compares with the hovered and
        // focused ones.
        regions.append({.name = u"tempi-day-" + dateKey(day), .area = cellOf(i, size), .label = formatDate(day)});
        if (picker.bounds.contains(day))
            regions.last().gestures.onTap = [tap = picker.onDayTap, day](auto) { tap(day); };
    }
    return regions;
}

} // namespace

View TempiMonthDayGridPicker::build(Context context) const {
    const auto& colors = tempiColors(context);
    // Both functions keep a copy of the picker, as they may run after this build. The colours are
    // held by reference and have to outlive the view.
    const View days =
        Painted{.height = kWeeks * kDayHeight,
                .paint = [picker = *this, &colors](
                             QPainter& painter, const Canvas& canvas) { paintDays(painter, canvas, picker, colors); },
                .regions = [picker = *this](QSizeF size) { return dayRegions(size, picker); }};
    return Surface{.border = colors.border,
                   .radius = kCardRadius,
                   .padding = 8,
                   .child = Column{.gap = 4, .children = {monthHeader(*this), weekdayHeader(), days}}};
}

} // namespace tempi
