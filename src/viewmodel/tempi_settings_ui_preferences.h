// The small display choices of the settings panels (a destination, a layout, a tab), kept per user and workspace.
//
// Every value read or written once in the process is held in memory, so that a panel shows it in its first frame, and
// the writes of one key reach the store one after the other, in the order they were made.
#pragma once

#include "core/future.h"
#include "core/text.h"

namespace tempi::TempiSettingsUiPreferences {

/// "tempi_settings_ui_v1:" + scope + ":" + name.
QString key(const QString& scope, const QString& name);

/// The signed-in user's id ("guest" without one), ":" and the trimmed workspace id ("none" without one).
QString scope(const OptionalText& workspaceId);

/// Ends once the value is stored, or the store has refused it: a failure leaves it in memory only.
Future<void> write(QString key, QString value);

/// The value in memory, else the stored one, which memory then holds. A failed read gives none.
Future<OptionalText> read(QString key);
/// The same at once: the store answers without waiting.
OptionalText readNow(const QString& key);

/// The value in memory only.
OptionalText cached(const QString& key);

} // namespace tempi::TempiSettingsUiPreferences
