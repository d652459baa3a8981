// A team's planning: for each agent, the shift of each day of a one- or two-week cycle.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// The values of TempiScheduleCell::shiftCode. The cell takes the backend's shift_code unchanged,
// so these numbers must stay the same as the ones it sends.
inline constexpr int kTempiRestShift = 0;
inline constexpr int kTempiDayShift = 1;
inline constexpr int kTempiNightShift = 2;

struct TempiScheduleWorkspace {
    QString id;

    bool operator==(const TempiScheduleWorkspace&) const = default;
};

// One member of the team. Rows, edits and reconciling find the agent by agentProfileId, not by
// position in the list.
struct TempiScheduleAgent {
    QString agentProfileId;
    OptionalText memberId;
    OptionalText userUid;
    OptionalText supportAgentId;
    QString displayLabel;
    QString civility;
    QString firstName;
    OptionalText agentCode;
    QString roleCode;
    std::optional<double> salaryFcfa;
    std::optional<double> salaryEurEstimate;
    bool isActive = false;
    bool isArchived = false;
    // The one agent field that reconciling compares to see whether an edit touched the agent.
    bool overtimeEnabled = false;

    static TempiScheduleAgent fromMap(const Json& row);
    bool operator==(const TempiScheduleAgent&) const = default;
};

struct TempiShiftTemplate {
    QString code;
    QString label;
    QString startTime;
    QString endTime;
    int pauseMinutes = 0;
    int expectedWorkMinutes = 0;
    bool isActive = false;

    static TempiShiftTemplate fromMap(const Json& row);
    bool operator==(const TempiShiftTemplate&) const = default;
};

// One day of one agent. Together with the row's agent id, weekNo and weekday identify the cell, so
// a pair must not occur twice for the same agent: the hashes used when edits are settled would
// keep just one of them.
struct TempiScheduleCell {
    int weekNo = 0;
    int weekday = 0; // 1 is Monday
    std::optional<QDate> dateForCurrentCycle;
    int shiftCode = kTempiRestShift;
    QString shiftLabel;
    QString iconKey;
    // Unset on a cell that an edit turned into rest.
    OptionalText startTime;
    OptionalText endTime;
    int pauseMinutes = 0;
    int expectedWorkMinutes = 0;
    bool isActiveWeek = false;
    bool isActiveDay = false;
    bool canEdit = false;

    static TempiScheduleCell fromMap(const Json& row);
    // Every field counts. Reconciling uses this to decide whether a cell still shows an edit, so a
    // new field takes part in that decision too.
    bool operator==(const TempiScheduleCell&) const = default;
};

struct TempiScheduleWeekRow {
    QString agentProfileId;
    QList<TempiScheduleCell> cells;

    static TempiScheduleWeekRow fromMap(const Json& row);
    bool operator==(const TempiScheduleWeekRow&) const = default;
};

// Derived from the cells of both weeks; an edit replaces it as a whole.
struct TempiScheduleTotals {
    int dayCount = 0;
    int nightCount = 0;
    int restCount = 0;
    int totalCount = 0;

    static TempiScheduleTotals fromMap(const Json& row);
    bool operator==(const TempiScheduleTotals&) const = default;
};

// A value type that edits copy instead of changing in place. Its lists are implicitly shared by
// Qt, so a copy is cheap until a list is written to.
struct TempiTeamScheduleMatrix {
    TempiScheduleWorkspace workspace;
    QString timezone;
    // Also taken as the edited week when an agent's row has no cells.
    int activeWeekNo = 1;
    std::optional<QDate> activeWeekStart;
    std::optional<QDate> activeWeekEnd;
    int activeWeekday = 0;
    std::optional<QDate> activeDayDate;
    QString activeWeekLabel;
    bool showTwoWeeks = false;
    bool canEdit = false;
    QList<TempiScheduleAgent> agents;
    QList<TempiShiftTemplate> shiftTemplates;
    QList<TempiScheduleWeekRow> week1;
    QList<TempiScheduleWeekRow> week2;
    TempiScheduleTotals totals;

    static TempiTeamScheduleMatrix fromMap(const Json& answer);
    std::optional<TempiShiftTemplate> shiftTemplate(const QString& code) const;
    /// The rows of week 1, or of week 2 for any other number.
    const QList<TempiScheduleWeekRow>& weekRows(int week) const { return week == 1 ? week1 : week2; }
    bool operator==(const TempiTeamScheduleMatrix&) const = default;
};

} // namespace tempi
