/*
 * Runs three workspace-wide planning actions: setting the rotation anchor, saving the day and
 * night templates, and syncing agents. The first two open a dialog whose form sends the write
 * through callbacks, while the coroutine that opened it waits for it to close. Callbacks and
 * coroutine share a run object that records what is known of the writes and, after a dismissal,
 * decides the text returned. A lost answer is settled by reading the stored planning again and
 * comparing it with what was sent. The right to edit is asked before a dialog opens and again
 * before each write.
 */
#include "features/planning/tempi_planning_admin.h"

#include "backend/write_outcome.h"
#include "core/clock.h"
#include "core/date_time.h"
#include "data/api/tempi_team_schedule_api.h"
#include "domain/format/tempi_formatters.h"
#include "features/planning/tempi_agent_hours_dialog.h"
#include "ui/kit/choices.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/kit.h"
#include "ui/kit/text_field.h"

namespace tempi {
namespace {

// The answer to an action refused before a dialog is opened or anything is sent.
const QString kReadOnly = u"Lecture seule."_s;

// The fallback serves a workspace that has no template under this code, so that the form always
// has hours to start from.
TempiAgentShiftHours templateHours(const TempiTeamScheduleMatrix& matrix, const QString& code,
                                   TempiAgentShiftHours fallback) {
    const auto shift = matrix.shiftTemplate(code);
    return shift ? TempiAgentShiftHours{shift->startTime, shift->endTime, shift->pauseMinutes} : fallback;
}

struct AnchorForm {
    // Only preselects the rotation week: the state copies it in started() and works on its copy
    // from then on.
    int week = 1;
    /// Without it `onApply` is told as soon as the date reads.
    TempiAnchorSave save;
    /// With `save`, once the anchor is applied.
    Callback<TempiAnchorResult> onApply;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();
};

class AnchorFormState : public StateOf<AnchorForm> {
    // Anything but 2 becomes 1, so week_ stays within 1 and 2, which the selector's index and the
    // 3 - weekNo of followsAnchor rely on. A week of 0 or 3 therefore opens on Semaine 1.
    void started() override { week_ = inputs().week == 2 ? 2 : 1; }

    // Without a save the anchor goes straight to onApply; with one, onApply waits until the write
    // is known to be applied. A date that does not parse ends the call before anything is sent,
    // and the dialog stays open.
    Future<> apply() {
        if (!write_.maySend()) co_return;
        const auto date = tempiParseTypedDate(date_->value());
        if (!date) co_return;
        // Kept as a member because check() runs later and must report the anchor that was sent,
        // not what the fields hold by then.
        sent_ = TempiAnchorResult{*date, week_};
        if (!inputs().save) co_return inputs().onApply(*sent_);
        const bool applied = co_await write_.send(*this, inputs().save(*sent_));
        // The dialog may have gone while the write was awaited, so mounted() is tested before the
        // inputs are used again.
        if (applied && mounted()) inputs().onApply(*sent_);
    }

    // Settles a write whose answer was lost. When the check finds it applied, the dialog ends as
    // after a normal save, with the anchor kept in sent_; otherwise it stays open.
    Future<> check() {
        if (co_await write_.check(*this) && mounted() && sent_) inputs().onApply(*sent_);
    }

    View build(Context) override {
        // While busy, the date field and the week selector are disabled, so that what they show
        // cannot drift from the anchor being sent.
        const bool busy = write_.busy();
        // The selector counts from 0 and the weeks from 1: choosing Semaine 2 gives index 1 and
        // week_ 2, and .selected takes the 1 off again.
        const Callback<int> chooseWeek = [this](int index) {
            week_ = index + 1;
            rebuild();
        };
        return tempiHoldingEscape(
            busy,
            DialogBody{.name = u"tempi-anchor-dialog"_s,
                       .title = u"Définir l'ancrage"_s,
                       .content = Box{.maxWidth = 360,
                                      .child = Column{.gap = 14,
                                                      .children = {TextField{.name = u"tempi-anchor-date"_s,
                                                                             .controller = date_,
                                                                             .label = u"Date"_s,
                                                                             .hint = u"JJ/MM/AAAA"_s,
                                                                             .enabled = !busy},
                                                                   Segmented{.name = u"tempi-anchor-week"_s,
                                                                             .choices = {{.label = u"Semaine 1"_s},
                                                                                         {.label = u"Semaine 2"_s}},
                                                                             .selected = week_ - 1,
                                                                             .onChanged = busy ? nullptr : chooseWeek},
                                                                   write_.notice([this] { check(); })}}},
                       .actions = write_.actions(inputs().onCancel, Button{.name = u"tempi-anchor-apply"_s,
                                                                           .label = u"Appliquer"_s,
                                                                           .icon = Icons::flag,
                                                                           .kind = ButtonKind::filled,
                                                                           .onTap = [this] { apply(); }})});
    }

