#include "support/ui/failed_writes.h"

namespace tempi {

void sendUnderEachFailure(WindowDriver& window, QStringView send, const QList<FailedWrite>& failures,
                          const std::function<void()>& then, Duration limit) {
    for (const FailedWrite& failure : failures) {
        SCOPED_TRACE(failure.says.toStdString());
        failure.fault();
        window.tap(send);
        EXPECT_TRUE(window.waitFor(failure.says, limit));
        if (then) then();
    }
}

} // namespace tempi
