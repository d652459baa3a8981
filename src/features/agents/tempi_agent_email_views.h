// An agent's sign-in address on screen: copied, replaced from the profile, and found again by a former one.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/tempi_agent_filters.h"

namespace tempi {

/// Nothing for a blank address, nor while identities are masked.
struct TempiAgentEmailCopy {
    OptionalText email;
    /// Only the copy button.
    bool compact = false;

    View build(Context context) const;
};

/// Puts the address on the clipboard and says whether it went there.
Future<void> tempiCopyAgentEmail(Context context, QString address);

struct TempiAgentEmailChangeRequest {
    QString oldEmail;
    QString newEmail;
};

/// The replacement, and the check of it after a lost answer.
struct TempiAgentEmailReplacer {
    /// Fails as the backend refuses it, or does not answer.
    std::function<Future<>(TempiAgentEmailChangeRequest)> replace;
    /// Whether the agent, read again, has the new address.
    std::function<Future<bool>(TempiAgentEmailChangeRequest)> replaced;

    explicit operator bool() const { return bool(replace); }
};

/// Asks for the new address, confirms it and replaces it; answers it once replaced, trimmed and in lower case.
Future<OptionalText> tempiReplaceAgentEmail(Context context, QString oldEmail, TempiAgentEmailReplacer replace);

/// The former addresses that the search holds, above the roster.
struct TempiAgentOldEmailHint {
    QList<TempiAgentProfile> agents;
    QString query;
    QList<TempiAgentEmailChange> changes;

    View build(Context context) const;
};

} // namespace tempi
