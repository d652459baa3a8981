/*
 * Makes a handle that changes a column's width by dragging, by the arrow keys, by a double click
 * or through a screen reader. ColumnGrip is the widget that turns input into callbacks,
 * ColumnGripAccess presents it as a slider, and the view state copies its inputs into the grip and
 * looks after the tooltip. A drag reports distances through onDrag, while the other ways report a
 * whole width through onResize; both end in onCommit.
 */
#include "ui/kit/tempi_column_resize_handle.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

#include "core/numbers.h"
#include "ui/kit/icon.h"
#include "ui/kit/tempi_matrix_preferences.h"
#include "ui/kit/theme.h"
#include "ui/view/native.h"
#include "ui/view/tooltip.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

const QString kSpokenName = u"Largeur de colonne"_s;
const QString kTooltip = u"Redimensionner la colonne · flèches gauche/droite au clavier"_s;
constexpr int kIconSize = 14;
constexpr double kRingWidth = 2;

// Declared ahead because the grip's constructor installs it, while its body needs both classes
// complete.
QAccessibleInterface* gripAccess(const QString& className, QObject* object);

/// The grip itself: one small widget, so that it takes the focus and speaks to a screen reader as a slider does.
class ColumnGrip : public QWidget {
public:
    explicit ColumnGrip(QWidget* parent) : QWidget(parent) {
        // Qt keeps a factory once however often it is installed, so repeating this for each grip
        // adds nothing.
        QAccessible::installFactory(&gripAccess);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::SplitHCursor);
        setAccessibleName(kSpokenName);
    }

    // The state overwrites these fields on apply, apart from onHover, which comes from setUp.
    double width = 0;
    double resetWidth = kColumnResetWidth;
    double minWidth = kMatrixMinWidth;
    double maxWidth = kMatrixMaxWidth;
    QColor ink;
    QColor ring;
    Callback<double> onResize;
    Callback<double> onDrag;
    Callback<> onCommit;
    Callback<bool> onHover;

    int spokenWidth() const { return roundToInt(width); }

    /// The width is the grip's own until the next build, so that steps faster than the frames add up.
    void setTo(double value) {
        if (!onResize) return;
        // The owner gets the value as asked; the clamp applies to the grip's own copy. The commit
        // comes last, when the new width has already been reported.
        onResize(value);
        width = clamp(value, minWidth, maxWidth);
        if (onCommit) onCommit();
    }

    void step(double by) { setTo(width + by); }

private:
    /// Widgets that are going call no view back.
    bool isQuiet() const { return signalsBlocked(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            painter.setPen(QPen(ring, kRingWidth));
            // Inset by half the pen's 2 pixels, so the ring is not cut at the widget's edge.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        }
        const QRectF mark(QPointF(), QSizeF(kIconSize, kIconSize));
        paintIcon(painter, Icons::drag_indicator, mark.translated(QRectF(rect()).center() - mark.center()), ink);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        setFocus(Qt::MouseFocusReason);
        // A set lastX_ marks a press of the left button under way; the move and release handlers
        // go by it.
        lastX_ = event->globalPosition().x();
        dragged_ = false;
    }

    // The grip moves with the edge it drags, so distances are taken on the screen, not in the grip.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!lastX_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
        const double x = event->globalPosition().x();
        // A purely vertical move is no drag, so the release after it commits nothing.
        if (x == *lastX_) return;
        // Each report covers the way since the last one: positions 300, 304 and 310 give 4 and 6.
        const double distance = x - *std::exchange(lastX_, x);
        dragged_ = true;
        if (onDrag) onDrag(distance);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !lastX_) return QWidget::mouseReleaseEvent(event);
        lastX_.reset();
        // A plain click leaves dragged_ false, so it commits no width.
        if (std::exchange(dragged_, false) && onCommit) onCommit();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
        // lastX_ stays empty here, so the release that ends the double click passes to the base
        // class and does not commit a second time.
        setTo(resetWidth);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int direction = event->key() == Qt::Key_Right ? 1 : (event->key() == Qt::Key_Left ? -1 : 0);
        // Arrow keys can carry the keypad modifier, on macOS for one, so it is let through; with
        // Ctrl, Shift or the like the key is left to the base class.
        if (direction == 0 || event->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(event);
        // A held key moves one step, and its repeats are swallowed rather than passed on.
        if (!event->isAutoRepeat()) step(direction * kColumnResizeStep);
    }

    void focusInEvent(QFocusEvent* event) override {
        // paintEvent draws the ring from hasFocus(), so a change of focus needs a repaint.
        update();
        QWidget::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        update();
        QWidget::focusOutEvent(event);
    }

    void enterEvent(QEnterEvent*) override {
        if (!isQuiet() && onHover) onHover(true);
    }

    void leaveEvent(QEvent*) override {
        if (!isQuiet() && onHover) onHover(false);
    }

    std::optional<double> lastX_;
    bool dragged_ = false;
};

