// Where the user is, and the title that goes with it.
#pragma once

#include "core/notifier.h"
#include "core/uri.h"

namespace tempi::TempiTabTitleState {

/// Makes the address's route the current one. Listeners hear of it soon afterwards, so a view may call it as it builds.
void recordUri(const Uri& address);

/// Puts `title` in place of the route's until the subscription ends or another is claimed.
Subscription claim(const QString& title);

const ValueNotifier<QString>& title();

} // namespace tempi::TempiTabTitleState
