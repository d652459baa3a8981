// The sanctions that follow from the members' days under their workspace's rules, and what the owners changed.
#pragma once

#include <map>

#include "core/date_time.h"
#include "sandbox/company/dice.h"
#include "sandbox/frame/call.h"

namespace tempi::sandbox {

/// Rules, settings and sanctions are kept as the rows that the procedures answer with.
struct SanctionBook {
    SanctionBook();

    QList<JsonObject> rules;
    QList<JsonObject> websiteRules;
    JsonObject crewpodSettings;
    QList<JsonObject> manualSanctions;
    /// The `status` and `reason` that an owner gave, by the sanction's id.
    QHash<QString, JsonObject> decisions;
    Dice ids{0x5a};
};

/// Each workspace's book, which the tests also read through Sandbox::state.
struct SanctionBooks {
    std::map<QString, SanctionBook> byWorkspace;
};

SanctionBook& sanctionBookOf(const Call& call);

QList<JsonObject> sanctionsOf(const Call& call, const Member& member, DateRange days);

/// The total of those that are not cancelled.
double sanctionsFcfaOf(const Call& call, const Member& member, DateRange days);

/// The sanction of `p_sanction_id` in the call's workspace, or the call is refused.
JsonObject namedSanction(const Call& call);

} // namespace tempi::sandbox
