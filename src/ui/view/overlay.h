// What floats above the content: dialogs, sheets, menus, tooltips and messages. An overlay is as large as the window,
// sees the scopes of the view that opened it, and keeps that view's state alive. The kit gives overlays their look.
#pragma once

#include <QColor>

#include "core/future.h"
#include "ui/view/view.h"

namespace tempi {

struct OverlayOptions {
    /// Blocks what is beneath and traps the focus.
    bool modal = true;
    /// A click beside the content closes a modal overlay, and so does Escape.
    bool dismissible = true;
    /// Asked before such a dismissal: false keeps the overlay open, as while the write of the form in it runs.
    std::function<bool()> mayDismiss;
    /// Otherwise it stays until the nearest OverlayBoundary above the opener goes, so a reload cannot close a form.
    bool closesWithOpener = false;
    QColor scrim = Qt::transparent;
    /// Higher layers lie above lower ones, whichever opened first.
    int layer = 0;
    /// What a screen reader calls the layer around a modal content, such as the way to leave it.
    QString label;
};

/// Closes an open overlay. Copies close the same one, and closing twice does nothing.
class OverlayHandle {
public:
    struct Entry;

    OverlayHandle() = default;
    explicit OverlayHandle(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}

    bool isOpen() const;
    void close() const;

private:
    std::weak_ptr<Entry> entry_;
};

/// Opens nothing, and calls `onClosed` at once, when `opener` is gone.
OverlayHandle openOverlay(const Context& opener, OverlayOptions options, View content, Callback<> onClosed = {});

/// Closes, without a result, the overlay that `context` is in.
void dismissOverlay(const Context& context);

/// Closes an overlay with a result, or without one. It converts to a Callback<T> and to a Callback<>.
template <class T = std::monostate>
class Close {
public:
    void operator()(std::optional<T> result = std::nullopt) const {
        result_.complete(std::move(result));
        handle_->close();
    }

    Future<std::optional<T>> open(const Context& opener, OverlayOptions options, View content) const {
        *handle_ = openOverlay(opener, options, std::move(content), [result = result_] { result.complete(); });
        return result_.future();
    }

private:
    Completer<std::optional<T>> result_;
    std::shared_ptr<OverlayHandle> handle_ = std::make_shared<OverlayHandle>();
};

template <class T = std::monostate>
using OverlayBuilder = std::function<View(Context, Close<T>)>;

/// Opens an overlay and answers what it is closed with; nothing when it is dismissed.
template <class T = std::monostate>
Future<std::optional<T>> showOverlay(const Context& opener, OverlayOptions options,
                                     std::type_identity_t<OverlayBuilder<T>> builder) {
    const Close<T> close;
    return close.open(opener, options, Builder{[=](Context context) { return builder(std::move(context), close); }});
}

/// A page: the overlays opened from inside it close in the very frame in which it goes.
struct OverlayBoundary {
    QString key;
    View child;

    View build(Context) const { return child; }
};

/// Puts its child under `anchor` (in the window's coordinates), or above it when there is no room, inside the window.
struct Anchored {
    QRect anchor;
    Qt::Alignment align = Qt::AlignLeft;
    int gap = 4;
    int margin = 8;
    /// Without it, a child with no room below is moved up only as far as it must, whatever it then covers.
    bool flips = true;
    int minWidth = 0;
    int maxWidth = kUnbounded;
    View child;

    QSize arrange(Constraints constraints, LayoutChildren children) const;
};

} // namespace tempi
