// Which settings a user finds, by what their access allows, and how the one last opened is remembered.
#pragma once

#include "access/tempi_access_scope.h"
#include "ui/kit/icon.h"

namespace tempi {

enum class TempiSettingsAccessLevel { none, workspace, productWorkspace, workspaceAndGlobal };

/// Also the order of the bodies under the tabs.
enum class TempiSettingsDestinationKind {
    invitations,
    workspace,
    productivity,
    memberDirectory,
    teams,
    fraud,
    officeAccess,
    global,
};

struct TempiSettingsDestination {
    TempiSettingsDestinationKind kind = TempiSettingsDestinationKind::workspace;
    QString label;
    Icons icon = Icons::none;
    /// Only for the platform's settings: the tab of the administration panel that it opens.
    std::optional<int> globalTab;

    /// Says that a platform setting is one.
    QString accessibilityLabel() const;
    bool operator==(const TempiSettingsDestination&) const = default;
};

TempiSettingsAccessLevel tempiSettingsAccessLevel(const TempiAccessScope& scope);

/// The level's destinations, without productivity unless it is allowed, and without the fraud ones unless they may
/// be seen. Those whose panels this program does not have yet are left out.
QList<TempiSettingsDestination> tempiSettingsDestinations(TempiSettingsAccessLevel level, bool productivityAllowed,
                                                          bool canViewAntiFraud);

/// The index of the last workspace destination, before the platform's own; none without both.
std::optional<int> tempiSettingsScopeDividerAfterIndex(const QList<TempiSettingsDestination>& destinations);

/// How a destination is remembered.
QString tempiSettingsDestinationPreferenceValue(const TempiSettingsDestination& destination);

/// The index of the destination remembered as `value`; the first for any value that names none of them.
int tempiSettingsDestinationIndexForPreference(const QList<TempiSettingsDestination>& destinations,
                                               const OptionalText& value);

} // namespace tempi
