// Buttons and chips. Each is disabled without its `onTap`.
#pragma once

#include "ui/kit/icon.h"
#include "ui/kit/theme.h"

namespace tempi {

/// From the most prominent to the least. A screen has one filled button at most.
enum class ButtonKind { filled, tonal, outlined, text };

struct Button {
    QString key;
    QString name;
    QString label;
    Icons icon = Icons::none;
    QString tooltip;
    ButtonKind kind = ButtonKind::outlined;
    Tone tone = Tone::accent;
    /// Shows a spinner and ignores taps.
    bool busy = false;
    bool autofocus = false;
    Callback<> onTap;

    View build(Context context) const;
};

/// The way out of a page or a panel that could not be shown: the one prominent button there.
struct RetryButton {
    QString label = u"Réessayer"_s;
    bool busy = false;
    bool autofocus = false;
    Callback<> onTap;

    View build(Context) const {
        return Button{.label = label,
                      .icon = Icons::refresh,
                      .kind = ButtonKind::filled,
                      .busy = busy,
                      .autofocus = autofocus,
                      .onTap = onTap};
    }
};

struct IconButton {
    QString key;
    QString name;
    Icons icon = Icons::none;
    /// Also what a screen reader says, so never left empty.
    QString tooltip;
    ButtonKind kind = ButtonKind::text;
    Tone tone = Tone::neutral;
    int size = kControlHeight;
    bool busy = false;
    Callback<> onTap;

    View build(Context context) const;
};

/// A choice or a filter when `selected` is given, otherwise an action.
struct Chip {
    QString key;
    QString name;
    QString label;
    Icons icon = Icons::none;
    /// A dot of this colour, which is then also the colour of the selection.
    QColor dot;
    QString tooltip;
    std::optional<bool> selected;
    Callback<> onTap;

    View build(Context context) const;
};

/// `action` when `allowed`, else none, which disables a control.
template <class F>
Callback<> tapIf(bool allowed, F action) {
    return allowed ? Callback<>(std::move(action)) : Callback<>();
}

} // namespace tempi