    TextController date_ = makeTextController(formatDate(QDate(2026, 5, 22)));
    int week_ = 1;
    TempiFormWrite write_;
    std::optional<TempiAnchorResult> sent_;
};

std::shared_ptr<ViewState> AnchorForm::createState() {
    return std::make_shared<AnchorFormState>();
}

// Shared by the form's write and by the texts given after the dialog has closed, so that both name
// the write alike. The false is for the masculine French noun.
const TempiWriteWords kAnchorWords = tempiPlanningWriteWords(u"l’ancrage de la rotation"_s, false);

/// Whether the planning read follows the anchor: the week it shows has the number that the anchor gives it, counted in
/// whole weeks from the anchor's.
/// None when the read does not say which week it shows.
std::optional<bool> followsAnchor(const TempiTeamScheduleMatrix& stored, const TempiAnchorResult& anchor) {
    // Either date will do, since the division below brings any day to its Monday-based week. When
    // both are missing the result is a null QDate, which is not valid.
    const QDate shown = stored.activeWeekStart.value_or(stored.activeDayDate.value_or(QDate()));
    if (!shown.isValid()) return std::nullopt;
    // Julian day 0 is a Monday.
    const qint64 weeks = shown.toJulianDay() / 7 - anchor.anchorDate.toJulianDay() / 7;
    // An even distance keeps the anchor's number and an odd one swaps it, as 3 - 1 is 2 and 3 - 2
    // is 1. With Friday 22 May 2026 anchored as week 1, the week of Monday 25 May is 1 week away
    // and must be week 2. Comparing with 0 also suits weeks before the anchor, where -1 % 2 is -1.
    return stored.activeWeekNo == (weeks % 2 == 0 ? anchor.weekNo : 3 - anchor.weekNo);
}

/// Setting the anchor twice changes nothing more; after a lost answer the planning is read again to tell whether the
/// weeks follow it.
struct AnchorRun {
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    // Asked again at each write, since the right to edit can end while the dialog is open.
    std::function<bool()> allowed;
    /// The anchor of the last write, whose answer was lost, while no read has told since whether it was applied.
    std::optional<TempiAnchorResult> unconfirmed;
};

Future<> writeAnchor(std::shared_ptr<AnchorRun> run, TempiAnchorResult anchor) {
    tempiRequirePlanningEdit(run->allowed);
    // Comes after the permission check, so that a refused retry leaves an earlier doubt in place.
    // From here on only the write about to be sent counts.
    run->unconfirmed.reset();
    try {
        co_await TempiTeamScheduleRepository::setScheduleRotationAnchor(
            run->service->api(),
            {.workspaceId = run->workspaceId, .anchorDate = anchor.anchorDate, .anchorWeekNo = anchor.weekNo});
    } catch (...) {
        // Only a write with an unknown result is remembered; after a definite failure there is
        // nothing for a later read to settle. The failure is passed on to the form either way.
        if (writeFailureOf(Failure::current()) == WriteFailure::notConfirmed) run->unconfirmed = anchor;
        throw;
    }
}

// A failed read and a read without its week both throw before the reset, so the anchor stays
// unconfirmed and is still reported if the dialog is then dismissed. Once the read can tell, the
// doubt is over, whether the answer is yes or no.
Future<bool> anchorLanded(std::shared_ptr<AnchorRun> run, TempiAnchorResult anchor) {
    const TempiTeamScheduleMatrix stored = co_await tempiReadStoredPlanning(run->service, run->workspaceId);
    const std::optional<bool> follows = followsAnchor(stored, anchor);
    if (!follows) throw FormatError(u"Team schedule without its week."_s);
    run->unconfirmed.reset();
    co_return *follows;
}

Future<TempiPlanningAdminOutcome> tempiSetScheduleRotationAnchor(std::function<bool()> allowed, Context context,
                                                                 TempiTeamScheduleMatrix matrix,
                                                                 std::shared_ptr<TempiService> service) {
    if (!matrix.canEdit || !allowed()) co_return {kReadOnly};
    const auto run = std::make_shared<AnchorRun>(AnchorRun{service, matrix.workspace.id, allowed});
    // The inner lambdas hold the run by shared pointer and the anchor by value, because they are
    // called after this one has returned and must write to the same run that is read below.
    const TempiAnchorSave save = [run](TempiAnchorResult anchor) {
        return TempiWriteAttempt{.write = [run, anchor] { return writeAnchor(run, anchor); },
                                 .landed = [run, anchor] { return anchorLanded(run, anchor); },
                                 .words = kAnchorWords};
    };
    const auto anchor = co_await showTempiRotationAnchorDialog(matrix.activeWeekNo, context, save);
    if (anchor) co_return {std::nullopt};
    // Dismissed while a lost answer was not yet checked: the page's next read of the planning tells.
    if (const auto sent = run->unconfirmed)
        co_return {tempiWriteUnconfirmedText(kAnchorWords), [sent = *sent](const TempiTeamScheduleMatrix& stored) {
                       // Called after this coroutine has ended, hence its own copy of the anchor.
                       // A read that does not show its week settles nothing, so the unconfirmed
                       // text is given again.
                       const std::optional<bool> follows = followsAnchor(stored, sent);
                       return follows ? tempiWriteFoundText(*follows, kAnchorWords)
                                      : tempiWriteUnconfirmedText(kAnchorWords);
                   }};
    co_return {QString()};
}

/// The workspace's day and night hours, saved one after the other. A day saved already is not sent again while its
/// hours are unchanged, so that a retry after the night failed, or a check after a lost answer, says what is missing.
struct ShiftTemplateRun {
    std::shared_ptr<TempiService> service;
    TempiTeamScheduleMatrix matrix;
    std::function<bool()> allowed;
    // Hours known to be stored, from an accepted write or from a later read; empty while that is
    // not known. They are kept as values, not flags, so that an edited day is seen as different
    // and sent again.
    std::optional<TempiAgentShiftHours> savedDay;
    std::optional<TempiAgentShiftHours> savedNight;

