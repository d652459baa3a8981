// The owner's own reference working day, against which their effectiveness and grade are computed.
#pragma once

#include "data/api/tempi_owner_reference_api.h"
#include "ui/view/view.h"

namespace tempi {

/// Whole hours and minutes as typed: from 0 h 01 to 24 h 00, else none.
std::optional<int> tempiOwnerReferenceTypedMinutes(const QString& hours, const QString& minutes);

/// "8 h 5 min", or "indisponible" without a value.
QString tempiOwnerReferenceDayValue(const std::optional<int>& minutes);

/// It takes no room while no reference is loaded, unless a save could not be confirmed.
struct TempiOwnerReferenceCard {
    TempiOwnerReferenceApi referenceApi;
    /// The workspace and the user: another one is another owner's reference.
    QString scopeKey;
    /// Run after a confirmed save, so that the dashboard follows the new reference.
    std::function<Future<void>()> onSaved;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
