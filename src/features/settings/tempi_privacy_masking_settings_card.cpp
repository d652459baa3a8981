/*
 * Draws one switch over a masking state that lives elsewhere: building reads it, switching writes
 * it, and the card keeps no copy.
 */
#include "features/settings/tempi_privacy_masking_settings_card.h"

#include "ui/kit/kit.h"

namespace tempi {

// The value comes from the watch, so the switch shows the shared state even when it was changed
// from another view.
View TempiPrivacyMaskingSettingsCard::build(Context context) const {
    const View toggle =
        Switch{.name = u"tempi-privacy-masking-switch"_s,
               .label = u"Mode tutoriel"_s,
               .description = u"Masquer les identités, coordonnées et photos sur cet appareil. Les temps, salaires, "
                              "primes et montants restent visibles. Aucune donnée serveur n’est modifiée."_s,
               .value = tempiWatchPrivacy(context),
               .onChanged = [](bool enabled) { tempiSetPrivacyMaskingEnabled(enabled); }};
    return TintedBox{.name = u"tempi-privacy-masking-card"_s,
                     .tone = Tone::neutral,
                     .child = Row{.gap = 12, .children = {Icon{Icons::visibility_off, 20}, Expanded{.child = toggle}}}};
}

} // namespace tempi
