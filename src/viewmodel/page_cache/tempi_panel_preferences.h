// The small choices of a panel (filters, widths, labels), kept on this computer for each scope.
#pragma once

#include <QMap>
#include <QString>

namespace tempi::TempiPanelPreferences {

/// Empty for a blank scope, and for anything that cannot be read. It sees every save made before it.
QMap<QString, QString> load(const QString& scopeKey, const QString& panel);

/// A save that fails is dropped.
void save(const QString& scopeKey, const QString& panel, const QMap<QString, QString>& values);

} // namespace tempi::TempiPanelPreferences
