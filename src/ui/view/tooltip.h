// The one tooltip of a window. Interactive views and painted regions ask for it; the kit says how it looks.
#pragma once

#include <QObject>

#include "core/clock.h"
#include "ui/view/overlay.h"

namespace tempi {

inline constexpr Duration kTooltipDelay = 450ms;

/// The scope that makes the bubble for a text. Without one there are no tooltips.
struct TooltipLook {
    View (*bubble)(const QString& text);

    bool operator==(const TooltipLook&) const = default;
};

class Tooltips : private QObject {
public:
    /// Shows `text` by `anchor` after `wait`, in place of any other. A press, a key or the wheel hides it.
    void request(Element& owner, QString text, QRect anchor, Duration wait);

    /// Gives `owner`'s tooltip, shown or awaited, the text that `current` answers now.
    void refresh(Element& owner, const std::function<QString()>& current);

    /// Hides the tooltip if it is `owner`'s.
    void release(const Element& owner);

private:
    bool eventFilter(QObject*, QEvent* event) override;
    void show(const Context& context);
    void hide();

    const Element* owner_ = nullptr;
    QString text_;
    QRect anchor_;
    Timer waiting_;
    OverlayHandle shown_;
};

} // namespace tempi
