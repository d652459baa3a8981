// Identity masking on screen. Whatever watches the switch follows it at once, open dialogs included.
#pragma once

#include "domain/people/tempi_privacy.h"
#include "ui/view/view.h"

namespace tempi {

/// Whether masking is on; `context` is rebuilt when that changes.
bool tempiWatchPrivacy(const Context& context);

/// The child, or the placeholder while masking is on.
struct TempiPrivateContent {
    QString placeholder = u"Contenu masqué"_s;
    View child;

    View build(Context context) const;
};

struct TempiPrivacyToggle {
    View build(Context context) const;
};

} // namespace tempi
