// Whom the history's reference data are loaded for, and the keys that they are kept under.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {

struct TempiExpectedWorkScope {
    /// See tempiExpectedWorkActor.
    QString actor;
    OptionalText workspaceId;
    QStringList userUids;
    DateRange range;
    QString timezone;
    /// Whatever else tells the caller's requests apart.
    QString context;
};

/// The same whatever the order of the members.
QString tempiExpectedWorkScopeKey(const TempiExpectedWorkScope& scope);
/// The signed-in user, else a text that stands for this backend client.
QString tempiExpectedWorkActor(const AdminTempiroVm& vm);
/// The context under which the overview's views share their expected work.
QString tempiOverviewExpectedWorkContext(const AdminTempiroVm& vm);
/// False while a request would be about the wrong members, or about nobody.
bool tempiOverviewExpectedWorkReady(const AdminTempiroVm& vm);

/// The chosen member, else the signed-in user when they may see nobody else.
OptionalText tempiOverviewMember(const AdminTempiroVm& vm);

} // namespace tempi
