// What stands in for a page or a section that cannot show its content: a refusal, a failure, a wait, or something
// that is not there yet. All of them share one look, in the middle of the room there is.
#pragma once

#include "ui/kit/icon.h"
#include "ui/kit/theme.h"

namespace tempi {

struct StatusPanel {
    QString key;
    QString name;
    /// Beside the message, in the tone's colour; busy, a spinner takes its place.
    Icons icon = Icons::none;
    Tone tone = Tone::neutral;
    QString title;
    QString message;
    /// Under the message, in smaller type.
    QString detail;
    bool busy = false;
    Views actions;
    /// Outside the card, over it: the product's mark on a page of its own.
    View above;

    View build(Context context) const;
};

} // namespace tempi
