// Dialogs and bottom sheets. Each answers what its content closes it with, or nothing when it is dismissed:
//
//     const auto name = co_await tempiShowDialog<QString>(context, {.maxWidth = 440}, [](Context, Close<QString> close)
//     {
//         return DialogBody{.title = u"Nom"_s, .content = …, .actions = {Button{.label = u"Annuler"_s, .onTap =
//         close}}};
//     });
#pragma once

#include "ui/kit/floating_panel.h"
#include "ui/kit/icon.h"
#include "ui/kit/theme.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiDialogOptions {
    int maxWidth = 600;
    bool barrierDismissible = true;
    std::optional<QColor> barrierColor;
};

/// The frame of a dialog: centred where it opens, as wide as it may be, at most 92 % of the window high. When its
/// content grows or shrinks its top stays put. Inside another it adds nothing.
struct TempiTranslucentDialog {
    int maxWidth = 600;
    Frost frost;
    View child;

    static bool isApplied(const Context& context);
    View build(Context context) const;
};

struct TempiSheetOptions {
    /// May grow to the whole window rather than to about half of it.
    bool isScrollControlled = false;
    bool showDragHandle = false;
};

namespace detail {

struct Framing {
    OverlayOptions options;
    std::function<View(View content)> frame;

    template <class T>
    Future<std::optional<T>> show(const Context& opener, OverlayBuilder<T> builder) const {
        const Close<T> close;
        return close.open(opener, options, frame(Builder{[=](Context context) { return builder(context, close); }}));
    }
};

Framing dialogFraming(const Context& opener, const TempiDialogOptions& options);
Framing sheetFraming(const Context& opener, const TempiSheetOptions& options);

} // namespace detail

template <class T = std::monostate>
Future<std::optional<T>> tempiShowDialog(const Context& opener, const TempiDialogOptions& options,
                                         std::type_identity_t<OverlayBuilder<T>> builder) {
    return detail::dialogFraming(opener, options).show<T>(opener, std::move(builder));
}

template <class T = std::monostate>
Future<std::optional<T>> tempiShowBottomSheet(const Context& opener, const TempiSheetOptions& options,
                                              std::type_identity_t<OverlayBuilder<T>> builder) {
    return detail::sheetFraming(opener, options).show<T>(opener, std::move(builder));
}

/// The inside of a dialog or a sheet: a title, content that scrolls, and buttons at the bottom right.
struct DialogBody {
    QString key;
    QString name;
    QString title;
    QString subtitle;
    Icons icon = Icons::none;
    /// Shows a "Fermer" button beside the title.
    bool closable = false;
    /// The object name of that button, for a dialog that must name it.
    QString closeName;
    /// Stays in place above the content: a search field, say.
    View pinned;
    View content;
    Views actions;

    View build(Context context) const;
};

/// Keeps the dialog that it is in open while `held`: neither a click beside it nor Escape dismisses it, as while the
/// write of its form runs.
View tempiHoldingDialog(bool held, View child);

struct Confirmation {
    QString title;
    QString message;
    QString confirmLabel = u"Confirmer"_s;
    QString cancelLabel = u"Annuler"_s;
    Tone tone = Tone::accent;
    Icons confirmIcon = Icons::none;
};

/// True only when the user confirms.
Future<bool> confirm(Context opener, Confirmation question);

} // namespace tempi
