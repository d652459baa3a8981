#include "features/agent_hub/tempi_scoped_agent_hub.h"

#include "access/tempi_access_scope.h"
#include "core/generation.h"
#include "data/api/tempi_control_center_api.h"
#include "features/agent_hub/tempi_agent_hub_panel.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

struct PlatformRefreshButton {
    bool busy = false;
    Callback<> onTap;

    View build(Context) const {
        return IconButton{.name = u"tempi-platform-refresh"_s,
                          .icon = Icons::refresh,
                          .tooltip = busy ? u"Actualisation en cours"_s : u"Actualiser les données"_s,
                          .kind = ButtonKind::tonal,
                          .busy = busy,
                          .onTap = onTap};
    }
};

bool isReadOnlySelection(const TempiScopedAgentHub& hub) {
    return !isBlank(hub.selectedUserUid) && cleaned(hub.selectedUserUid) != cleaned(hub.currentUserUid);
}

auto selectionOf(const TempiScopedAgentHub& hub) {
    return std::tie(hub.workspaceId, hub.selectedUserUid, hub.currentUserUid);
}

class ScopedAgentHubState : public StateOf<TempiScopedAgentHub> {
    void started() override { loadSelectedStatus(); }

    void inputsChanged(const TempiScopedAgentHub& old) override {
        if (selectionOf(old) != selectionOf(inputs())) loadSelectedStatus();
    }

    Future<> loadSelectedStatus() {
        const auto turn = loads_.next();
        selectedRuntimeStatus_.reset();
        selectedSessionStatus_.reset();
        set(loadingSelected_, isReadOnlySelection(inputs()) && !isBlank(inputs().workspaceId));
        if (!loadingSelected_) co_return;

        const TempiControlCenterApi::WorkspaceMember member{.userUid = trimmed(inputs().selectedUserUid),
                                                            .workspaceId = trimmed(inputs().workspaceId)};
        const auto api = inputs().vm->api();
        const auto runtime = TempiControlCenterRepository::fetchWorkspaceRuntimeStatus(api, member);
        const auto session = TempiControlCenterRepository::fetchWorkspaceProductivitySessionStatus(api, member);
        co_await all(runtime, session);
        if (!turn.isLatest()) co_return;
        selectedRuntimeStatus_ = runtime.result();
        selectedSessionStatus_ = session.result();
        set(loadingSelected_, false);
    }

    Future<> refresh() {
        co_await inputs().onRefresh();
        if (mounted() && isReadOnlySelection(inputs())) co_await loadSelectedStatus();
    }

    View build(Context context) override {
        const TempiScopedAgentHub& hub = inputs();
        const auto vm = hub.vm;
        context.watch(*vm);
        const bool another = isReadOnlySelection(hub);
        const bool busy = loadingSelected_ || vm->isLoadingControlCenter || vm->isLoading || vm->isLoadingOnlineUsers ||
                          vm->isLoadingActivity;
        const View filterBar =
            TempiAgentsPlatformFilterBar{.selected = hub.platformFilter,
                                         .counts = hub.deviceCounts,
                                         .showOther = false,
                                         .onChanged = hub.onPlatformChanged,
                                         .trailing = PlatformRefreshButton{busy, [this] { refresh(); }}};
        const TempiAgentHubActions actions{
            .sessionStatus = another ? selectedSessionStatus_ : vm->productivitySessionStatus,
            .sessionStatusUnreadable = !another && !busy && vm->productivitySessionStatusUnreadable,
            .readOnly = another || TempiAccessScope::of(context).actor == TempiAccessActor::identitySelfViewer,
            .selectedMemberLabel = hub.selectedMemberLabel,
            .lastActivityAt = hub.lastActivityAt,
            .timezone = vm->effectiveTimezone(),
            .connectionLabel = hub.connectionLabel,
            .onActivate = [vm] { vm->activateProductiveSession(); },
            .onDeactivate = [vm] { vm->deactivateProductiveSession(); },
            .onIssueTicket = [vm] { return vm->issueAgentAuthTicket(); }};
        return TempiAgentHubPanel{.api = vm->api(),
                                  .runtimeStatus = another ? selectedRuntimeStatus_ : vm->runtimeStatus,
                                  .busy = busy,
                                  .platformFilterBar = filterBar,
                                  .actions = actions};
    }

    Generation loads_;
    std::optional<TempiRuntimeStatus> selectedRuntimeStatus_;
    std::optional<TempiProductivitySessionStatus> selectedSessionStatus_;
    bool loadingSelected_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiScopedAgentHub::createState() {
    return std::make_shared<ScopedAgentHubState>();
}

} // namespace tempi
