// The address with which the monitoring agent would hand a browser over to the web dashboard.
#pragma once

#include <QMap>

#include "core/future.h"
#include "core/text.h"
#include "core/uri.h"

namespace tempi {

namespace TempiAgentDashboardContract {

/// The query of a hand-off address, key by key; a FormatError "invalid_agent_handoff" for any other address.
QMap<QString, QString> parse(const Uri& address);
/// The text, unchanged, when it is a UUID.
OptionalText workspace(const OptionalText& text);

} // namespace TempiAgentDashboardContract

/// Would take the one-time code out of the browser's address bar, which this program does not have: it always fails.
Future<void> tempiClearAgentDashboardUrl();

} // namespace tempi
