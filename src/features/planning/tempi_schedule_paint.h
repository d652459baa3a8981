// How a week's table looks: the rows of agents with their days, the heading and the counting rows, each worked out
// once per build and painted into a picture that every later paint, at each step of a scroll, only copies.
#pragma once

#include "domain/schedule/tempi_schedule_day_status.h"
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

// How a day's frame is filled and edged; a rest day has neither fill nor edge unless it is selected.
struct TempiScheduleCellDecoration {
    QColor fill;
    QColor border;
    double borderWidth = 0;

    bool operator==(const TempiScheduleCellDecoration&) const = default;
};

TempiScheduleCellDecoration tempiScheduleCellDecoration(const TempiScheduleCell& cell, bool selected, bool dark);

// A day's frame at one moment: where it stands, and how it is filled and edged.
struct TempiScheduleCellLook {
    QRectF area;
    TempiScheduleCellDecoration decoration;

    bool operator==(const TempiScheduleCellLook&) const = default;
};

// A day's frame glides to its new size and decoration in this time; its content changes at once.
inline constexpr Duration kTempiScheduleCellGlide = 160ms;

// `progress` from 0 to 1. A fill or an edge that one side lacks fades in or out in the other side's colour.
TempiScheduleCellLook tempiScheduleCellLookBetween(const TempiScheduleCellLook& from, const TempiScheduleCellLook& to,
                                                   double progress);

// A day of a row on its way from the look it had, since `startedAt` on the program's clock.
struct TempiScheduleCellGlide {
    int index = 0;
    TempiScheduleCellLook from;
    Duration startedAt{};

    bool operator==(const TempiScheduleCellGlide&) const = default;
};

// How far a glide has gone at `now`, eased out: 0 at its start, 1 once it has ended.
double tempiScheduleGlideProgress(const TempiScheduleCellGlide& glide, Duration now);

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

// The glides of a row whose days went from the looks `shown` to `looks` at `now`: each day whose look differs
// starts from where it stood, a glide still under way towards the same look goes on, and the others end.
QList<TempiScheduleCellGlide> tempiScheduleRowGlides(const QList<TempiScheduleCellLook>& shown,
                                                     const QList<TempiScheduleCellGlide>& running,
                                                     const QList<TempiScheduleCellLook>& looks, Duration now);

// The row's picture, painted once, with the gliding days drawn over it at each step until their glide ends, when
// they join the picture.
std::function<void(QPainter&, const Canvas&)> tempiScheduleRowPainting(TempiScheduleRowFace face,
                                                                       QList<TempiScheduleCell> cells,
                                                                       TempiThemeColors colors,
                                                                       QList<TempiScheduleCellGlide> glides = {});

// The day, night, total and rest counts of the week's rows.
View tempiScheduleTotalRows(const TempiScheduleWeekLook& look, const QList<TempiScheduleWeekRow>& rows,
                            const TempiThemeColors& colors, int width);

std::function<void(QPainter&, const Canvas&)> tempiScheduleHeadingPainting(TempiScheduleWeekLook look,
                                                                           TempiThemeColors colors);

// What the heading's presence counts say, and where they stand.
QList<HitRegion> tempiSchedulePresenceRegions(const TempiScheduleWeekLook& look);

// A name shrinks down to this size before it is cut.
inline constexpr double kTempiScheduleSmallestNameSize = 10;
inline constexpr QRgb kTempiScheduleAccent = 0xD9265C;
inline constexpr double kTempiScheduleActiveBorderWidth = 1.8;

} // namespace tempi
