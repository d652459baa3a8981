// Tells the panels of a section under which names to keep their preferences.
#pragma once

#include "ui/view/context.h"

namespace tempi {

struct TempiPresentationScope {
    QString workspaceIdentity;
    QString sectionName;

    static std::shared_ptr<const TempiPresentationScope> maybeOf(const Context& context) {
        return context.find<TempiPresentationScope>();
    }

    bool operator==(const TempiPresentationScope&) const = default;
};

} // namespace tempi
