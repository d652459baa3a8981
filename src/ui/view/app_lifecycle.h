// Whether the program is the one in front. Reach it through processWide<AppLifecycle>().
#pragma once

#include <QObject>

#include "core/notifier.h"

namespace tempi {

class AppLifecycle : private QObject {
public:
    AppLifecycle();

    /// Calls `callback` each time the user comes back to the program.
    Subscription onResume(Callback<> callback) const;

    ValueNotifier<bool> inFront{true};
};

} // namespace tempi