    /// The night saved too, or a day saved alone.
    QString savedText() const {
        if (savedDay && !savedNight) return u"L’horaire de jour est enregistré ; l’horaire de nuit ne l’est pas."_s;
        return {};
    }
};

Future<> upsertTemplate(std::shared_ptr<ShiftTemplateRun> run, QString code, QString label,
                        TempiAgentShiftHours shift) {
    // Asked for each template, so that a right lost after the day was saved still stops the night.
    tempiRequirePlanningEdit(run->allowed);
    co_await TempiTeamScheduleRepository::upsertShiftTemplate(run->service->api(),
                                                              {.workspaceId = run->matrix.workspace.id,
                                                               .code = code,
                                                               .label = label,
                                                               .startTime = shift.start,
                                                               .endTime = shift.end,
                                                               .pauseMinutes = shift.pauseMinutes});
}

Future<> writeShiftTemplates(std::shared_ptr<ShiftTemplateRun> run, TempiAgentHoursResult hours) {
    // An empty savedDay differs from any hours, so the first attempt sends the day. If the night
    // then fails, a retry with the same day skips this block and sends the night alone.
    if (run->savedDay != hours.day) {
        // Both are forgotten before the send, so that a failure or a lost answer does not leave
        // older hours reported as saved.
        run->savedDay.reset();
        run->savedNight.reset();
        co_await upsertTemplate(run, u"day"_s, u"Jour"_s, hours.day);
        run->savedDay = hours.day;
    }
    // The night is sent at every attempt, even when it is unchanged.
    run->savedNight.reset();
    co_await upsertTemplate(run, u"night"_s, u"Nuit"_s, hours.night);
    run->savedNight = hours.night;
}

// Only the first five characters of the stored times are compared, so that a stored 08:00:00
// equals the form's 08:00. A missing template never matches.
bool holds(const std::optional<TempiShiftTemplate>& stored, const TempiAgentShiftHours& hours) {
    return stored && stored->startTime.left(5) == hours.start && stored->endTime.left(5) == hours.end &&
           stored->pauseMinutes == hours.pauseMinutes;
}

Future<bool> shiftTemplatesLanded(std::shared_ptr<ShiftTemplateRun> run, TempiAgentHoursResult hours) {
    const TempiTeamScheduleMatrix read = co_await tempiReadStoredPlanning(run->service, run->matrix.workspace.id);
    // The read replaces what the run believed, in both directions. If it finds the day but not the
    // night, the check answers false and the next write sends only the night.
    run->savedDay = holds(read.shiftTemplate(u"day"_s), hours.day) ? std::optional(hours.day) : std::nullopt;
    run->savedNight = holds(read.shiftTemplate(u"night"_s), hours.night) ? std::optional(hours.night) : std::nullopt;
    co_return run->savedDay && run->savedNight;
}

// Answers none when both templates are saved, otherwise the read-only text or what savedText() has
// to say after a dismissal.
Future<OptionalText> tempiConfigureScheduleHours(std::function<bool()> allowed, Context context,
                                                 TempiTeamScheduleMatrix matrix,
                                                 std::shared_ptr<TempiService> service) {
    if (!matrix.canEdit || !allowed()) co_return kReadOnly;
    const auto run = std::make_shared<ShiftTemplateRun>(ShiftTemplateRun{service, matrix, allowed});
    const TempiShiftHoursSave save{
        .write = [run](TempiAgentHoursResult hours) { return writeShiftTemplates(run, std::move(hours)); },
        .landed = [run](TempiAgentHoursResult hours) { return shiftTemplatesLanded(run, std::move(hours)); },
        .words = tempiPlanningWriteWords(u"l’enregistrement des horaires"_s, false),
        .saved = [run] { return run->savedText(); }};
    const auto hours = co_await showTempiShiftTemplateDialog(context, matrix, save);
    if (hours) co_return std::nullopt;
    // Dismissed: a cancel says nothing, unless half of the hours were saved before.
    co_return run->savedText();
}

} // namespace

Future<std::optional<TempiAgentHoursResult>>
showTempiShiftTemplateDialog(Context context, TempiTeamScheduleMatrix matrix, std::optional<TempiShiftHoursSave> save) {
    // The default night ends at an earlier clock time than it starts, as it runs past midnight;
    // its pause of 240 is in minutes, like the day's 60.
    const TempiAgentHoursResult initial{templateHours(matrix, u"day"_s, {u"08:00"_s, u"17:00"_s, 60}),
                                        templateHours(matrix, u"night"_s, {u"18:30"_s, u"08:00"_s, 240})};
    // The builder captures by value, since it runs after this function has returned its future.
    // Calling close without a result is what makes a cancel come back as none.
    return tempiShowDialog<TempiAgentHoursResult>(
        context, {.maxWidth = 600}, [=](Context, Close<TempiAgentHoursResult> close) {
            return TempiShiftHoursForm{.name = u"tempi-shift-template-dialog"_s,
                                       .title = u"Configurer les horaires"_s,
                                       .dayTitle = u"Horaire de jour"_s,
                                       .nightTitle = u"Horaire de nuit"_s,
                                       .width = 460,
                                       .initial = initial,
                                       .emptyPauseIsZero = true,
                                       .save = save,
                                       .onSave = [close](TempiAgentHoursResult result) { close(result); },
                                       .onCancel = [close] { close(); }};
        });
}

Future<std::optional<TempiAnchorResult>> showTempiRotationAnchorDialog(int week, Context context,
                                                                       TempiAnchorSave save) {
    return tempiShowDialog<TempiAnchorResult>(context, {.maxWidth = 600}, [=](Context, Close<TempiAnchorResult> close) {
        return AnchorForm{.week = week,
                          .save = save,
                          .onApply = [close](TempiAnchorResult result) { close(result); },
                          .onCancel = [close] { close(); }};
    });
}

Future<TempiPlanningAdminOutcome> tempiRunPlanningAdminAction(TempiPlanningAdminAction action,
                                                              std::function<bool()> allowed, Context context,
                                                              TempiTeamScheduleMatrix matrix,
                                                              std::shared_ptr<TempiService> service) {
    // The page may have gone or lost its right to edit since the action was chosen, so this is
    // tested before any dialog uses the context.
    if (!context.mounted() || !matrix.canEdit || !allowed()) co_return {kReadOnly};
    switch (action) {
    case TempiPlanningAdminAction::setAnchor:
        co_return co_await tempiSetScheduleRotationAnchor(allowed, context, matrix, service);
    case TempiPlanningAdminAction::configureHours:
        // Only the message is filled in here and for the sync; foundIn stays empty, as only the
        // anchor leaves something for a later read to tell.
        co_return {co_await tempiConfigureScheduleHours(allowed, context, matrix, service)};
    case TempiPlanningAdminAction::syncAgents:
        co_return {co_await tempiSyncCrewpodAgents(allowed, service, matrix.workspace.id)};
    }
    co_return {kReadOnly};
}

// Has no dialog and catches nothing: a false answer becomes a message, while a failure thrown by
// the call reaches the caller.
Future<OptionalText> tempiSyncCrewpodAgents(std::function<bool()> allowed, std::shared_ptr<TempiService> service,
                                            QString workspaceId) {
    if (!allowed()) co_return kReadOnly;
    const bool synced = co_await TempiTeamScheduleRepository::syncCrewpodAgentsToTempiProfiles(
        service->api(), OptionalText(workspaceId));
    if (!synced) co_return u"Synchronisation Crewpod impossible."_s;
    co_return std::nullopt;
}

} // namespace tempi
