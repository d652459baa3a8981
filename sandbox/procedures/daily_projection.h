// The backend's cache of the daily projection. It starts with every cell calculated; a test makes it cold.
#pragma once

#include <QDate>
#include <QSet>
#include <QString>

namespace tempi::sandbox {

struct DailyProjectionState {
    /// While cold, a read lists as missing every cell that is not in `warmed`.
    bool cold = false;
    QSet<std::pair<QString, QDate>> warmed;
    /// Whether a window may have 32 cells rather than 4.
    bool negotiates = true;
};

} // namespace tempi::sandbox
