/*
 * Decides in order: nobody signed in, then the flag for seeing everyone, then equality of
 * normalized ids.
 */
#include "domain/pay/tempi_pay_visibility.h"

namespace tempi {

bool TempiPayViewer::maySeePayOf(const OptionalText& memberUserUid) const {
    if (!userUid) return false;
    if (seesEveryone) return true;
    const QString self = userUid->trimmed().toLower();
    // Without the emptiness test, two blank ids would match.
    return !self.isEmpty() && memberUserUid && memberUserUid->trimmed().toLower() == self;
}

} // namespace tempi
