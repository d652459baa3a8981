// "Mon accès Tempiro": the user's consent to visible tracking in one workspace, and the way into that workspace.
#pragma once

#include "access/identity/tempi_identity_api.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiOperationalIdentityCard {
    QString key;
    std::shared_ptr<TempiOperationalIdentityApi> api;
    QString workspaceId;

    static std::shared_ptr<ViewState> createState();
};

struct TempiConsentStatus {
    QString revision;
    bool consentRequired = false;
    bool consented = false;
    bool canConsent = false;
    bool consentStored = false;

    /// None unless the revision is a text and the four flags are booleans.
    static std::optional<TempiConsentStatus> fromResponse(const Json& answer);
};

} // namespace tempi
