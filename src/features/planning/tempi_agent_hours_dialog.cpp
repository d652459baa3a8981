/*
 * Edits an agent's day and night hours in a dialog and, when given a write, stores them before
 * closing. The form validates, keeps a copy of what it sends and closes only once the write is
 * applied or a later check finds it stored. The write, the check and the calling function share
 * one run object, which remembers hours whose answer was lost. If the dialog is dismissed in that
 * state, the outcome carries those hours so that they can be compared with a planning read later.
 * Permission is asked before the dialog opens and again at each write.
 */
#include "features/planning/tempi_agent_hours_dialog.h"

#include "backend/write_outcome.h"
#include "core/clock.h"
#include "data/api/tempi_team_schedule_api.h"
#include "domain/people/tempi_privacy.h"
#include "domain/schedule/tempi_planning_models.h"
#include "domain/schedule/tempi_schedule_patch.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"
#include "ui/kit/text_field.h"

namespace tempi {
namespace {

const QString kReadOnly = u"Lecture seule."_s;
const QString kPauseHelp = u"Ex: 1 = 1 h, 1,5 = 1 h 30"_s;

// As in the other validators here, no value means that the text is accepted, and a value is the
// message to show.
std::optional<QString> checkTime(const QString& text) {
    if (tempiIsValidTime(text)) return std::nullopt;
    return u"Utilise le format HH:mm."_s;
}

// The controllers are made by the member initialisers, so the day and the night each get their own
// three and typing in one group leaves the other alone.
struct ShiftFields {
    TextController start = makeTextController();
    TextController end = makeTextController();
    TextController pause = makeTextController();

    void fill(const TempiAgentShiftHours& hours) const {
        start->set(hours.start);
        end->set(hours.end);
        pause->set(tempiFormatPauseHours(hours.pauseMinutes));
    }

    // Validated before: an empty pause is none.
    TempiAgentShiftHours read() const {
        // The pause is typed in hours and kept in minutes: "1,5" gives 90. The fallback to 0
        // relies on the validator having refused unreadable text, which would otherwise become no
        // pause at all.
        return {start->value().trimmed(), end->value().trimmed(),
                tempiParsePauseHoursToMinutes(pause->value()).value_or(0)};
    }
};

} // namespace

class TempiShiftHoursFormState : public StateOf<TempiShiftHoursForm> {
    void started() override {
        day_.fill(inputs().initial.day);
        night_.fill(inputs().initial.night);
    }

    // Without a write in the inputs, the hours go straight to `onSave` and the caller decides what
    // to do with them. With one, `onSave` waits until the write is applied, so a failure leaves
    // the dialog open with the typed values.
    Future<> save() {
        if (!write_.maySend() || !form_.validate()) co_return;
        // Read once and copied into both callbacks, so a later check asks about the hours that
        // were sent, not about what the fields hold by then.
        sent_ = TempiAgentHoursResult{day_.read(), night_.read()};
        if (!inputs().save) co_return inputs().onSave(*sent_);
        const TempiShiftHoursSave save = *inputs().save;
        const bool applied =
            co_await write_.send(*this, {.write = [save, hours = *sent_] { return save.write(hours); },
                                         .landed = [save, hours = *sent_] { return save.landed(hours); },
                                         .words = save.words});
        if (applied && mounted()) inputs().onSave(*sent_);
    }

    Future<> check() {
        // The wait comes first in the condition because the form may be gone when it ends;
        // `mounted()` is then tested before the inputs are used.
        if (co_await write_.check(*this) && mounted() && sent_) inputs().onSave(*sent_);
    }

    /// What was saved of a write that failed halfway.
    View savedPart() const {
        // The text stays empty unless the write failed and the caller supplied a way to describe
        // what was saved. The notice itself is part of the form in either case.
        const QString saved =
            write_.failed() && inputs().save && inputs().save->saved ? inputs().save->saved() : QString();
        return LiveNotice{.text = saved, .tone = Tone::warning};
    }

    View group(const QString& title, const QString& prefix, const ShiftFields& fields) const {
        const bool emptyIsZero = inputs().emptyPauseIsZero;
        const bool busy = write_.busy();
        const Validator checkPause = [emptyIsZero](const QString& text) -> std::optional<QString> {
            // Tests whether the parser gave a result, not the result itself, so a pause read as 0
            // minutes is still valid. Blank text passes by the first test only when the caller
            // lets an empty pause mean zero.
            if ((emptyIsZero && text.trimmed().isEmpty()) || tempiParsePauseHoursToMinutes(text)) return std::nullopt;
            return kPauseHelp;
        };
        const auto field = [busy](const QString& name, const QString& label, const TextController& controller,
                                  Validator check, const QString& helper = {}) {
            return Expanded{.child = TextField{.name = name,
                                               .controller = controller,
                                               .label = label,
                                               .helper = helper,
                                               .enabled = !busy,
                                               .validator = std::move(check)}};
        };
        return Column{.gap = 8,
                      .children = {Text{.text = title, .style = {.weight = 800}},
                                   Row{.gap = 10,
                                       .align = Cross::start,
                                       .children = {field(prefix + u"-start"_s, u"Début"_s, fields.start, checkTime),
                                                    field(prefix + u"-end"_s, u"Fin"_s, fields.end, checkTime),
                                                    field(prefix + u"-pause"_s, u"Pause (h)"_s, fields.pause,
                                                          checkPause, kPauseHelp)}}}};
    }

