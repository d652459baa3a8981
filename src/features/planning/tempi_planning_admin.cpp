#include "features/planning/tempi_planning_admin.h"

#include "core/date_time.h"
#include "data/api/tempi_team_schedule_api.h"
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
        const auto date = parseDate(date_->value().trimmed());
        if (!date) return;
        inputs().onApply({*date, week_});
    }

    View build(Context) override {
        return DialogBody{
            .name = u"tempi-anchor-dialog"_s,
            .title = u"Definir l'ancrage"_s,
            .content =
                Box{.maxWidth = 360,
                    .child =
                        Column{.gap = 14,
                               .children = {TextField{.name = u"tempi-anchor-date"_s,
                                                      .controller = date_,
                                                      .label = u"Date"_s,
                                                      .hint = u"YYYY-MM-DD"_s},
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

    TextController date_ = makeTextController(u"2026-05-22"_s);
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

Future<OptionalText> tempiConfigureScheduleHours(std::function<bool()> allowed, Context context,
                                                 TempiTeamScheduleMatrix matrix,
                                                 std::shared_ptr<TempiService> service) {
    if (!matrix.canEdit || !allowed()) co_return kReadOnly;
    const auto hours = co_await showTempiShiftTemplateDialog(context, matrix);
    // A cancel says nothing; an invalid entry keeps the dialog open.
    if (!hours) co_return QString();
    const auto write = [&](const QString& code, const QString& label, const TempiAgentShiftHours& shift) {
        return TempiTeamScheduleRepository::upsertShiftTemplate(service->api(), {.workspaceId = matrix.workspace.id,
                                                                                 .code = code,
                                                                                 .label = label,
                                                                                 .startTime = shift.start,
                                                                                 .endTime = shift.end,
                                                                                 .pauseMinutes = shift.pauseMinutes});
    };
    if (!context.mounted() || !allowed()) co_return kReadOnly;
    const bool day = co_await write(u"day"_s, u"Jour"_s, hours->day);
    if (!context.mounted() || !allowed()) co_return kReadOnly;
    const bool night = co_await write(u"night"_s, u"Nuit"_s, hours->night);
    if (!day || !night) co_return u"Horaires incomplets."_s;
    co_return std::nullopt;
}

} // namespace

Future<std::optional<TempiAgentHoursResult>> showTempiShiftTemplateDialog(Context context,
                                                                          TempiTeamScheduleMatrix matrix) {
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
