#include "viewmodel/history/tempi_history_scope.h"

#include "viewmodel/tempi_overview_demand.h"

namespace tempi {

QString tempiExpectedWorkScopeKey(const TempiExpectedWorkScope& scope) {
    return Json(JsonArray{scope.actor, scope.workspaceId, sortedDistinct(scope.userUids), scope.range.start,
                          scope.range.end, scope.timezone, scope.context})
        .dump();
}

QString tempiExpectedWorkActor(const AdminTempiroVm& vm) {
    return vm.actorUid().value_or(u"unconnected:" + QString::number(quintptr(vm.service->client().get())));
}

QString tempiOverviewExpectedWorkContext(const AdminTempiroVm& vm) {
    return QStringList{Json(vm.selfOnly).dump(), Json(vm.isAppOwnerSupportWorkspaceSelected()).dump(),
                       vm.effectiveGroupFilter().value_or(u"null"_s)}
        .join(u'|');
}

bool tempiOverviewExpectedWorkReady(const AdminTempiroVm& vm) {
    return tempiOverviewHasTargets(vm) || (!vm.effectiveWorkspaceId() && !vm.effectiveGroupFilter());
}

OptionalText tempiOverviewMember(const AdminTempiroVm& vm) {
    return firstCleaned({vm.effectiveUserFilter(), vm.selfOnly ? vm.actorUid() : std::nullopt});
}

} // namespace tempi
