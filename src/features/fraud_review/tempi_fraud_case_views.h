// One fraud review case: the owner's card with its evidence and actions, and the card shown without the review right.
#pragma once

#include "core/json.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiFraudCaseCard {
    Json fraudCase;
    /// A quote or a decision is running.
    bool busy = false;
    /// Inside the review of one service, where the card lies flat and shows its evidence at once.
    bool focused = false;
    /// "confirm", "dismiss" or "restore".
    Callback<QString> onDecide;

    View build(Context context) const;
};

struct TempiFraudReasonCard {
    Json fraudCase;

    View build(Context context) const;
};

/// The member's name, masked when identities are, and the service day.
QString tempiFraudCaseTitle(const Json& fraudCase, bool masked);

} // namespace tempi
