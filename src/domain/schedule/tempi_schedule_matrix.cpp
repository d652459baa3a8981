/*
 * Turns the backend's JSON answer about a team's planning into plain value structs.
 * TempiTeamScheduleMatrix::fromMap is the entry point: it reads the single values itself and hands
 * each list to the fromMap of its element type, down to the cells of each week row. Nothing is
 * kept between calls, so the result depends on the answer alone. The template lookup at the end
 * serves the edits, which need the hours of a day or night shift.
 */
#include "domain/schedule/tempi_schedule_matrix.h"

#include "domain/pay/tempi_salary.h"
#include "domain/people/tempi_person_name.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {

namespace {

// The backend sends "08:00:00".
QString hoursAndMinutes(const Json& time) {
    // Five characters keep "08:00" of "08:00:00"; a shorter or empty text comes back whole.
    return time.text().left(5);
}

} // namespace

// The agentProfileId read here is what ties an agent to its week rows, which carry the same id.
TempiScheduleAgent TempiScheduleAgent::fromMap(const Json& row) {
    return {
        .agentProfileId = row["agent_profile_id"].text(),
        .memberId = row["member_id"].optText(),
        .userUid = row["user_uid"].optText(),
        .supportAgentId = row["support_agent_id"].optText(),
        .displayLabel = tempiPersonDisplayName(row["display_label"].optText()),
        .civility = row["civility"].text(),
        .firstName = tempiPersonDisplayName(row["first_name"].optText()),
        .agentCode = row["agent_code"].optText(),
        .roleCode = row["role_code"].text(),
        .salaryFcfa = tempiStoredSalary(row["salary_fcfa"]),
        .salaryEurEstimate = tempiStoredSalary(row["salary_eur_estimate"]),
        .isActive = row["is_active"].flag(),
        .isArchived = row["is_archived"].flag(),
        .overtimeEnabled = row["overtime_enabled"].flag(),
    };
}

// The times stay plain strings here, while a cell passes them through nonEmpty and holds them as
// optionals.
TempiShiftTemplate TempiShiftTemplate::fromMap(const Json& row) {
    return {
        .code = row["code"].text(),
        .label = row["label"].text(),
        .startTime = hoursAndMinutes(row["start_time"]),
        .endTime = hoursAndMinutes(row["end_time"]),
        .pauseMinutes = row["pause_minutes"].integer(),
        .expectedWorkMinutes = row["expected_work_minutes"].integer(),
        .isActive = row["is_active"].flag(),
    };
}

// The shift is read as a number, to be compared with kTempiRestShift and its siblings, whereas a
// template's code is text such as "day".
TempiScheduleCell TempiScheduleCell::fromMap(const Json& row) {
    return {
        .weekNo = row["week_no"].integer(),
        .weekday = row["weekday"].integer(),
        .dateForCurrentCycle = row["date_for_current_cycle"].optDate(),
        .shiftCode = row["shift_code"].integer(),
        .shiftLabel = row["shift_label"].text(),
        .iconKey = row["icon_key"].text(),
        .startTime = nonEmpty(hoursAndMinutes(row["start_time"])),
        .endTime = nonEmpty(hoursAndMinutes(row["end_time"])),
        .pauseMinutes = row["pause_minutes"].integer(),
        .expectedWorkMinutes = row["expected_work_minutes"].integer(),
        .isActiveWeek = row["is_active_week"].flag(),
        .isActiveDay = row["is_active_day"].flag(),
        // A cell the backend says nothing about follows the matrix.
        .canEdit = row["can_edit"].flag(true),
    };
}

// The cells keep the order of the answer. Code that pairs days of two weeks looks them up by
// weekday, not by position.
TempiScheduleWeekRow TempiScheduleWeekRow::fromMap(const Json& row) {
    return {.agentProfileId = row["agent_profile_id"].text(), .cells = row["cells"].rows(TempiScheduleCell::fromMap)};
}

// These counts come from the backend and last until the first local edit, when
// tempiCopyScheduleMatrix counts them again from the rows.
TempiScheduleTotals TempiScheduleTotals::fromMap(const Json& row) {
    return {
        .dayCount = row["day_count"].integer(),
        .nightCount = row["night_count"].integer(),
        .restCount = row["rest_count"].integer(),
        .totalCount = row["total_count"].integer(),
    };
}

// Two values have a fallback of their own: the timezone takes kTempiDefaultTimezone and the active
// week number takes 1, so week 1 is the active one when the answer names none.
TempiTeamScheduleMatrix TempiTeamScheduleMatrix::fromMap(const Json& answer) {
    return {
        .workspace = {.id = answer["workspace"]["id"].text()},
        .timezone = answer["timezone"].text(kTempiDefaultTimezone),
        .activeWeekNo = answer["active_week_no"].integer(1),
        .activeWeekStart = answer["active_week_start_date"].optDate(),
        .activeWeekEnd = answer["active_week_end_date"].optDate(),
        .activeWeekday = answer["active_weekday"].integer(),
        .activeDayDate = answer["active_day_date"].optDate(),
        .activeWeekLabel = answer["active_week_label"].text(),
        .showTwoWeeks = answer["show_two_weeks"].flag(),
        .canEdit = answer["can_edit"].flag(),
        .agents = answer["agents"].rows(TempiScheduleAgent::fromMap),
        .shiftTemplates = answer["shift_templates"].rows(TempiShiftTemplate::fromMap),
        .week1 = answer["week1"].rows(TempiScheduleWeekRow::fromMap),
        .week2 = answer["week2"].rows(TempiScheduleWeekRow::fromMap),
        .totals = TempiScheduleTotals::fromMap(answer["totals"]),
    };
}

// Both codes are normalized before they are compared, and the first match wins. isActive is not
// looked at. The result is a copy, so it stays valid when the matrix is changed or destroyed.
std::optional<TempiShiftTemplate> TempiTeamScheduleMatrix::shiftTemplate(const QString& code) const {
    for (const TempiShiftTemplate& candidate : shiftTemplates)
        if (normalized(candidate.code) == normalized(code)) return candidate;
    // With no match, tempiCopyScheduleShift leaves the times unset and the pause at 0.
    return std::nullopt;
}

} // namespace tempi
