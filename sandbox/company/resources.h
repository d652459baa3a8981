// The applications and sites that the members use.
#pragma once

#include "sandbox/company/people.h"

#include <QList>
#include <QString>

#include <array>

namespace tempi::sandbox {

/// One application, or one page shown in the browser.
struct Resource {
    QString appName;
    QString processName;
    QString domain;  // empty for an application
    QString pageUrl; // likewise
    QString windowTitle;
    Platform platform = Platform::windows;
    Productivity productivity = Productivity::neutral; // before the owners change it
    quint32 color = 0;                                 // 0xRRGGBB, of its icon and its window
    int keysPerMinute = 0;
    std::array<int, 3> popularity{}; // by trade
};

const QList<Resource>& resources();

} // namespace tempi::sandbox
