// A write that fails in several ways in turn, each of which the screen must tell:
//
//     sendUnderEachFailure(app, u"tempi-hours-save",
//                          {{[&] { app.faults().fail(kCells, "42501"); }, u"Refusé : …"_s}},
//                          [&] { EXPECT_TRUE(app.shows(u"tempi-agent-hours-dialog")); });
//
// or, with the failures that every form tells apart and what the screen says of each:
//
//     const WriteFailures save{faults(), kSave, u"l’enregistrement des horaires"_s};
//     sendUnderEachFailure(window, u"tempi-schedule-save", {save.refused(), save.unavailable(), save.notApplied()});
#pragma once

#include <functional>

#include "sandbox/frame/faults.h"
#include "support/ui/window_driver.h"

namespace tempi {

struct FailedWrite {
    /// Readies the failure on the backend.
    std::function<void()> fault;
    /// What the screen then says.
    QString says;
};

/// A write to the backend's `procedure`, which the screen names `subject` ("l’enregistrement des horaires"), and the
/// ways it may fail, each readied on the backend with what the screen then says.
struct WriteFailures {
    sandbox::Faults& faults;
    const char* procedure;
    QString subject;
    /// For the agreement of "prise", "confirmée" and "appliquée" with the subject.
    bool feminine = false;

    /// The account lacks the right.
    FailedWrite refused() const;
    /// The service is unavailable: a 503, or the backend's `code` that means as much, such as "57014".
    FailedWrite unavailable(const char* code = nullptr) const;
    /// A value sent is refused.
    FailedWrite invalid(const char* code, const char* message, int status = 0) const;
    /// The answer is lost, the request dropped unless `lose` does otherwise, and the read again finds the write not
    /// applied.
    FailedWrite notApplied(std::function<void()> lose = {}) const;
    /// The answer is lost likewise, and `read`, which would tell, is unavailable too: the write is left unconfirmed.
    FailedWrite unconfirmed(const char* read, std::function<void()> lose = {}) const;
};

/// For each failure in turn: readies it, taps `send` and waits for what the screen says of it; `then` follows each,
/// to check what must hold after a failure, such as a dialog still open with what was typed.
void sendUnderEachFailure(WindowDriver& window, QStringView send, const QList<FailedWrite>& failures,
                          const std::function<void()>& then = {}, Duration limit = 2min);

} // namespace tempi
