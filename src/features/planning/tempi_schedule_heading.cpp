/*
 * Paints what surrounds the rows of a week's table: the heading with its presence counts, weekdays
 * and dates, and the four rows of totals below. Both take their day columns from
 * tempiScheduleDayColumn, as do the regions of the totals, so figures and regions line up. In a
 * card they are drawn once into a picture that later paints copy, and a change of data shows only
 * through a newly made painting. The sticky header calls the heading's painter directly, at an
 * origin of its own.
 */
#include "features/planning/tempi_schedule_heading.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include "domain/schedule/tempi_planning_models.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "features/planning/tempi_planning_views.h"
#include "features/planning/tempi_schedule_row.h"
#include "ui/kit/icon.h"
#include "ui/kit/tempi_matrix_grid.h"

namespace tempi {
namespace {

constexpr double kCountDot = 7;
constexpr double kTotalIcon = 16;
constexpr int kTotalCellHeight = 30;
// A row takes 34: its band is painted 32 high, which leaves a gap of 2, and its day cells are 28
// high, starting 1 below the top.
constexpr int kTotalRowHeight = kTotalCellHeight + 4;

/// Paints once into a picture, which every later paint, at each step of a scroll, only copies.
std::function<void(QPainter&, const Canvas&)> cachedPainting(std::function<void(QPainter&)> draw) {
    // The picture is shared, so copies of the returned function draw from the same one. It is made
    // again only when the size in pixels or the scale changes: 700 by 40 at a scale of 1.5 needs
    // 1050 by 60. The content is not checked, so draw must depend on nothing that changes during
    // the painting's life.
    auto picture = std::make_shared<QPixmap>();
    return [draw = std::move(draw), picture](QPainter& painter, const Canvas& canvas) {
        const QSize pixels = (canvas.size * canvas.scale).toSize();
        if (picture->size() != pixels || picture->devicePixelRatio() != canvas.scale) {
            *picture = QPixmap(pixels);
            // Set before the painter opens on the picture, so that draw works in the canvas's own
            // units; the fill is needed because a new pixmap's content is undefined.
            picture->setDevicePixelRatio(canvas.scale);
            picture->fill(Qt::transparent);
            QPainter offscreen(picture.get());
            draw(offscreen);
        }
        painter.drawPixmap(QPointF(), *picture);
    };
}

/// How a counting row shows its kind of total, in the rows' order: day, night, total, rest.
struct TempiScheduleTotalKindUi {
    QString label;
    Icons icon;
    int code; // of the shift whose colour it takes; -1 for the accent
    int (*value)(const TempiScheduleDayTotal&);
};

// The painting and the regions both walk this table from top to bottom, and the height of the
// Painted counts four rows, so a kind added here needs that factor raised too. The third row adds
// days and nights without rests: 5 days, 2 nights and 3 rests give 7.
const TempiScheduleTotalKindUi kTotalKinds[] = {
    {u"Total jour"_s, Icons::wb_sunny, kTempiDayShift, [](const TempiScheduleDayTotal& t) { return t.dayCount; }},
    {u"Total nuit"_s, Icons::nightlight_round, kTempiNightShift,
     [](const TempiScheduleDayTotal& t) { return t.nightCount; }},
    {u"Total"_s, Icons::functions, -1, [](const TempiScheduleDayTotal& t) { return t.dayCount + t.nightCount; }},
    {u"Repos"_s, Icons::pause_circle_outline, kTempiRestShift,
     [](const TempiScheduleDayTotal& t) { return t.restCount; }},
};

View totalRows(const TempiScheduleWeekLook& look, const QList<TempiScheduleWeekRow>& rows,
               const TempiThemeColors& colors, int width) {
    const TempiScheduleRowMetrics metrics;
    const QList<TempiScheduleDayTotal> totals = tempiScheduleDayTotals(rows);
    const auto colorOf = [&](const TempiScheduleTotalKindUi& kind) {
        return kind.code < 0 ? colors.accent : tempiShiftColor(kind.code, colors.isDark());
    };
    const double width_ = width;
    const auto draw = [=, colors = colors](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        int top = 0;
        for (const TempiScheduleTotalKindUi& kind : kTotalKinds) {
            const QColor color = colorOf(kind);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(colors.text, 0.03));
            painter.drawRoundedRect(QRectF(0, top, width_, kTotalRowHeight - 2), 6, 6);
            const QRectF icon(metrics.margin, top + (kTotalCellHeight - kTotalIcon) / 2 + 1, kTotalIcon, kTotalIcon);
            paintIcon(painter, kind.icon, icon, color);
            // The label starts at 8 + 16 + 8 = 32 and ends where the agent column does: with a
            // column of 164 it is 140 wide and stops at 172, which is the margin plus the column.
            tempiPaintCutText(painter,
                              QRectF(icon.right() + 8, top, look.sizes.agentWidth - kTotalIcon - 8, kTotalCellHeight),
                              kind.label, tempiScheduleFont(12, 900), color);
            for (int day = 0; day < 7; ++day) {
                const QRectF cell = tempiScheduleDayColumn(look.sizes, day, top + 1, kTotalCellHeight - 2);
                painter.setPen(QPen(withAlpha(color, 0.45), 1));
                painter.setBrush(withAlpha(color, 0.09));
                painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
                tempiPaintCutText(painter, cell, QString::number(kind.value(totals[day])), tempiScheduleFont(12, 900),
                                  color, Qt::AlignCenter);
            }
            top += kTotalRowHeight;
        }
    };
    const auto regions = [=](QSizeF) {
        QList<HitRegion> regions;
        int top = 0;
        for (const TempiScheduleTotalKindUi& kind : kTotalKinds) {
            // Follows the same steps of row and day as the painting, with an area 1 taller than
            // the drawn cell at either end.
            for (int day = 0; day < 7; ++day)
                regions.append(
                    {.name = u"tempi-planning-total"_s,
                     .area = tempiScheduleDayColumn(look.sizes, day, top, kTotalCellHeight),
                     .label =
                         u"%1 %2 : %3"_s.arg(kind.label, tempiWeekdayLabel(day + 1)).arg(kind.value(totals[day]))});
            top += kTotalRowHeight;
        }
        return regions;
    };
    return Painted{.name = u"tempi-planning-totals"_s,
                   .width = width,
                   .height = kTotalRowHeight * 4,
                   .paint = cachedPainting(draw),
                   .regions = regions};
}

/// The week's rows whose agent is online, and the others; never fewer than none offline.
std::pair<int, int> presenceCounts(const TempiScheduleWeekLook& look) {
    const QList<TempiScheduleWeekRow>& rows = look.matrix->weekRows(look.week);
    int online = 0;
    // Walks the rows rather than the online set, so an agent who is online but has no row this
    // week is not counted.
    for (const TempiScheduleWeekRow& row : rows) online += look.online.contains(row.agentProfileId);
    return {online, std::max(0, int(rows.size()) - online)};
}

/// What the heading's counts say, and where they stand.
QList<HitRegion> presenceRegions(const TempiScheduleWeekLook& look) {
    const TempiScheduleRowMetrics metrics;
    const auto [online, offline] = presenceCounts(look);
    const QString on = u"%1 agents en ligne"_s.arg(online);
    const QString off = u"%1 agents hors ligne"_s.arg(offline);
    // The two counts share the column in equal halves, not in the exact place of their dots. A
    // column of 164 gives an area from 8 to 164, split at 86; one narrower than the margin gives
    // an empty area instead of a negative width.
    const QRectF area(metrics.margin, 0, std::max(0.0, look.sizes.agentWidth - metrics.margin), metrics.headingHeight);
    const QRectF half(area.left() + area.width() / 2, 0, area.width() / 2, area.height());
    return {{.name = u"tempi-planning-online-count"_s,
             .area = area.adjusted(0, 0, -area.width() / 2, 0),
             .label = on,
             .tooltip = [on] { return on; }},
            {.name = u"tempi-planning-offline-count"_s, .area = half, .label = off, .tooltip = [off] { return off; }}};
}

} // namespace

