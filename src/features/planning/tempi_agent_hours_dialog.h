// The dialog in which an administrator gives one agent personal day and night hours, and what saving them does.
#pragma once

#include "data/tempi_api.h"
#include "domain/schedule/tempi_agent_hours.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/view/views.h"

namespace tempi {

/// How a write of the planning's own settings names itself, saying so when the planning is no longer editable here.
TempiWriteWords tempiPlanningWriteWords(QString subject, bool feminine);

/// Refuses a planning write, as the backend would, once the page may no longer edit its planning.
void tempiRequirePlanningEdit(const std::function<bool()>& allowed);

/// The workspace's two weeks as stored, read again to check a write whose answer was lost; fails when they cannot be
/// read, so that the write stays unconfirmed.
Future<TempiTeamScheduleMatrix> tempiReadStoredPlanning(std::shared_ptr<TempiService> service, QString workspaceId);

/// Saves the hours from inside the form, which stays open and busy until they are applied.
struct TempiShiftHoursSave {
    std::function<Future<>(TempiAgentHoursResult)> write;
    /// Read again after a lost answer: whether the hours are found saved.
    std::function<Future<bool>(TempiAgentHoursResult)> landed;
    TempiWriteWords words;
    /// After a failure, what was saved all the same; empty when nothing was.
    std::function<QString()> saved;
};

// The day and night groups of three fields that the agent's hours and the workspace's shift templates share. It
// stays open while a time or a pause does not read.
struct TempiShiftHoursForm {
    QString name;
    QString title;
    QString intro;
    QString dayTitle;
    QString nightTitle;
    int width = 520;
    TempiAgentHoursResult initial;
    // Otherwise an empty pause is refused like any other that does not read.
    bool emptyPauseIsZero = false;
    /// Without it `onSave` is told as soon as the hours read.
    std::optional<TempiShiftHoursSave> save;
    /// With `save`, once they are saved.
    Callback<TempiAgentHoursResult> onSave;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();
};

// Stays open while a time or a pause does not read; none when dismissed.
Future<std::optional<TempiAgentHoursResult>> showTempiAgentHoursDialog(std::optional<TempiScheduleAgent> agent,
                                                                       Context context, TempiTeamScheduleMatrix matrix,
                                                                       TempiScheduleWeekRow row);

/// An agent's hours whose write was left unconfirmed when their dialog closed.
struct TempiUnconfirmedAgentHours {
    QString agentProfileId;
    TempiAgentHoursResult hours;
};

struct TempiAgentHoursOutcome {
    /// None when saved (the caller reloads), an empty text when nothing happened, else the message to show.
    OptionalText message;
    /// With a message that says the hours are not confirmed: the next read of the planning tells what became of them.
    std::optional<TempiUnconfirmedAgentHours> unconfirmed;
};

// `matrix` and `row` are as the backend stored them, not converted to the page's zone.
Future<TempiAgentHoursOutcome> tempiConfigureAgentScheduleHours(std::function<bool()> allowed, Context context,
                                                                TempiTeamScheduleMatrix matrix,
                                                                TempiScheduleWeekRow row,
                                                                std::shared_ptr<TempiService> service);

// Whether every day and night of the agent holds the hours sent. `stored` is as the backend gave it.
bool tempiAgentHoursStored(const TempiTeamScheduleMatrix& stored, const TempiUnconfirmedAgentHours& sent);

// What a planning read since the dialog closed tells of hours left unconfirmed: that they are stored, or that they are
// not and may be sent again.
QString tempiAgentHoursFoundText(const TempiTeamScheduleMatrix& stored, const TempiUnconfirmedAgentHours& sent);

// What a page says of hours left unconfirmed when the planning cannot be read to tell: "Actualisez" before sending.
QString tempiAgentHoursUnconfirmedText();

// From the agents page, which has no planning loaded: the workspace's two weeks are read first.
Future<TempiAgentHoursOutcome>
tempiConfigureAgentScheduleHoursForProfile(QString agentProfileId, std::function<bool()> allowed, Context context,
                                           std::shared_ptr<TempiService> service, QString workspaceId);

} // namespace tempi
