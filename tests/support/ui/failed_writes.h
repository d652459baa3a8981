// A write that fails in several ways in turn, each of which the screen must tell:
//
//     sendUnderEachFailure(app, u"tempi-hours-save",
//                          {{[&] { app.faults().fail(kCells, "42501"); }, u"Refusé : …"_s}},
//                          [&] { EXPECT_TRUE(app.shows(u"tempi-agent-hours-dialog")); });
#pragma once

#include <functional>

#include "support/ui/window_driver.h"

namespace tempi {

struct FailedWrite {
    /// Readies the failure on the backend.
    std::function<void()> fault;
    /// What the screen then says.
    QString says;
};

/// For each failure in turn: readies it, taps `send` and waits for what the screen says of it; `then` follows each,
/// to check what must hold after a failure, such as a dialog still open with what was typed.
void sendUnderEachFailure(WindowDriver& window, QStringView send, const QList<FailedWrite>& failures,
                          const std::function<void()>& then = {}, Duration limit = 2min);

} // namespace tempi
