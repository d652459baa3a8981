/*
 * Swaps content for a placeholder while identities are masked, and offers the button that turns
 * masking on or off. Both views read the one program-wide switch through tempiWatchPrivacy, so the
 * toggle needs no link to what it hides.
 */
#include "ui/kit/tempi_privacy_views.h"

#include "ui/kit/buttons.h"
#include "ui/kit/surfaces.h"

namespace tempi {

// Reading the value alone would not tie the context to later changes, hence the watch.
bool tempiWatchPrivacy(const Context& context) {
    context.watch(tempiPrivacyMaskingEnabled());
    return tempiPrivacyMaskingEnabled().value();
}

View TempiPrivateContent::build(Context context) const {
    return tempiWatchPrivacy(context) ? EmptyState{.text = placeholder, .icon = Icons::visibility_off} : child;
}

View TempiPrivacyToggle::build(Context context) const {
    const bool masking = tempiWatchPrivacy(context);
    // The tap sets the opposite of the state this build saw. The rebuild that follows a change
    // gives the button a fresh closure.
    return IconButton{.name = u"tempi-privacy-toggle"_s,
                      .icon = masking ? Icons::visibility_off : Icons::visibility,
                      .tooltip = masking ? u"Mode tutoriel : afficher les identités"_s
                                         : u"Mode tutoriel : masquer les identités"_s,
                      .kind = masking ? ButtonKind::tonal : ButtonKind::text,
                      .tone = masking ? Tone::accent : Tone::neutral,
                      .onTap = [masking] { tempiSetPrivacyMaskingEnabled(!masking); }};
}

} // namespace tempi
