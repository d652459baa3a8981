// Transient messages at the bottom of the window. They queue, and show one at a time.
#pragma once

#include "core/instant.h"
#include "ui/kit/theme.h"

namespace tempi {

struct Message {
    QString text;
    Tone tone = Tone::neutral;
    Duration duration = 4s;
    /// Stays until it is closed or its action is taken.
    bool persistent = false;
    /// Takes the place of the one on show.
    bool replacesCurrent = false;
    QString actionLabel;
    /// May be called after the view that posted it has gone.
    Callback<> onAction;
};

void showMessage(const Context& context, Message message);
void showMessage(const Context& context, const QString& text, Tone tone = Tone::neutral);
void hideCurrentMessage(const Context& context);

/// Drops the waiting ones too: nothing said to one user may reach the next.
void clearMessages(const Context& context);

/// Shows the messages of its subtree. TempiTheme holds one.
struct MessageHost {
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
