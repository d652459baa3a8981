// What the entry menus and the strip of rules need in order to write.
#pragma once

#include "core/future.h"
#include "data/tempi_api.h"

namespace tempi {

struct TempiWebsiteSanctionMenuConfig {
    std::shared_ptr<TempiService> service;
    /// Trimmed, and never blank.
    OptionalText workspaceId;
    /// The signed-in user is an owner.
    bool allowed = false;
    /// Run after a successful write. It never fails, and answers whether the lists could be read again.
    Task<bool> refresh;

    bool enabled() const { return allowed && workspaceId; }
};

} // namespace tempi
