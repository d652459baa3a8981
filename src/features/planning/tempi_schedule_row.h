// A row of a week's table: what it shows of an agent and their days, laid out once per build, and its painting into a
// picture that every later paint, at each step of a scroll, only copies.
#pragma once

#include "domain/schedule/tempi_schedule_day_status.h"
#include "features/planning/tempi_schedule_cell_glide.h"
#include "features/planning/tempi_schedule_fonts.h"
#include "features/planning/tempi_schedule_grid.h"
#include "ui/kit/icon.h"

namespace tempi {

struct Canvas;

// The room of a day column, from the left of the table.
QRectF tempiScheduleDayColumn(const TempiScheduleTableSizes& sizes, int index, double top, double height);

bool tempiScheduleStatusIsLive(TempiScheduleDayStatusKind kind);

QString tempiScheduleAgentShownName(const TempiScheduleAgent* agent);

// A day's status mark: the presence dot today, an icon on a past day.
struct TempiScheduleDayStatusIndicator {
    TempiScheduleDayStatusKind kind = TempiScheduleDayStatusKind::absent;
    QRectF area;

    bool operator==(const TempiScheduleDayStatusIndicator&) const = default;
};

// What one day shows, laid out in its column: centred, the shift's icon and label then the status mark, or where
// the label does not fit the icon alone with the mark; a rest day shows a larger pause sign.
struct TempiScheduleShiftCell {
    QRectF area;
    Icons icon = Icons::none;
    QRectF iconArea;
    // Empty on a rest day and where only the icon fits.
    QString label;
    QRectF labelArea;
    double labelSize = 0;
    bool iconOnly = false;
    std::optional<TempiScheduleDayStatusIndicator> indicator;
    // The icon, the label and the mark together.
    QRectF content;
    bool selected = false;
    bool saving = false;

    // Where the saving ring turns.
    QRectF ringArea() const;
};

TempiScheduleShiftCell tempiScheduleShiftCell(const TempiScheduleCell& cell, const QRectF& area, bool compact,
                                              const std::optional<TempiScheduleDayStatus>& status);

// How a day's frame is filled and edged, from its shift, whether it is selected and whether the theme is dark.
TempiScheduleCellDecoration tempiScheduleCellDecoration(const TempiScheduleCell& cell, bool selected, bool dark);

// "Repos", or the shift with its hours and pause: "Jour 08:00-17:00 pause 1 h".
QString tempiScheduleCellSummary(const TempiScheduleCell& cell);

// The summary, the status's details and, where the day can be changed, how to change it; one per line.
QString tempiScheduleCellTooltip(const TempiScheduleCell& cell, const std::optional<TempiScheduleDayStatus>& status,
                                 bool editable);

// All that one row paints and points at.
struct TempiScheduleRowFace {
    const TempiScheduleAgent* agent = nullptr;
    QString name;
    // Cut to its room at the largest size, which the painting scales down to the fitted one.
    QString cutName;
    bool online = false;
    bool overtime = false;
    TempiScheduleLinkMode mode = TempiScheduleLinkMode::custom;
    QList<std::optional<TempiScheduleDayStatus>> statuses;
    QRectF nameArea;
    double nameSize = 0;
    bool nameOverflows = false;
    QPointF dotCentre;
    QRectF modeArea;
    QRectF badgeArea;
    QList<TempiScheduleShiftCell> days;
    int savingIndex = -1;
    bool agentSelected = false;
};

// Which of the row's days and whether its agent are picked, and the week mode the agent was given on this page.
struct TempiScheduleRowPick {
    QSet<int> selectedWeekdays;
    bool agentSelected = false;
    std::optional<TempiScheduleLinkMode> modeOverride;

    bool operator==(const TempiScheduleRowPick&) const = default;
};

TempiScheduleRowFace tempiScheduleRowFace(const TempiScheduleWeekLook& look, const TempiScheduleWeekRow& row,
                                          const TempiScheduleRowPick& pick);

// The frame of each day of the face.
QList<TempiScheduleCellLook> tempiScheduleRowLooks(const TempiScheduleRowFace& face,
                                                   const QList<TempiScheduleCell>& cells, bool dark);

// The row's picture, painted once, with the gliding days drawn over it at each step until their glide ends, when
// they join the picture.
std::function<void(QPainter&, const Canvas&)> tempiScheduleRowPainting(TempiScheduleRowFace face,
                                                                       QList<TempiScheduleCell> cells,
                                                                       TempiThemeColors colors,
                                                                       QList<TempiScheduleCellGlide> glides = {});

// An agent's presence dot: green online, muted offline.
void tempiPaintSchedulePresenceDot(QPainter& painter, QPointF centre, double diameter, bool online,
                                   const TempiThemeColors& colors);

// A name shrinks down to this size before it is cut.
inline constexpr double kTempiScheduleSmallestNameSize = 10;
inline constexpr QRgb kTempiScheduleAccent = 0xD9265C;
inline constexpr double kTempiScheduleActiveBorderWidth = 1.8;

} // namespace tempi
