// Who is looking at which workspace in the dashboard, for a hand-off to a sibling product.
#pragma once

#include "core/notifier.h"
#include "core/process_wide.h"
#include "core/text.h"

namespace tempi {

struct TempiOutgoingSsoSelection {
    using Holder = ValueNotifier<std::optional<TempiOutgoingSsoSelection>>;

    OptionalText userId;
    /// None while no workspace is settled.
    OptionalText workspaceId;

    static const Holder& current() { return processWide<Holder>(); }

    static void publish(OptionalText userId, OptionalText workspaceId) {
        processWide<Holder>().set(TempiOutgoingSsoSelection{std::move(userId), std::move(workspaceId)});
    }

    bool operator==(const TempiOutgoingSsoSelection&) const = default;
};

} // namespace tempi
