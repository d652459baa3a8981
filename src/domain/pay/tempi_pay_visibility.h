// Who may see a member's pay: the one rule that every page showing an amount follows. An owner of the workspace sees
// everyone's; anyone else, their own alone. A member whose pay the viewer may not see is left out of the pay pages,
// and the team ranking shows "Privé" in place of the amounts.
#pragma once

#include "core/text.h"

namespace tempi {

struct TempiPayViewer {
    /// The signed-in user; none for nobody, who sees no one's pay.
    OptionalText userUid;
    /// An allowed internal or client owner.
    bool seesEveryone = false;

    /// User ids are compared trimmed and lower-cased; a member without one is nobody's self.
    bool maySeePayOf(const OptionalText& memberUserUid) const;
};

} // namespace tempi
