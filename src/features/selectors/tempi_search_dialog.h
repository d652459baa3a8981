// The inside of a dialog in which one line is searched for and chosen, with the mouse or from the keyboard alone.
#pragma once

#include "ui/kit/kit.h"

namespace tempi {

/// From the field, the down arrow goes to the first line that is worth going to and Enter calls the field's
/// `onSubmitted`.
struct TempiSearchDialogBody {
    QString title;
    Icons icon = Icons::none;
    bool closable = false;
    SearchField search;
    /// Between the field and the lines.
    Views filters;
    int listHeight = 0;
    /// Only the lines in sight are built.
    int lineCount = 0;
    int lineHeight = 48;
    std::function<View(int index)> line;
    /// Where the down arrow goes from the field: past what is chosen already, say.
    int firstDown = 0;
    View empty;
    View footer;
    Views actions;

    View build(Context context) const;
};

} // namespace tempi
