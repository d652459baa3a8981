// The whole `main` of a measurement that needs views and no real window: the offscreen platform, a fresh world on
// the virtual clock and the platform's stand-ins.
#pragma once

#include <QApplication>

#include "support/core/test_world.h"
#include "support/platform/fake_platform.h"

namespace tempi {

inline int runOffscreenViews(int argc, char** argv, void (*measure)()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    resetWorld();
    installFakePlatform();
    measure();
    return 0;
}

} // namespace tempi
