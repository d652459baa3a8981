// A week of a team's planning as a table: an agent column and seven day columns, painted row by row, with only the
// rows in sight built, and the four counting rows under them.
#pragma once

#include "domain/schedule/tempi_schedule_history.h"
#include "domain/schedule/tempi_schedule_patch.h"
#include "ui/kit/theme.h"
#include "ui/view/views.h"
#include "viewmodel/tempi_planning_load.h"

namespace tempi {

class TempiScheduleSelectionController;

struct TempiScheduleTableSizes {
    double agentWidth = 0;
    double dayWidth = 0;

    bool operator==(const TempiScheduleTableSizes&) const = default;
};

// The day columns give up to a tenth of their width, a hundredth at a time, to fit the longest name.
TempiScheduleTableSizes tempiScheduleTableSizes(bool twoWeeks, double available, double requiredAgentWidth);

// The longest name at its smallest size, with room for the marks beside it.
double tempiRequiredScheduleAgentWidth(const QList<TempiScheduleAgent>& agents, bool twoWeeks);

// Measures the names of a roster that has just come, a few in each turn, so that the first frame of its weeks only
// looks them up and no turn holds the whole roster's shaping, then lays out those of its first rows. Names measured
// before take no turn.
Future<> tempiMeasureScheduleNames(TempiSchedule schedule);

std::optional<QDate> tempiScheduleDateForWeekday(const QList<TempiScheduleWeekRow>& rows, int weekday);

// The two weeks stand side by side in cards at least this wide.
double tempiScheduleTwoWeekCardWidth(const QList<TempiScheduleAgent>& agents, double available);

inline constexpr int kTempiScheduleCardGap = 12;

// The rows of a card are compact in both modes.
struct TempiScheduleRowMetrics {
    int headingHeight = 40;
    int rowHeight = 44;
    int spacing = 4;
    int margin = 8;
};

double tempiScheduleTableWidth(const TempiScheduleTableSizes& sizes, const TempiScheduleRowMetrics& metrics = {});

// A day stands in the middle of its row, as high as a compact day.
inline constexpr double kTempiScheduleCellHeight = 34;
inline constexpr double kTempiScheduleCellTop = (TempiScheduleRowMetrics{}.rowHeight - kTempiScheduleCellHeight) / 2;

// How the page names the day whose write runs: agent, week and weekday joined by "-".
QString tempiScheduleSavingId(const QString& agentProfileId, const TempiScheduleCell& cell);

// What the cells of an editable planning do; all absent while it cannot be edited.
struct TempiScheduleCellActions {
    // No code: a day becomes a night, a rest or a night a day.
    std::function<void(const TempiScheduleCellKey&, std::optional<int> shiftCode)> cycle;
    std::function<void(const QList<TempiScheduleCellKey>&, int shiftCode)> fill;
    // The key's weekday is 0 when the action comes from the agent's label.
    std::function<void(const TempiScheduleCellKey&, TempiScheduleAgentAction)> agentAction;
    // Week 2 rebuilt from week 1, shown once the backend confirmed it.
    std::function<void(const QString& agentProfileId, bool mixed)> agentMode;
    // Agent, week and weekday joined by "-".
    OptionalText savingCellId;

    bool editable() const { return bool(cycle); }
};

struct TempiScheduleWeekLook {
    TempiSchedule matrix;
    int week = 1;
    QSet<QString> online;
    TempiScheduleHistory history;
    TempiScheduleTableSizes sizes;
    QDate today;
    TempiScheduleCellActions actions;
    // What the page has picked; the rows follow it on their own.
    std::shared_ptr<TempiScheduleSelectionController> selection;
    // The dashboard shows one member: its row stands out.
    bool selectedUser = false;
};

struct TempiScheduleWeekCard {
    QString key;
    TempiScheduleWeekLook look;
    // Exactly this wide.
    int width = 0;
    // The table scrolls sideways within the card (one week) or with the row of cards (two weeks).
    bool scrollsHorizontally = true;
    // Told where the table is, for the sticky heading.
    Callback<Context> onTablePlaced;

    View build(Context context) const;
};

// The heading rows laid over the top of the page once the tables' own have scrolled away.
struct TempiScheduleStickyHeader {
    QList<TempiScheduleWeekLook> weeks;
    // Where each week's table begins, from the left of the header.
    QList<double> lefts;

    View build(Context context) const;
};

} // namespace tempi
