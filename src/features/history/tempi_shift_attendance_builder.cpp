/*
 * Reads the shift attendance of the view model's current workspace, member and group over a range
 * of days, and hands the list to the builder it was given. Each build composes the request afresh
 * and compares it with the last one; a difference starts a read. The refresh generation is part of
 * the request, so a dashboard refresh reads again even when the filters stand still.
 */
#include "features/history/tempi_shift_attendance_builder.h"

#include "core/generation.h"
#include "data/api/tempi_shift_attendance_api.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "ui/kit/kit.h"
#include "viewmodel/history/tempi_history_scope.h"

namespace tempi {
namespace {

class AttendanceState : public StateOf<TempiShiftAttendanceBuilder> {
    struct Request {
        OptionalText actorUid;
        TempiShiftAttendanceApi::Query query;
        int generation = 0;

        bool operator==(const Request&) const = default;
    };

    Future<> load(Request request) {
        const auto turn = loads_.next();
        request_ = request;
        shifts_.clear();
        failed_ = false;
        // Without an actor or a workspace nothing is asked: the list stays empty and no failure is
        // shown.
        if (!request.actorUid || request.query.workspaceId.isEmpty()) co_return;
        const auto loaded =
            co_await settle(TempiShiftAttendanceApi::fetchShiftAttendance(inputs().viewModel->api(), request.query));
        // A newer request has taken its turn meanwhile, and this older answer must not overwrite
        // its list.
        if (!turn.isLatest()) co_return;
        if (loaded.ok()) shifts_ = loaded.value();
        set(failed_, !loaded.ok());
    }

    /// A hidden calendar reads nothing and keeps what it showed; a scope chosen meanwhile is read once it is shown.
    View build(Context context) override {
        if (!context.isActive() && built_) return *built_;
        return *(built_ = shown(context));
    }

    View shown(const Context& context) {
        const AdminTempiroVm& vm = *inputs().viewModel;
        const Request request{.actorUid = vm.actorUid(),
                              .query = {.workspaceId = trimmed(vm.selectedWorkspaceId),
                                        .range = inputs().range,
                                        .userUid = tempiOverviewMember(vm),
                                        .groupId = vm.effectiveGroupFilter()},
                              .generation = TempiDashboardOperationScope::primaryDataGenerationOf(context)};
        // load notes the request before it waits, so builds during the read do not ask again.
        if (request != request_) load(request);
        const View notice =
            Notice{.text = u"Horaires du service indisponibles. Actualisez pour réessayer."_s, .tone = Tone::warning};
        return Column{.gap = kPageGap, .children = {when(failed_, notice), inputs().builder(context, shifts_)}};
    }

    std::optional<Request> request_;
    std::optional<View> built_;
    QList<TempiDailySummary> shifts_;
    bool failed_ = false;
    Generation loads_;
};

} // namespace

std::shared_ptr<ViewState> TempiShiftAttendanceBuilder::createState() {
    return std::make_shared<AttendanceState>();
}

} // namespace tempi