    View build(Context) override {
        Views children;
        if (!inputs().intro.isEmpty()) children.append(Text{.text = inputs().intro});
        children.append(group(inputs().dayTitle, u"tempi-hours-day"_s, day_));
        children.append(group(inputs().nightTitle, u"tempi-hours-night"_s, night_));
        children.append(write_.notice([this] { check(); }));
        children.append(savedPart());
        // One reading of the busy state holds Escape here, while `group` disables the fields in
        // the same way, so the values cannot change under a write that is being sent.
        const bool busy = write_.busy();
        return tempiHoldingEscape(
            busy, DialogBody{.name = inputs().name,
                             .title = inputs().title,
                             .content = Box{.maxWidth = inputs().width,
                                            .child = Provide{form_, Column{.gap = 16, .children = children}}},
                             .actions = write_.actions(inputs().onCancel, Button{.name = u"tempi-hours-save"_s,
                                                                                 .label = u"Enregistrer"_s,
                                                                                 .icon = Icons::save,
                                                                                 .kind = ButtonKind::filled,
                                                                                 .onTap = [this] { save(); }})});
    }

    Form form_;
    TempiFormWrite write_;
    // Empty until the first valid save. `check` needs it to report the hours that were actually
    // sent.
    std::optional<TempiAgentHoursResult> sent_;
    ShiftFields day_;
    ShiftFields night_;
};

std::shared_ptr<ViewState> TempiShiftHoursForm::createState() {
    return std::make_shared<TempiShiftHoursFormState>();
}

namespace {

/// Rebuilt when masking changes, so that the title follows it.
struct AgentHoursTitle {
    std::optional<TempiScheduleAgent> agent;
    TempiShiftHoursForm form;

