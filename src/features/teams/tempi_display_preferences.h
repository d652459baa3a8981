// How a management page remembers its layout and filters, per signed-in user and workspace, in the store of the
// settings' display choices.
#pragma once

#include <QHash>

#include "core/text.h"

namespace tempi {

struct TempiDisplayPreference {
    QString workspaceId;
    /// "members" for the member directory, "teams" for the teams page.
    QString space;
    QString name;
};

/// "tempi_settings_ui_v1:<user or guest>:<workspace or none>:<space>:<name>".
QString tempiDisplayPreferenceKey(const TempiDisplayPreference& preference);

/// Each name's stored value, else its default.
QHash<QString, QString> tempiRestoreDisplayPreferences(const QString& workspaceId, const QString& space,
                                                       const QHash<QString, QString>& defaults);

/// The stored value, else `fallback`.
QString tempiReadDisplayPreference(const TempiDisplayPreference& preference, const QString& fallback);
/// A failed write is forgotten: the choice holds until the page is left.
void tempiSaveDisplayPreference(const TempiDisplayPreference& preference, const QString& value);

} // namespace tempi
