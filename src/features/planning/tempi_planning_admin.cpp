#include "features/planning/tempi_planning_admin.h"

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

const QString kReadOnly = u"Lecture seule."_s;

TempiAgentShiftHours templateHours(const TempiTeamScheduleMatrix& matrix, const QString& code,
                                   TempiAgentShiftHours fallback) {
    const auto shift = matrix.shiftTemplate(code);
    return shift ? TempiAgentShiftHours{shift->startTime, shift->endTime, shift->pauseMinutes} : fallback;
}

struct AnchorForm {
    int week = 1;
    Callback<TempiAnchorResult> onApply;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();
};

class AnchorFormState : public StateOf<AnchorForm> {
    void started() override { week_ = inputs().week == 2 ? 2 : 1; }

    void apply() const {
        const auto date = tempiParseTypedDate(date_->value());
        if (!date) return;
        inputs().onApply({*date, week_});
    }

    View build(Context) override {
        return DialogBody{
            .name = u"tempi-anchor-dialog"_s,
            .title = u"Définir l'ancrage"_s,
            .content =
                Box{.maxWidth = 360,
                    .child =
                        Column{.gap = 14,
                               .children = {TextField{.name = u"tempi-anchor-date"_s,
                                                      .controller = date_,
                                                      .label = u"Date"_s,
                                                      .hint = u"JJ/MM/AAAA"_s},
                                            Segmented{.name = u"tempi-anchor-week"_s,
                                                      .choices = {{.label = u"Semaine 1"_s}, {.label = u"Semaine 2"_s}},
                                                      .selected = week_ - 1,
                                                      .onChanged =
                                                          [this](int index) {
                                                              week_ = index + 1;
                                                              rebuild();
                                                          }}}}},
            .actions = {Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = inputs().onCancel},
                        Button{.name = u"tempi-anchor-apply"_s,
                               .label = u"Appliquer"_s,
                               .icon = Icons::flag,
                               .kind = ButtonKind::filled,
                               .onTap = [this] { apply(); }}}};
    }

    TextController date_ = makeTextController(formatDate(QDate(2026, 5, 22)));
    int week_ = 1;
};

std::shared_ptr<ViewState> AnchorForm::createState() {
    return std::make_shared<AnchorFormState>();
}

Future<OptionalText> tempiSetScheduleRotationAnchor(std::function<bool()> allowed, Context context,
                                                    TempiTeamScheduleMatrix matrix,
                                                    std::shared_ptr<TempiService> service) {
    if (!matrix.canEdit || !allowed()) co_return kReadOnly;
    const auto anchor = co_await showTempiRotationAnchorDialog(matrix.activeWeekNo, context);
    if (!anchor) co_return QString();
    if (!context.mounted() || !allowed()) co_return kReadOnly;
    const bool saved = co_await TempiTeamScheduleRepository::setScheduleRotationAnchor(
        service->api(),
        {.workspaceId = matrix.workspace.id, .anchorDate = anchor->anchorDate, .anchorWeekNo = anchor->weekNo});
    if (!saved) co_return u"Ancrage impossible."_s;
    co_return std::nullopt;
}

/// The workspace's day and night hours, saved one after the other. A day saved already is not sent again while its
/// hours are unchanged, so that a retry after the night failed, or a check after a lost answer, says what is missing.
struct ShiftTemplateRun {
    std::shared_ptr<TempiService> service;
    TempiTeamScheduleMatrix matrix;
    std::function<bool()> allowed;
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
    if (!run->allowed()) throw BackendError(u"42501"_s, u"planning_read_only"_s);
    co_await TempiTeamScheduleRepository::upsertShiftTemplate(run->service->api(),
                                                              {.workspaceId = run->matrix.workspace.id,
                                                               .code = code,
                                                               .label = label,
                                                               .startTime = shift.start,
                                                               .endTime = shift.end,
                                                               .pauseMinutes = shift.pauseMinutes});
}

Future<> writeShiftTemplates(std::shared_ptr<ShiftTemplateRun> run, TempiAgentHoursResult hours) {
    if (run->savedDay != hours.day) {
        run->savedDay.reset();
        run->savedNight.reset();
        co_await upsertTemplate(run, u"day"_s, u"Jour"_s, hours.day);
        run->savedDay = hours.day;
    }
    run->savedNight.reset();
    co_await upsertTemplate(run, u"night"_s, u"Nuit"_s, hours.night);
    run->savedNight = hours.night;
}

