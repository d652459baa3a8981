// The menu that classifies an application or a site. A click beside it, or Escape, closes it with no choice.
#pragma once

#include <variant>

#include "core/future.h"
#include "ui/view/context.h"

namespace tempi {

struct TempiClassificationChoice {
    /// "productive", "neutral" or "unproductive".
    QString productivity;
    /// "self" or "team".
    QString scope;
};

struct TempiSanctionChoice {};

using TempiAppsEntryChoice = std::variant<TempiClassificationChoice, TempiSanctionChoice>;

struct TempiAppsEntryMenuOptions {
    /// In the window's coordinates.
    QPoint position;
    bool showSanction = false;
    bool showWholeTeam = false;
};

Future<std::optional<TempiAppsEntryChoice>> showTempiAppsEntryMenuSurface(const Context& opener,
                                                                          TempiAppsEntryMenuOptions options);

} // namespace tempi
