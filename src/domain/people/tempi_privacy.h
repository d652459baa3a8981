// Identity masking ("tutorial mode"): one switch, kept in memory only, and the texts shown in place of identities.
#pragma once

#include "core/notifier.h"
#include "core/text.h"

namespace tempi {

const ValueNotifier<bool>& tempiPrivacyMaskingEnabled();
void tempiSetPrivacyMaskingEnabled(bool enabled);

// These read the switch without subscribing to it, unless `enabled` is given.
struct TempiMasking {
    QString placeholder = u"Identité masquée"_s;
    std::optional<bool> enabled;
};
QString tempiPrivateIdentity(const QString& value, const TempiMasking& masking = {});
QString tempiPrivatePerson(const QString& name, std::optional<bool> enabled = {});
QString tempiPrivateWorkspace(const QString& label);

} // namespace tempi