bool holds(const std::optional<TempiShiftTemplate>& stored, const TempiAgentShiftHours& hours) {
    return stored && stored->startTime.left(5) == hours.start && stored->endTime.left(5) == hours.end &&
           stored->pauseMinutes == hours.pauseMinutes;
}

Future<bool> shiftTemplatesLanded(std::shared_ptr<ShiftTemplateRun> run, TempiAgentHoursResult hours) {
    const auto read = co_await TempiTeamScheduleRepository::fetchTeamScheduleMatrix(
        run->service->api(), {.workspaceId = run->matrix.workspace.id, .date = localDate(now())});
    if (!read) throw BackendError(u"503"_s, u"planning_unreadable"_s);
    run->savedDay = holds(read->shiftTemplate(u"day"_s), hours.day) ? std::optional(hours.day) : std::nullopt;
    run->savedNight = holds(read->shiftTemplate(u"night"_s), hours.night) ? std::optional(hours.night) : std::nullopt;
    co_return run->savedDay && run->savedNight;
}

Future<OptionalText> tempiConfigureScheduleHours(std::function<bool()> allowed, Context context,
                                                 TempiTeamScheduleMatrix matrix,
                                                 std::shared_ptr<TempiService> service) {
    if (!matrix.canEdit || !allowed()) co_return kReadOnly;
    const auto run = std::make_shared<ShiftTemplateRun>(ShiftTemplateRun{service, matrix, allowed});
    const TempiShiftHoursSave save{
        .write = [run](TempiAgentHoursResult hours) { return writeShiftTemplates(run, std::move(hours)); },
        .landed = [run](TempiAgentHoursResult hours) { return shiftTemplatesLanded(run, std::move(hours)); },
        .words = {.subject = u"l’enregistrement des horaires"_s,
                  .feminine = false,
                  .refusalCause = [](const Failure& failure) -> QString {
                      if (failure.text().contains(u"planning_read_only"))
                          return u"le planning n’est plus modifiable ici, actualisez la page"_s;
                      return {};
                  }},
        .saved = [run] { return run->savedText(); }};
    const auto hours = co_await showTempiShiftTemplateDialog(context, matrix, save);
    if (hours) co_return std::nullopt;
    // Dismissed: a cancel says nothing, unless half of the hours were saved before.
    co_return run->savedText();
}

} // namespace

Future<std::optional<TempiAgentHoursResult>>
showTempiShiftTemplateDialog(Context context, TempiTeamScheduleMatrix matrix, std::optional<TempiShiftHoursSave> save) {
    const TempiAgentHoursResult initial{templateHours(matrix, u"day"_s, {u"08:00"_s, u"17:00"_s, 60}),
                                        templateHours(matrix, u"night"_s, {u"18:30"_s, u"08:00"_s, 240})};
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

Future<std::optional<TempiAnchorResult>> showTempiRotationAnchorDialog(int week, Context context) {
    return tempiShowDialog<TempiAnchorResult>(context, {.maxWidth = 600}, [=](Context, Close<TempiAnchorResult> close) {
        return AnchorForm{.week = week,
                          .onApply = [close](TempiAnchorResult result) { close(result); },
                          .onCancel = [close] { close(); }};
    });
}

Future<OptionalText> tempiRunPlanningAdminAction(TempiPlanningAdminAction action, std::function<bool()> allowed,
                                                 Context context, TempiTeamScheduleMatrix matrix,
                                                 std::shared_ptr<TempiService> service) {
    if (!context.mounted() || !matrix.canEdit || !allowed()) co_return kReadOnly;
    switch (action) {
    case TempiPlanningAdminAction::setAnchor:
        co_return co_await tempiSetScheduleRotationAnchor(allowed, context, matrix, service);
    case TempiPlanningAdminAction::configureHours:
        co_return co_await tempiConfigureScheduleHours(allowed, context, matrix, service);
    case TempiPlanningAdminAction::syncAgents:
        co_return co_await tempiSyncCrewpodAgents(allowed, service, matrix.workspace.id);
    }
    co_return kReadOnly;
}

Future<OptionalText> tempiSyncCrewpodAgents(std::function<bool()> allowed, std::shared_ptr<TempiService> service,
                                            QString workspaceId) {
    if (!allowed()) co_return kReadOnly;
    const bool synced = co_await TempiTeamScheduleRepository::syncCrewpodAgentsToTempiProfiles(
        service->api(), OptionalText(workspaceId));
    if (!synced) co_return u"Synchronisation Crewpod impossible."_s;
    co_return std::nullopt;
}

} // namespace tempi
