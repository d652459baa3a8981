#include "features/planning/tempi_schedule_grid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "core/memo.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "domain/schedule/tempi_planning_models.h"
#include "domain/schedule/tempi_schedule_day_status.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "domain/schedule/tempi_schedule_edits.h"
#include "domain/schedule/tempi_schedule_patch.h"
#include "features/planning/tempi_planning_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/menu.h"

namespace tempi {
namespace {

constexpr double kLargestNameSize = 14;
constexpr double kSmallestNameSize = 10;
constexpr double kNameSizeStep = 0.5;
constexpr double kPresenceDot = 8;
constexpr double kCountDot = 7;
constexpr double kLiveDot = 7.5;
constexpr double kStatusIcon = 15;
constexpr double kModeMark = 16;
constexpr double kTotalIcon = 16;
constexpr int kTotalCellHeight = 30;
constexpr int kTotalRowHeight = kTotalCellHeight + 4;
constexpr QRgb kOnline = 0x00E676;
constexpr QRgb kComplete = 0x16A34A;
constexpr QRgb kPartial = 0xF97316;
constexpr QRgb kAbsent = 0xDC2626;
constexpr QRgb kActiveBorder = 0xD9265C;
constexpr double kActiveBorderWidth = 1.8;

struct Mode {
    double agentBase, smallestDay, largestDay, reserve;
};
constexpr Mode kTwoWeeks{148, 56, 110, 44};
constexpr Mode kOneWeek{164, 84, 280, 66};

/// The few fonts of the table and their metrics, made once: rows are painted again at every step of a scroll.
struct ScheduleFonts {
    struct Face {
        QFont font;
        QFontMetricsF metrics{font};
    };
    QHash<int, std::shared_ptr<const Face>> faces;
};

const ScheduleFonts::Face& faceOf(double size, int weight) {
    const int pixels = std::max(1, int(std::lround(size)));
    auto& faces = processWide<ScheduleFonts>().faces;
    auto& face = faces[pixels * 1000 + weight];
    if (!face) {
        QFont font = TextStyle{.size = pixels, .weight = weight}.font();
        face = std::make_shared<const ScheduleFonts::Face>(ScheduleFonts::Face{font, QFontMetricsF(font)});
    }
    return *face;
}

const QFont& fontOf(double size, int weight) {
    return faceOf(size, weight).font;
}

double textWidth(const QString& text, double size, int weight) {
    return faceOf(size, weight).metrics.horizontalAdvance(text);
}

QString elided(const QString& text, double size, int weight, double width) {
    return faceOf(size, weight).metrics.elidedText(text, Qt::ElideRight, width);
}

/// A text already cut to its room.
void paintCut(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area, int(align), text);
}

QColor presenceColor(bool online, const TempiThemeColors& colors) {
    return online ? QColor(kOnline) : colors.muted;
}

void paintDot(QPainter& painter, QPointF centre, double diameter, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

void paintText(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& color,
               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    paintCut(painter, area, QFontMetricsF(font).elidedText(text, Qt::ElideRight, area.width()), font, color, align);
}

QString shownName(const TempiScheduleAgent* agent) {
    const QString name = agent ? agent->displayLabel : QString();
    return tempiPrivatePerson(name.trimmed().isEmpty() ? u"Agent"_s : name.simplified());
}

/// The size, in steps of half a point, at which the name fits; the smallest when none does.
double fittedNameSize(const QString& name, double width) {
    double size = kLargestNameSize;
    while (size > kSmallestNameSize && textWidth(name, size, 800) > width) size -= kNameSizeStep;
    return size;
}

const TempiScheduleAgent* agentOf(const TempiTeamScheduleMatrix& matrix, const QString& profileId) {
    const auto found = std::ranges::find(matrix.agents, profileId, &TempiScheduleAgent::agentProfileId);
    return found == matrix.agents.end() ? nullptr : &*found;
}

QRectF dayColumn(const TempiScheduleTableSizes& sizes, const TempiScheduleRowMetrics& metrics, int index, double top,
                 double height) {
    const double left =
        metrics.margin + sizes.agentWidth + metrics.spacing + index * (sizes.dayWidth + metrics.spacing);
    return {left, top, sizes.dayWidth, height};
}

QColor statusColor(TempiScheduleDayStatusKind kind) {
    switch (kind) {
    case TempiScheduleDayStatusKind::complete: return QColor(kComplete);
    case TempiScheduleDayStatusKind::partial: return QColor(kPartial);
    default: return QColor(kAbsent);
    }
}

Icons statusIcon(TempiScheduleDayStatusKind kind) {
    switch (kind) {
    case TempiScheduleDayStatusKind::complete: return Icons::check_circle;
    case TempiScheduleDayStatusKind::partial: return Icons::trending_up;
    default: return Icons::cancel;
    }
}

bool isLive(TempiScheduleDayStatusKind kind) {
    return kind == TempiScheduleDayStatusKind::liveOnline || kind == TempiScheduleDayStatusKind::liveOffline;
}

QString cellTooltip(const TempiScheduleCell& cell, const std::optional<TempiScheduleDayStatus>& status,
                    bool editable = false) {
    QStringList lines{tempiWeekdayLabel(cell.weekday) + u" · "_s + cell.shiftLabel};
    if (cell.startTime && cell.endTime) lines.append(*cell.startTime + u" – "_s + *cell.endTime);
    if (status) lines.append(status->details);
    if (editable) lines.append(u"Cliquer pour changer"_s);
    return lines.join(u'\n');
}

/// Paints once into a picture of the row, which every later paint, at each step of a scroll, only copies.
std::function<void(QPainter&, const Canvas&)> cachedPainting(std::function<void(QPainter&)> draw) {
    auto picture = std::make_shared<QPixmap>();
    return [draw = std::move(draw), picture](QPainter& painter, const Canvas& canvas) {
        const QSize pixels = (canvas.size * canvas.scale).toSize();
        if (picture->size() != pixels || picture->devicePixelRatio() != canvas.scale) {
            *picture = QPixmap(pixels);
            picture->setDevicePixelRatio(canvas.scale);
            picture->fill(Qt::transparent);
            QPainter offscreen(picture.get());
            draw(offscreen);
        }
        painter.drawPixmap(QPointF(), *picture);
    };
}

/// All that one row paints and points at, worked out once per row build.
struct RowFace {
    const TempiScheduleAgent* agent = nullptr;
    QString name;
    bool online = false;
    TempiScheduleLinkMode mode = TempiScheduleLinkMode::custom;
    QList<std::optional<TempiScheduleDayStatus>> statuses;
};

QString savingIdOf(const QString& agentProfileId, const TempiScheduleCell& cell) {
    return QStringList{agentProfileId, QString::number(cell.weekNo), QString::number(cell.weekday)}.join(u'-');
}

/// What the cell menu may answer: an agent action, or the shift the day takes.
using CellChoice = std::variant<TempiScheduleAgentAction, int>;

void openCellMenu(Context opener, QPoint position, TempiScheduleCellActions actions, TempiScheduleCellKey key,
                  bool overtime) {
    const auto item = [](const QString& name, const QString& label, Icons icon, bool divider = false) {
        return MenuItem{.name = name, .label = label, .icon = icon, .dividerAbove = divider};
    };
    using Action = TempiScheduleAgentAction;
    QList<MenuEntry<CellChoice>> entries{
        {Action::editAgentHours, item(u"tempi-planning-cell-hours"_s, u"Horaires et pause agent"_s, Icons::schedule)},
        {kTempiDayShift, item(u"tempi-planning-cell-day"_s, u"Horaires de jour"_s, Icons::wb_sunny, true)},
        {kTempiNightShift, item(u"tempi-planning-cell-night"_s, u"Horaires de nuit"_s, Icons::nightlight_round)},
        {kTempiRestShift, item(u"tempi-planning-cell-rest"_s, u"Effacer (repos par défaut)"_s, Icons::backspace)},
        {overtime ? Action::disableOvertime : Action::allowOvertime,
         item(u"tempi-planning-cell-overtime"_s, overtime ? u"Désactiver heures sup."_s : u"Autoriser heures sup."_s,
              overtime ? Icons::timer_off : Icons::more_time, true)},
        {Action::viewProfile, item(u"tempi-planning-cell-profile"_s, u"Voir le profil"_s, Icons::person_search, true)},
        {Action::viewPerformance,
         item(u"tempi-planning-cell-performance"_s, u"Voir la performance"_s, Icons::insights)},
    };
    tempiShowContextMenu(opener, entries, position).then([actions, key](const Future<std::optional<CellChoice>>& done) {
        if (done.failure() || !done.result()) return;
        const CellChoice choice = *done.result();
        if (const int* code = std::get_if<int>(&choice))
            actions.cycle(key, *code);
        else
            actions.agentAction(key, std::get<TempiScheduleAgentAction>(choice));
    });
}

void openAgentMenu(Context opener, QPoint position, TempiScheduleCellActions actions, TempiScheduleCellKey key,
                   bool overtime) {
    using Action = TempiScheduleAgentAction;
    const auto item = [](const QString& label, Icons icon, bool divider = false) {
        return MenuItem{
            .name = u"tempi-planning-agent-action"_s, .label = label, .icon = icon, .dividerAbove = divider};
    };
    const QList<MenuEntry<Action>> entries{
        {Action::editAgentHours, item(u"Modifier horaires et pause"_s, Icons::schedule)},
        {Action::fixedWeek, item(u"Semaine fixe"_s, Icons::arrow_forward, true)},
        {Action::mixedWeek, item(u"Semaine mixte"_s, Icons::route)},
        {Action::dayOnly, item(u"Travail de jour"_s, Icons::wb_sunny, true)},
        {Action::nightOnly, item(u"Travail de nuit"_s, Icons::nightlight_round)},
        {overtime ? Action::disableOvertime : Action::allowOvertime,
         item(overtime ? u"Désactiver les heures supplémentaires"_s : u"Autoriser les heures supplémentaires"_s,
              overtime ? Icons::timer_off : Icons::more_time, true)},
        {Action::viewProfile, item(u"Voir le profil"_s, Icons::person_search, true)},
        {Action::viewPerformance, item(u"Voir la performance"_s, Icons::insights)},
    };
    tempiShowContextMenu(opener, entries, position).then([actions, key](const Future<std::optional<Action>>& done) {
        if (done.failure() || !done.result()) return;
        const Action action = *done.result();
        if (action == Action::fixedWeek || action == Action::mixedWeek)
            actions.agentMode(key.agentProfileId, action == Action::mixedWeek);
        else
            actions.agentAction(key, action);
    });
}

/// The days between the pressed cell and the one under the pointer, over the rows between them, of one week.
QList<TempiScheduleCellKey> filledCells(const TempiScheduleWeekLook& look, const QList<QString>& order, int rowIndex,
                                        int dayIndex, QPointF to) {
    const TempiScheduleRowMetrics metrics;
    const int targetRow =
        std::clamp(rowIndex + int(std::floor(to.y() / metrics.rowHeight)), 0, std::max(0, int(order.size()) - 1));
    const double step = look.sizes.dayWidth + metrics.spacing;
    const double left = metrics.margin + look.sizes.agentWidth + metrics.spacing;
    const int targetDay = std::clamp(int(std::floor((to.x() - left) / step)), 0, 6);
    QList<TempiScheduleCellKey> cells;
    for (int index = std::min(rowIndex, targetRow); index <= std::max(rowIndex, targetRow); ++index)
        for (int day = std::min(dayIndex, targetDay); day <= std::max(dayIndex, targetDay); ++day)
            cells.append({order[index], look.week, day + 1});
    return cells;
}

View weekRow(const TempiScheduleWeekLook& look, const TempiScheduleWeekRow& row, const TempiThemeColors& colors,
             int width, const Context& context, const std::shared_ptr<const QList<QString>>& order, int rowIndex) {
    const TempiScheduleRowMetrics metrics;
    const TempiTeamScheduleMatrix& matrix = *look.matrix;
    RowFace face{.agent = agentOf(matrix, row.agentProfileId)};
    face.name = shownName(face.agent);
    face.online = look.online.contains(row.agentProfileId);
    face.mode = tempiScheduleModeForAgent(matrix, row.agentProfileId);
    for (const TempiScheduleCell& cell : row.cells)
        face.statuses.append(
            tempiScheduleDayStatusFor(face.agent, cell, *look.history, face.online, matrix.timezone, look.today));

    const bool overtime = face.agent && face.agent->overtimeEnabled;
    const double markWidth = 6 + kPresenceDot + 6 + kModeMark + (overtime ? 6 + 22 : 0);
    const QRectF nameArea(metrics.margin, 0, std::max(0.0, look.sizes.agentWidth - markWidth), metrics.rowHeight);
    const double nameSize = fittedNameSize(face.name, nameArea.width());
    const bool nameOverflows = textWidth(face.name, nameSize, 800) > nameArea.width();
    const QPointF dotCentre(nameArea.right() + 6 + kPresenceDot / 2, metrics.rowHeight / 2.0);
    const QRectF modeArea(dotCentre.x() + kPresenceDot / 2 + 6, (metrics.rowHeight - kModeMark) / 2, kModeMark,
                          kModeMark);
    const QRectF badgeArea(modeArea.right() + 6, (metrics.rowHeight - 16) / 2.0, 22, 16);
    const double cellTop = 3;
    const double cellHeight = metrics.rowHeight - 6;
    const auto statusArea = [&](const QRectF& cellArea, bool live) {
        const double size = live ? kLiveDot : kStatusIcon;
        return QRectF(cellArea.right() - size - 5, cellArea.top() + 5, size, size);
    };

    // Cut once here, as painting comes again at every step of a scroll.
    struct CellFace {
        QRectF area, label, hours;
        QString labelText, hoursText;
    };
    QList<CellFace> cellFaces;
    for (int index = 0; index < row.cells.size() && index < 7; ++index) {
        const TempiScheduleCell& cell = row.cells[index];
        const QRectF area = dayColumn(look.sizes, metrics, index, cellTop, cellHeight);
        const auto& status = face.statuses.value(index);
        const double reserve = status ? (isLive(status->kind) ? kLiveDot : kStatusIcon) + 6 : 0;
        const QRectF text = area.adjusted(7, 3, -4 - reserve, -3);
        const bool withHours = cell.startTime && cell.endTime && text.height() >= 30;
        CellFace cut{.area = area, .label = withHours ? text.adjusted(0, 0, 0, -text.height() / 2) : text};
        cut.labelText = elided(cell.shiftLabel, 12, 700, cut.label.width());
        if (withHours) {
            cut.hours = text.adjusted(0, text.height() / 2, reserve, 0);
            cut.hoursText = elided(*cell.startTime + u"–"_s + *cell.endTime, 11, 400, cut.hours.width());
        }
        cellFaces.append(cut);
    }
    int savingIndex = -1;
    for (int index = 0; index < row.cells.size() && look.actions.savingCellId; ++index)
        if (savingIdOf(row.agentProfileId, row.cells[index]) == *look.actions.savingCellId) savingIndex = index;
    const double unscaledName = nameArea.width() * kLargestNameSize / nameSize;
    const QString cutName = elided(face.name, kLargestNameSize, 800, unscaledName);

    const auto draw = [=, cells = row.cells, colors = colors](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont name = fontOf(kLargestNameSize, 800);
        painter.save();
        painter.translate(nameArea.left(), nameArea.center().y());
        painter.scale(nameSize / kLargestNameSize, nameSize / kLargestNameSize);
        const double unscaled = nameArea.width() * kLargestNameSize / nameSize;
        paintText(painter, QRectF(0, -nameArea.height(), unscaled, 2 * nameArea.height()), face.name, name,
                  colors.text);
        painter.restore();
        paintDot(painter, dotCentre, kPresenceDot, presenceColor(face.online, colors));
        paintIcon(painter, face.mode == TempiScheduleLinkMode::fixed ? Icons::arrow_forward : Icons::route, modeArea,
                  colors.accent);
        if (overtime) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(colors.admin, 0.28));
            painter.drawRoundedRect(badgeArea, 4, 4);
            paintText(painter, badgeArea, u"HS"_s, fontOf(10, 900), colors.text, Qt::AlignCenter);
        }

        for (int index = 0; index < cellFaces.size(); ++index) {
            const TempiScheduleCell& cell = cells[index];
            const CellFace& cut = cellFaces[index];
            const QColor shift = tempiShiftColor(cell.shiftCode, colors.isDark());
            painter.setPen(QPen(withAlpha(shift, 0.45), 1));
            painter.setBrush(withAlpha(shift, cell.shiftCode == kTempiRestShift ? 0.08 : 0.16));
            painter.drawRoundedRect(cut.area.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
            paintCut(painter, cut.label, cut.labelText, fontOf(12, 700), shift);
            if (!cut.hoursText.isEmpty()) paintCut(painter, cut.hours, cut.hoursText, fontOf(11, 400), colors.muted);
            if (savingIndex == index) {
                painter.setPen(QPen(QColor(kActiveBorder), 1.5, Qt::SolidLine, Qt::RoundCap));
                painter.setBrush(Qt::NoBrush);
                const QRectF ring(cut.area.right() - 13, cut.area.top() + 3, 10, 10);
                painter.drawArc(ring, 90 * 16, -270 * 16);
                continue;
            }
            const auto& status = face.statuses.value(index);
            if (!status) continue;
            const QRectF mark = statusArea(cut.area, isLive(status->kind));
            if (isLive(status->kind))
                paintDot(painter, mark.center(), kLiveDot,
                         presenceColor(status->kind == TempiScheduleDayStatusKind::liveOnline, colors));
            else
                paintIcon(painter, statusIcon(status->kind), mark, statusColor(status->kind));
        }
    };

    const auto gesturesOf = [=, agentId = row.agentProfileId](const TempiScheduleCell& cell, int index) -> Gestures {
        const TempiScheduleCellActions& actions = look.actions;
        if (!actions.editable() || !tempiScheduleCellEditable(matrix, cell)) return {};
        const TempiScheduleCellKey key{agentId, cell.weekNo, cell.weekday};
        return {.onTap =
                    [actions, key](Pointer pointer) {
                        if (!pointer.touch) actions.cycle(key, std::nullopt);
                    },
                .onDoubleTap =
                    [actions, key](Pointer pointer) {
                        if (!pointer.touch) actions.cycle(key, kTempiRestShift);
                    },
                .onSecondaryTap =
                    [actions, key, context, overtime](Pointer pointer) {
                        openCellMenu(context, pointer.window, actions, key, overtime);
                    },
                .onDrag =
                    [actions, look, order, rowIndex, index, code = cell.shiftCode](Drag drag) {
                        if (drag.phase != Drag::Phase::ended || drag.from.touch) return;
                        actions.fill(filledCells(look, *order, rowIndex, index, drag.to.local), code);
                    }};
    };
    Gestures agentGestures;
    if (look.actions.editable()) {
        const TempiScheduleCellKey key{row.agentProfileId, look.week, 0};
        agentGestures.onSecondaryTap = [actions = look.actions, key, context, overtime](Pointer pointer) {
            openAgentMenu(context, pointer.window, actions, key, overtime);
        };
    }
    const auto regions = [=, cells = row.cells, agentId = row.agentProfileId](QSizeF) {
        QList<HitRegion> regions{
            {.name = u"tempi-planning-agent-"_s + agentId,
             .area = nameArea,
             .label = face.name,
             .tooltip = nameOverflows ? std::function<QString()>([name = face.name] { return name; }) : nullptr,
             .gestures = agentGestures},
            {.area = QRectF(dotCentre - QPointF(6, 6), QSizeF(12, 12)),
             .label = face.online ? u"Agent en ligne"_s : u"Agent hors ligne"_s,
             .tooltip = [online = face.online] { return online ? u"En ligne"_s : u"Hors ligne"_s; }},
            {.area = modeArea,
             .label = face.mode == TempiScheduleLinkMode::fixed ? u"Semaine fixe"_s : u"Semaine mixte"_s,
             .tooltip = [fixed =
                             face.mode ==
                             TempiScheduleLinkMode::fixed] { return fixed ? u"Semaine fixe"_s : u"Semaine mixte"_s; }},
        };
        if (overtime)
            regions.append({.area = badgeArea, .label = u"HS"_s, .tooltip = [] {
                                return u"Heures supplémentaires autorisées"_s;
                            }});
        for (int index = 0; index < cells.size() && index < 7; ++index) {
            const TempiScheduleCell& cell = cells[index];
            const QRectF area = dayColumn(look.sizes, metrics, index, cellTop, cellHeight);
            const auto status = face.statuses.value(index);
            regions.append({.name = u"tempi-planning-cell-%1-%2-%3"_s.arg(agentId).arg(cell.weekNo).arg(cell.weekday),
                            .area = area,
                            .label = cell.shiftLabel,
                            .tooltip =
                                [cell, status,
                                 editable = look.actions.editable() && tempiScheduleCellEditable(*look.matrix, cell)] {
                                    return cellTooltip(cell, status, editable);
                                },
                            .gestures = gesturesOf(cell, index)});
            if (status && !isLive(status->kind))
                regions.append({.name = u"tempi-planning-history-"_s + tempiScheduleDayStatusName(status->kind),
                                .area = statusArea(area, false),
                                .label = status->label,
                                .tooltip = [cell, status] { return cellTooltip(cell, status); }});
        }
        return regions;
    };
    return Painted{.key = row.agentProfileId,
                   .name = u"tempi-planning-row"_s,
                   .width = width,
                   .height = metrics.rowHeight,
                   .paint = cachedPainting(draw),
                   .regions = regions};
}

struct TotalKind {
    QString label;
    Icons icon;
    int code; // of the shift whose colour it takes; -1 for the accent
    int (*value)(const TempiScheduleDayTotal&);
};

const TotalKind kTotalKinds[] = {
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
    const auto colorOf = [&](const TotalKind& kind) {
        return kind.code < 0 ? colors.accent : tempiShiftColor(kind.code, colors.isDark());
    };
    const double width_ = width;
    const auto draw = [=, colors = colors](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        int top = 0;
        for (const TotalKind& kind : kTotalKinds) {
            const QColor color = colorOf(kind);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(colors.text, 0.03));
            painter.drawRoundedRect(QRectF(0, top, width_, kTotalRowHeight - 2), 6, 6);
            const QRectF icon(metrics.margin, top + (kTotalCellHeight - kTotalIcon) / 2 + 1, kTotalIcon, kTotalIcon);
            paintIcon(painter, kind.icon, icon, color);
            paintText(painter, QRectF(icon.right() + 8, top, look.sizes.agentWidth - kTotalIcon - 8, kTotalCellHeight),
                      kind.label, fontOf(12, 900), color);
            for (int day = 0; day < 7; ++day) {
                const QRectF cell = dayColumn(look.sizes, metrics, day, top + 1, kTotalCellHeight - 2);
                painter.setPen(QPen(withAlpha(color, 0.45), 1));
                painter.setBrush(withAlpha(color, 0.09));
                painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
                paintText(painter, cell, QString::number(kind.value(totals[day])), fontOf(12, 900), color,
                          Qt::AlignCenter);
            }
            top += kTotalRowHeight;
        }
    };
    const auto regions = [=](QSizeF) {
        QList<HitRegion> regions;
        int top = 0;
        for (const TotalKind& kind : kTotalKinds) {
            for (int day = 0; day < 7; ++day)
                regions.append(
                    {.name = u"tempi-planning-total"_s,
                     .area = dayColumn(look.sizes, metrics, day, top, kTotalCellHeight),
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

const QList<TempiScheduleWeekRow>& rowsOf(const TempiTeamScheduleMatrix& matrix, int week) {
    return week == 1 ? matrix.week1 : matrix.week2;
}

/// The week's rows whose agent is online, and the others; never fewer than none offline.
std::pair<int, int> presenceCounts(const TempiScheduleWeekLook& look) {
    const QList<TempiScheduleWeekRow>& rows = rowsOf(*look.matrix, look.week);
    int online = 0;
    for (const TempiScheduleWeekRow& row : rows) online += look.online.contains(row.agentProfileId);
    return {online, std::max(0, int(rows.size()) - online)};
}

/// What the heading's counts say, and where they stand.
QList<HitRegion> presenceRegions(const TempiScheduleWeekLook& look) {
    const TempiScheduleRowMetrics metrics;
    const auto [online, offline] = presenceCounts(look);
    const QString on = u"%1 agents en ligne"_s.arg(online);
    const QString off = u"%1 agents hors ligne"_s.arg(offline);
    const QRectF area(metrics.margin, 0, std::max(0.0, look.sizes.agentWidth - metrics.margin), metrics.headingHeight);
    const QRectF half(area.left() + area.width() / 2, 0, area.width() / 2, area.height());
    return {{.name = u"tempi-planning-online-count"_s,
             .area = area.adjusted(0, 0, -area.width() / 2, 0),
             .label = on,
             .tooltip = [on] { return on; }},
            {.name = u"tempi-planning-offline-count"_s, .area = half, .label = off, .tooltip = [off] { return off; }}};
}

} // namespace

TempiScheduleTableSizes tempiScheduleTableSizes(bool twoWeeks, double available, double requiredAgentWidth) {
    const Mode& mode = twoWeeks ? kTwoWeeks : kOneWeek;
    const double day = std::clamp((available - mode.agentBase - mode.reserve) / 7, mode.smallestDay, mode.largestDay);
    TempiScheduleTableSizes sizes;
    for (int step = 0; step <= 10; ++step) {
        sizes.dayWidth = (1 - step / 100.0) * day;
        sizes.agentWidth = (day - sizes.dayWidth) * 7 + mode.agentBase;
        if (requiredAgentWidth <= sizes.agentWidth) break;
    }
    return sizes;
}

double tempiRequiredScheduleAgentWidth(const QList<TempiScheduleAgent>& agents, bool twoWeeks) {
    double widest = 0;
    bool overtime = false;
    for (const TempiScheduleAgent& agent : agents) {
        widest = std::max(widest, textWidth(shownName(&agent), kSmallestNameSize, 800));
        overtime = overtime || agent.overtimeEnabled;
    }
    return widest + (twoWeeks ? 38 : 42) + (overtime ? 30 : 0) + 24;
}

std::optional<QDate> tempiScheduleDateForWeekday(const QList<TempiScheduleWeekRow>& rows, int weekday) {
    for (const TempiScheduleWeekRow& row : rows)
        for (const TempiScheduleCell& cell : row.cells)
            if (cell.weekday == weekday) return cell.dateForCurrentCycle;
    return std::nullopt;
}

double tempiScheduleTwoWeekCardWidth(const QList<TempiScheduleAgent>& agents, double available) {
    const double base = std::max(tempiRequiredScheduleAgentWidth(agents, true), kTwoWeeks.agentBase);
    return std::max((available - kTempiScheduleCardGap) / 2, base + 44 + 588);
}

double tempiScheduleTableWidth(const TempiScheduleTableSizes& sizes, const TempiScheduleRowMetrics& metrics) {
    return 2 * metrics.margin + sizes.agentWidth + 7 * (metrics.spacing + sizes.dayWidth);
}

void tempiPaintScheduleHeading(QPainter& painter, const TempiScheduleWeekLook& look, const TempiThemeColors& colors,
                               QPointF origin) {
    const TempiScheduleRowMetrics metrics;
    const QList<TempiScheduleWeekRow>& rows = rowsOf(*look.matrix, look.week);
    const auto [online, offline] = presenceCounts(look);

    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = metrics.headingHeight / 2.0;
    const QFont label = fontOf(12, 700);
    paintText(painter, QRectF(metrics.margin, 0, 48, metrics.headingHeight), u"Agent"_s, label, colors.muted);
    double left = metrics.margin + QFontMetricsF(label).horizontalAdvance(u"Agent"_s) + 10;
    for (const auto& [count, isOnline] : {std::pair(online, true), std::pair(offline, false)}) {
        paintDot(painter, QPointF(left + kCountDot / 2, middle), kCountDot, presenceColor(isOnline, colors));
        const QString number = QString::number(count);
        paintText(painter, QRectF(left + kCountDot + 4, 0, 40, metrics.headingHeight), number, fontOf(11, 900),
                  colors.text);
        left += kCountDot + 4 + textWidth(number, 11, 900) + 10;
    }
    for (int day = 0; day < 7; ++day) {
        const QRectF column = dayColumn(look.sizes, metrics, day, 0, metrics.headingHeight);
        const auto date = tempiScheduleDateForWeekday(rows, day + 1);
        const bool today = date == look.today;
        const QRectF upper = date ? column.adjusted(6, 3, -4, -column.height() / 2) : column.adjusted(6, 0, -4, 0);
        paintText(painter, upper, tempiWeekdayLabel(day + 1), fontOf(12, 800), today ? colors.accent : colors.text,
                  Qt::AlignLeft | (date ? Qt::AlignBottom : Qt::AlignVCenter));
        if (date)
            paintText(painter, column.adjusted(6, column.height() / 2, -4, -3), tempiShortDate(date), fontOf(11, 400),
                      colors.muted, Qt::AlignLeft | Qt::AlignTop);
    }
    painter.restore();
}

View TempiScheduleWeekCard::build(Context context) const {
    const auto& colors = tempiColors(context);
    tempiWatchPrivacy(context);
    const TempiTeamScheduleMatrix& matrix = *look.matrix;
    const QList<TempiScheduleWeekRow>& rows = rowsOf(matrix, look.week);
    const bool active = matrix.activeWeekNo == look.week;
    const TempiScheduleRowMetrics metrics;
    const int tableWidth = int(std::ceil(tempiScheduleTableWidth(look.sizes)));

    const View title = Row{.gap = 8,
                           .children = {Icon{Icons::calendar_month, 18, active ? colors.accent : colors.muted},
                                        Text{.text = u"Semaine %1"_s.arg(look.week), .style = {15, 800}},
                                        when(active, TempiAccentBadge{u"Semaine active"_s})}};

    const auto heading = cachedPainting(
        [look = look, colors = colors](QPainter& painter) { tempiPaintScheduleHeading(painter, look, colors, {}); });
    const auto headingRegions = [look = look](QSizeF) {
        QList<HitRegion> regions = presenceRegions(look);
        const TempiScheduleRowMetrics metrics;
        for (int day = 0; day < 7; ++day) {
            const auto date = tempiScheduleDateForWeekday(rowsOf(*look.matrix, look.week), day + 1);
            regions.append({.name = u"tempi-planning-day"_s,
                            .area = dayColumn(look.sizes, metrics, day, 0, metrics.headingHeight),
                            .label = joinNonBlank({tempiWeekdayLabel(day + 1), tempiShortDate(date)}, u" ")});
        }
        return regions;
    };
    auto agentOrder = std::make_shared<QList<QString>>();
    for (const TempiScheduleWeekRow& row : rows) agentOrder->append(row.agentProfileId);
    const std::shared_ptr<const QList<QString>> order = agentOrder;
    const View table = Builder{[=, this](Context placed) {
        if (onTablePlaced) onTablePlaced(placed);
        return Column{.children = {
                          Painted{.name = u"tempi-planning-heading"_s,
                                  .width = tableWidth,
                                  .height = metrics.headingHeight,
                                  .paint = heading,
                                  .regions = headingRegions},
                          LazyList{.name = u"tempi-planning-rows"_s,
                                   .count = int(rows.size()),
                                   .rowHeight = metrics.rowHeight,
                                   .builder =
                                       [look = look, rows, colors = colors, tableWidth, placed, order](int index) {
                                           return weekRow(look, rows[index], colors, tableWidth, placed, order, index);
                                       }},
                          when(!rows.isEmpty(), Pad{{0, 6, 0, 0}, totalRows(look, rows, colors, tableWidth)}),
                      }};
    }};
    const View scrolled =
        scrollsHorizontally
            ? View(Scroll{.name = u"tempi-planning-header-anchor"_s, .axis = Qt::Horizontal, .child = table})
            : View(Box{.name = u"tempi-planning-header-anchor"_s, .child = table});

    return Box{.key = key,
               .width = width,
               .child = Surface{
                   .fill = colors.panel,
                   .border = active ? QColor(kActiveBorder) : colors.border,
                   .borderWidth = active ? kActiveBorderWidth : 1,
                   .radius = kCardRadius,
                   .padding = {12, 12, 12, 12},
                   .child = Column{.gap = 10,
                                   .children = {title, scrolled,
                                                when(rows.isEmpty(), Text{.text = u"Aucun agent dans ce filtre."_s,
                                                                          .style = {.color = colors.muted}})}}}};
}

View TempiScheduleStickyHeader::build(Context context) const {
    const auto& colors = tempiColors(context);
    const TempiScheduleRowMetrics metrics;
    const auto paint = [weeks = weeks, lefts = lefts, colors = colors](QPainter& painter, const Canvas& canvas) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(colors.background, 0.97));
        painter.drawRect(canvas.area());
        for (int index = 0; index < weeks.size(); ++index) {
            const TempiScheduleWeekLook& look = weeks[index];
            const bool active = look.matrix->activeWeekNo == look.week;
            const double width = tempiScheduleTableWidth(look.sizes);
            const QRectF frame(lefts.value(index), 0.5, width, canvas.size.height() - 1);
            painter.setPen(QPen(active ? QColor(kActiveBorder) : colors.border, active ? kActiveBorderWidth : 1));
            painter.setBrush(colors.panel);
            painter.drawRoundedRect(frame.adjusted(0.5, 0, -0.5, 0), 8, 8);
            tempiPaintScheduleHeading(painter, look, colors, frame.topLeft() + QPointF(0, 2));
        }
    };
    return Painted{
        .name = u"tempi-planning-sticky-header"_s, .height = metrics.headingHeight + 4, .paintKey = {}, .paint = paint};
}

} // namespace tempi