/// Speaks the width as a slider's value, and offers the steps as the increase and decrease actions.
class ColumnGripAccess : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ColumnGripAccess(ColumnGrip* grip) : QAccessibleWidget(grip, QAccessible::Slider) {}

    // The cast holds because gripAccess makes this object for a ColumnGrip only.
    ColumnGrip& grip() const { return *static_cast<ColumnGrip*>(object()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Without this answer Qt would find no value interface, and a screen reader could not read
        // or set the width as a slider's.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return QString::number(grip().spokenWidth());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return grip().spokenWidth(); }
    // Goes through setTo, so a width set by a screen reader is reported and committed as a key
    // step is.
    void setCurrentValue(const QVariant& value) override { grip().setTo(value.toDouble()); }
    QVariant maximumValue() const override { return grip().maxWidth; }
    QVariant minimumValue() const override { return grip().minWidth; }
    QVariant minimumStepSize() const override { return kColumnResizeStep; }

    QStringList actionNames() const override {
        // Extends the base class's actions, so doAction must hand back the names it does not know.
        return QAccessibleWidget::actionNames() + QStringList{increaseAction(), decreaseAction()};
    }

    void doAction(const QString& action) override {
        if (action == increaseAction())
            grip().step(kColumnResizeStep);
        else if (action == decreaseAction())
            grip().step(-kColumnResizeStep);
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* gripAccess(const QString&, QObject* object) {
    auto* grip = dynamic_cast<ColumnGrip*>(object);
    // Qt asks the factory about other objects too; null leaves them to the other factories.
    return grip ? new ColumnGripAccess(grip) : nullptr;
}

class ColumnResizeHandleState : public StateOf<TempiColumnResizeHandle> {
    // Withdraws the tooltip with the view, as no leave event may come to do it.
    void disposed() override { explain(false); }

    void explain(bool hovered) {
        const auto element = context().element();
        // The tooltip is tied to the element, so without one there is nothing to ask for or
        // release.
        if (!element) return;
        if (hovered)
            element->host().tooltips().request(*element, kTooltip, context().bounds(), kTooltipDelay);
        else
            element->host().tooltips().release(*element);
    }

    View build(Context context) override {
        const auto& colors = tempiColors(context);
        const auto setUp = [this](ColumnGrip& grip) { grip.onHover = [this](bool hovered) { explain(hovered); }; };
        const auto apply = [this, &colors](ColumnGrip& grip) {
            // Must come before the next line, which overwrites the old width.
            const bool changed = grip.width != inputs().width;
            grip.width = inputs().width;
            grip.resetWidth = inputs().resetWidth;
            grip.minWidth = inputs().minWidth;
            grip.maxWidth = inputs().maxWidth;
            grip.ink = colors.muted;
            grip.ring = colors.accent;
            grip.onResize = inputs().onResize;
            grip.onDrag = inputs().onDrag;
            grip.onCommit = inputs().onCommit;
            grip.update();
            // Only the grip with the focus announces a new width, so the others stay silent when
            // their columns change.
            if (changed && grip.hasFocus()) {
                QAccessibleValueChangeEvent event(&grip, grip.spokenWidth());
                QAccessible::updateAccessibility(&event);
            }
        };
        return Native<ColumnGrip>{.name = inputs().name,
                                  .width = kColumnResizeHandleWidth,
                                  .height = inputs().height,
                                  .setUp = setUp,
                                  .apply = apply};
    }
};

} // namespace

std::shared_ptr<ViewState> TempiColumnResizeHandle::createState() {
    return std::make_shared<ColumnResizeHandleState>();
}

} // namespace tempi