std::function<void(QPainter&, const Canvas&)> tempiScheduleHeadingPainting(TempiScheduleWeekLook look,
                                                                           TempiThemeColors colors) {
    // The look moves into the painting, and the counts and dates are drawn from it once. A change
    // of presence therefore needs a new painting, which the card asks for at each build.
    return cachedPainting(
        [look = std::move(look), colors](QPainter& painter) { tempiPaintScheduleHeading(painter, look, colors, {}); });
}

View tempiScheduleTotalRows(const TempiScheduleWeekLook& look, const QList<TempiScheduleWeekRow>& rows,
                            const TempiThemeColors& colors, int width) {
    return totalRows(look, rows, colors, width);
}

QList<HitRegion> tempiSchedulePresenceRegions(const TempiScheduleWeekLook& look) {
    return presenceRegions(look);
}

void tempiPaintScheduleHeading(QPainter& painter, const TempiScheduleWeekLook& look, const TempiThemeColors& colors,
                               QPointF origin) {
    const TempiScheduleRowMetrics metrics;
    const QList<TempiScheduleWeekRow>& rows = look.matrix->weekRows(look.week);
    const auto [online, offline] = presenceCounts(look);

    // Saved and restored around the shift to the origin, because the sticky header paints several
    // weeks with one painter.
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = metrics.headingHeight / 2.0;
    const QFont label = tempiScheduleFont(12, 700);
    tempiPaintCutText(painter, QRectF(metrics.margin, 0, 48, metrics.headingHeight), u"Agent"_s, label, colors.muted);
    // Moves right past what has been drawn. If "Agent" is 34 wide, the first dot stands at 8 + 34
    // + 10 = 52 and its number at 63; a number 13 wide puts the second dot at 52 + 7 + 4 + 13 + 10
    // = 86.
    double left = metrics.margin + QFontMetricsF(label).horizontalAdvance(u"Agent"_s) + 10;
    for (const auto& [count, isOnline] : {std::pair(online, true), std::pair(offline, false)}) {
        tempiPaintSchedulePresenceDot(painter, QPointF(left + kCountDot / 2, middle), kCountDot, isOnline, colors);
        const QString number = QString::number(count);
        tempiPaintCutText(painter, QRectF(left + kCountDot + 4, 0, 40, metrics.headingHeight), number,
                          tempiScheduleFont(11, 900), colors.text);
        left += kCountDot + 4 + tempiScheduleTextWidth(number, 11, 900) + 10;
    }
    for (int day = 0; day < 7; ++day) {
        const QRectF column = tempiScheduleDayColumn(look.sizes, day, 0, metrics.headingHeight);
        const auto date = tempiScheduleDateForWeekday(rows, day + 1);
        // A day without a date compares unequal to any today, so it is never accented.
        const bool today = date == look.today;
        // With a date, the column of 40 is split at 20: the weekday sits at the bottom of 3 to 20
        // and the date at the top of 20 to 37, so the two lines meet in the middle. Without one,
        // the weekday is centred in the full height.
        const QRectF upper = date ? column.adjusted(6, 3, -4, -column.height() / 2) : column.adjusted(6, 0, -4, 0);
        tempiPaintCutText(painter, upper, tempiWeekdayLabel(day + 1), tempiScheduleFont(12, 800),
                          today ? colors.accent : colors.text,
                          Qt::AlignLeft | (date ? Qt::AlignBottom : Qt::AlignVCenter));
        if (date)
            tempiPaintCutText(painter, column.adjusted(6, column.height() / 2, -4, -3), tempiShortDate(date),
                              tempiScheduleFont(11, 400), colors.muted, Qt::AlignLeft | Qt::AlignTop);
    }
    painter.restore();
}

} // namespace tempi
