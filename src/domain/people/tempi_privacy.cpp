/*
 * One process-wide switch decides whether an identity or its placeholder is shown. The person and
 * workspace helpers only choose a placeholder, and tempiPrivateIdentity makes the decision at each
 * call.
 */
#include "domain/people/tempi_privacy.h"

#include "core/process_wide.h"

namespace tempi {

namespace {

struct MaskingSwitch : ValueNotifier<bool> {};

} // namespace

const ValueNotifier<bool>& tempiPrivacyMaskingEnabled() {
    return processWide<MaskingSwitch>();
}
void tempiSetPrivacyMaskingEnabled(bool enabled) {
    processWide<MaskingSwitch>().set(enabled);
}

QString tempiPrivateIdentity(const QString& value, const TempiMasking& masking) {
    // A given enabled wins over the switch, even when false: {.enabled = false} shows the value
    // while masking is on.
    return masking.enabled.value_or(tempiPrivacyMaskingEnabled().value()) ? masking.placeholder : value;
}

QString tempiPrivatePerson(const QString& name, std::optional<bool> enabled) {
    return tempiPrivateIdentity(name, {.placeholder = u"Membre"_s, .enabled = enabled});
}

QString tempiPrivateWorkspace(const QString& label) {
    return tempiPrivateIdentity(label, {.placeholder = u"Espace de travail"_s});
}

} // namespace tempi
