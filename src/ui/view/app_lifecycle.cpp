/*
 * Mirrors the application's state in a flag and calls resume listeners when that flag turns true.
 */
#include "ui/view/app_lifecycle.h"

#include <QGuiApplication>

namespace tempi {

AppLifecycle::AppLifecycle() {
    // qGuiApp must exist before this is constructed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { inFront.set(state == Qt::ApplicationActive); });
}

Subscription AppLifecycle::onResume(Callback<> callback) const {
    return inFront.listen([this, callback = std::move(callback)] {
        if (inFront.value()) callback();
    });
}

} // namespace tempi
