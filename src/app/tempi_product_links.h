// The account menu's ways into the sibling products, signed in with this product's session.
#pragma once

#include "core/text.h"
#include "core/uri.h"

namespace tempi {

struct TempiNativeProductLink {
    QString product;
    /// Crewpod and Remindo go through this product's export page; Shipora starts at its own address, in the browser.
    OptionalText route;
    std::optional<Uri> external;
};

/// Only the products whose host is deployed; none for Crewpod and Remindo while the dashboard has not settled a
/// workspace, nor for Shipora without a workspace and a user.
QList<TempiNativeProductLink> tempiNativeProductLinks(const OptionalText& scopeWorkspaceId,
                                                      const OptionalText& currentUserId);

} // namespace tempi
