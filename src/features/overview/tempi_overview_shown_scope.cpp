/*
 * Writes the scope as one JSON array, whose quoting keeps neighbouring values apart; a client at
 * another address gives another key.
 */
#include "features/overview/tempi_overview_shown_scope.h"

#include "core/json.h"

namespace tempi {

QString tempiOverviewShownScope(const AdminTempiroVm& vm) {
    return Json(JsonArray{QString::number(quintptr(vm.service->client().get())), vm.actorUid(),
                          vm.effectiveWorkspaceId(), vm.selfOnly, vm.isAppOwnerSupportWorkspaceSelected(),
                          tempiAgentPlatformName(vm.platformFilter), vm.effectiveTimezone()})
        .dump();
}

} // namespace tempi
