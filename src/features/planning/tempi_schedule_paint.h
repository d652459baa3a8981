// How a week's table looks: the rows of agents with their days, the heading and the counting rows, each worked out
// once per build and painted into a picture that every later paint, at each step of a scroll, only copies.
#pragma once

#include "domain/schedule/tempi_schedule_day_status.h"
#include "features/planning/tempi_schedule_grid.h"

namespace tempi {

struct Canvas;

// The room of a day column, from the left of the table.
QRectF tempiScheduleDayColumn(const TempiScheduleTableSizes& sizes, int index, double top, double height);

// Where a day's mark stands in its cell.
QRectF tempiScheduleStatusArea(const QRectF& cell, bool live);

bool tempiScheduleStatusIsLive(TempiScheduleDayStatusKind kind);

QString tempiScheduleAgentShownName(const TempiScheduleAgent* agent);

double tempiScheduleTextWidth(const QString& text, double size, int weight);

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
    struct Day {
        QRectF area, label, hours;
        QString labelText, hoursText;
        bool selected = false;
    };
    QList<Day> days;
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

std::function<void(QPainter&, const Canvas&)>
tempiScheduleRowPainting(TempiScheduleRowFace face, QList<TempiScheduleCell> cells, TempiThemeColors colors);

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