    View build(Context context) const {
        const bool masked = tempiWatchPrivacy(context);
        TempiShiftHoursForm shown = form;
        const QString name = agent ? agent->displayLabel : u"Agent"_s;
        // "Membre" replaces the name only when there is an agent to hide. Without one the title
        // says "Agent", masked or not.
        shown.title = u"Horaires et pause - "_s + (masked && agent ? u"Membre"_s : name);
        return shown;
    }
};

/// One agent's hours, written into every day and night of both weeks. Setting hours twice changes nothing more, and
/// after a lost answer the planning is read again to tell whether they are stored.
struct AgentHoursRun {
    // Shared by the write, the check and the function that opened the dialog, so that what a write
    // leaves in `unconfirmed` can still be read after the dialog has closed.
    std::shared_ptr<TempiService> service;
    TempiTeamScheduleMatrix matrix;
    QString agentProfileId;
    std::function<bool()> allowed;
    /// The hours of the last write, whose answer was lost, while no read has told since whether they were applied.
    std::optional<TempiAgentHoursResult> unconfirmed;
};

const TempiWriteWords kAgentHoursWords = tempiPlanningWriteWords(u"l’enregistrement des horaires de l’agent"_s, false);

Future<> writeAgentHours(std::shared_ptr<AgentHoursRun> run, TempiAgentHoursResult hours) {
    // Asked again at each write, because the right to edit may have gone while the dialog was
    // open. It throws before the `try`, so a refusal here leaves an earlier unconfirmed write on
    // record.
    tempiRequirePlanningEdit(run->allowed);
    // Without a day or a night there is nothing to write: the caller says so once the dialog has closed.
    const QList<TempiScheduleCellWrite> writes = tempiAgentHoursWrites(run->matrix, run->agentProfileId, hours);
    try {
        co_await TempiTeamScheduleRepository::writeTeamScheduleCells(run->service->api(), run->matrix.workspace.id,
                                                                     writes);
    } catch (...) {
        // Only a failure whose outcome is unknown leaves hours to confirm; a definite one clears
        // them. Rethrowing lets the form's write handle the failure.
        run->unconfirmed.reset();
        if (writeFailureOf(Failure::current()) == WriteFailure::notConfirmed) run->unconfirmed = hours;
        throw;
    }
    run->unconfirmed.reset();
}

/// Every day and night of the agent, in both weeks, holds the hours of its kind.
bool holdsAgentHours(const TempiTeamScheduleMatrix& stored, const QString& agentProfileId,
                     const TempiAgentHoursResult& hours) {
    // An agent with no day or night cell gives false: finding nothing that differs is not proof
    // that the hours were stored.
    bool any = false;
    for (const QList<TempiScheduleWeekRow>* week : {&stored.week1, &stored.week2})
        for (const TempiScheduleWeekRow& row : *week) {
            if (row.agentProfileId != agentProfileId) continue;
            for (const TempiScheduleCell& cell : row.cells) {
                if (cell.shiftCode != kTempiDayShift && cell.shiftCode != kTempiNightShift) continue;
                const TempiAgentShiftHours& own = cell.shiftCode == kTempiDayShift ? hours.day : hours.night;
                // Stored times may carry seconds, so the first five characters are compared:
                // "08:00:00" matches "08:00". A missing time becomes empty text and differs from
                // any typed one. A single differing cell is enough to answer no.
                if (cell.startTime.value_or(QString()).left(5) != own.start ||
                    cell.endTime.value_or(QString()).left(5) != own.end || cell.pauseMinutes != own.pauseMinutes)
                    return false;
                any = true;
            }
        }
    return any;
}

Future<bool> agentHoursLanded(std::shared_ptr<AgentHoursRun> run, TempiAgentHoursResult hours) {
    const TempiTeamScheduleMatrix stored = co_await tempiReadStoredPlanning(run->service, run->matrix.workspace.id);
    // Cleared only after the read has succeeded. If the read throws, the hours stay unconfirmed,
    // and closing the dialog still warns the user. A read that finds other hours clears them too,
    // since the answer is then known.
    run->unconfirmed.reset();
    co_return holdsAgentHours(stored, run->agentProfileId, hours);
}

Future<std::optional<TempiAgentHoursResult>> showAgentHoursDialog(std::optional<TempiScheduleAgent> agent,
                                                                  Context context, TempiTeamScheduleMatrix matrix,
                                                                  TempiScheduleWeekRow row,
                                                                  std::optional<TempiShiftHoursSave> save) {
    // The callback captures copies of the matrix, the row and the save, as the dialog outlives
    // this call. Saving closes it with the hours and cancelling closes it with none, which is how
    // callers tell the two apart.
    return tempiShowDialog<TempiAgentHoursResult>(
        context, {.maxWidth = 600}, [=](Context, Close<TempiAgentHoursResult> close) {
            return AgentHoursTitle{
                .agent = agent,
                .form = {.name = u"tempi-agent-hours-dialog"_s,
                         .intro = u"Ces horaires remplacent les heures Jour/Nuit de cet agent dans la rotation "
                                  u"visible. Performance utilisera ce planning."_s,
                         .dayTitle = u"Travail de jour"_s,
                         .nightTitle = u"Travail de nuit"_s,
                         .width = 520,
                         .initial = {tempiInitialAgentHours(matrix, row, kTempiDayShift),
                                     tempiInitialAgentHours(matrix, row, kTempiNightShift)},
                         .save = save,
                         .onSave = [close](TempiAgentHoursResult result) { close(result); },
                         .onCancel = [close] { close(); }}};
        });
}

} // namespace

// Gives planning writes one wording. A refusal containing `planning_read_only` gets a cause the
// user can act on; for any other failure the cause is left empty.
TempiWriteWords tempiPlanningWriteWords(QString subject, bool feminine) {
    return {.subject = std::move(subject), .feminine = feminine, .refusalCause = [](const Failure& failure) -> QString {
                if (failure.text().contains(u"planning_read_only"))
                    return u"le planning n’est plus modifiable ici, actualisez la page"_s;
                return {};
            }};
}

// Throws the same `planning_read_only` text that `tempiPlanningWriteWords` looks for, so a refusal
// decided here is explained like one from the server.
void tempiRequirePlanningEdit(const std::function<bool()>& allowed) {
    if (!allowed()) throw BackendError(u"42501"_s, u"planning_read_only"_s);
}

// Reads both weeks, since the hours are written to both. An absent planning is thrown as an error,
// so a caller cannot mistake "could not be read" for "not stored".
Future<TempiTeamScheduleMatrix> tempiReadStoredPlanning(std::shared_ptr<TempiService> service, QString workspaceId) {
    const auto read = co_await TempiTeamScheduleRepository::fetchTeamScheduleMatrix(
        service->api(), {.workspaceId = workspaceId, .date = localDate(now()), .showTwoWeeks = true});
    if (!read) throw BackendError(u"503"_s, u"planning_unreadable"_s);
    co_return *read;
}

// Passes no write, so the dialog only collects hours and returns them; storing them is left to the
// caller.
Future<std::optional<TempiAgentHoursResult>> showTempiAgentHoursDialog(std::optional<TempiScheduleAgent> agent,
                                                                       Context context, TempiTeamScheduleMatrix matrix,
                                                                       TempiScheduleWeekRow row) {
    return showAgentHoursDialog(std::move(agent), context, std::move(matrix), std::move(row), std::nullopt);
}

Future<TempiAgentHoursOutcome> tempiConfigureAgentScheduleHours(std::function<bool()> allowed, Context context,
                                                                TempiTeamScheduleMatrix matrix,
                                                                TempiScheduleWeekRow row,
                                                                std::shared_ptr<TempiService> service) {
    if (!matrix.canEdit || !allowed()) co_return {kReadOnly};
    std::optional<TempiScheduleAgent> agent;
    const auto found = std::ranges::find(matrix.agents, row.agentProfileId, &TempiScheduleAgent::agentProfileId);
    if (found != matrix.agents.end()) agent = *found;
    // Holds its own copy of the matrix. The cells to write come from the planning as it was when
    // the dialog opened, not from a newer one.
    const auto run = std::make_shared<AgentHoursRun>(AgentHoursRun{service, matrix, row.agentProfileId, allowed});
    const TempiShiftHoursSave save{
        .write = [run](TempiAgentHoursResult hours) { return writeAgentHours(run, std::move(hours)); },
        .landed = [run](TempiAgentHoursResult hours) { return agentHoursLanded(run, std::move(hours)); },
        .words = kAgentHoursWords};
    const auto hours = co_await showAgentHoursDialog(agent, context, matrix, row, save);
    // Dismissed while a lost answer was not yet checked: the hours may be stored, and the user is told to look.
    if (!hours && run->unconfirmed)
        co_return {tempiAgentHoursUnconfirmedText(), TempiUnconfirmedAgentHours{row.agentProfileId, *run->unconfirmed}};
    // Reached when the dialog was dismissed with nothing in doubt. It has to follow the
    // unconfirmed test, because both cases come back without hours.
    if (!hours) co_return {QString()};
    // Works out the same list as the write did, from the same matrix and hours, to tell an agent
    // without day or night cells from a real update.
    if (tempiAgentHoursWrites(matrix, row.agentProfileId, *hours).isEmpty())
        co_return {u"Aucune cellule Jour/Nuit à mettre à jour."_s};
    co_return {};
}

bool tempiAgentHoursStored(const TempiTeamScheduleMatrix& stored, const TempiUnconfirmedAgentHours& sent) {
    return holdsAgentHours(stored, sent.agentProfileId, sent.hours);
}

// Lets a caller settle a lost answer from a planning it has read since, in the same words as the
// dialog's own write.
QString tempiAgentHoursFoundText(const TempiTeamScheduleMatrix& stored, const TempiUnconfirmedAgentHours& sent) {
    return tempiWriteFoundText(tempiAgentHoursStored(stored, sent), kAgentHoursWords);
}

QString tempiAgentHoursUnconfirmedText() {
    return tempiWriteUnconfirmedText(kAgentHoursWords);
}

// For callers that know only the profile: it reads the planning, finds the agent's row and opens
// the same dialog. A failed read and an absent planning give the same message.
Future<TempiAgentHoursOutcome>
tempiConfigureAgentScheduleHoursForProfile(QString agentProfileId, std::function<bool()> allowed, Context context,
                                           std::shared_ptr<TempiService> service, QString workspaceId) {
    if (!allowed()) co_return {kReadOnly};
    const auto read = co_await settle(TempiTeamScheduleRepository::fetchTeamScheduleMatrix(
        service->api(), {.workspaceId = workspaceId, .date = localDate(now()), .showTwoWeeks = true}));
    if (!read.ok() || !read.value()) co_return {u"Planning indisponible pour cet agent."_s};
    const TempiTeamScheduleMatrix matrix = *read.value();
    // Permission is asked a second time because it may have changed during the read. The workspace
    // is compared so that hours are not edited in a planning other than the one requested.
    if (!matrix.canEdit || !allowed() || matrix.workspace.id != workspaceId)
        co_return {u"Lecture seule: horaires agent non modifiables."_s};
    // The first week is preferred and the second is used only if the agent is missing there. The
    // pointer refers into `matrix`, which must stay alive until the row has been copied into the
    // next call.
    const TempiScheduleWeekRow* row = tempiScheduleRowFor(matrix.week1, agentProfileId);
    if (!row) row = tempiScheduleRowFor(matrix.week2, agentProfileId);
    if (!row) co_return {u"Agent introuvable dans le planning actif."_s};
    co_return co_await tempiConfigureAgentScheduleHours(allowed, context, matrix, *row, service);
}

} // namespace tempi
