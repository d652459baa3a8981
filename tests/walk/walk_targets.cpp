/*
 * Turns the sights that the driver has within reach into targets for a walk. A sight goes on only
 * if its element has a widget that is shown, enabled and open to the mouse; it is then cut to its
 * visible part and asked which gestures it takes. One that takes no gesture is left out, and the
 * rest keep the driver's order.
 */
#include "walk/walk_targets.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/view/interactive.h"
#include "ui/view/painted.h"

namespace tempi {
namespace {

bool isEditable(QWidget& widget) {
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) return !line->isReadOnly();
    if (auto* area = qobject_cast<QPlainTextEdit*>(&widget)) return !area->isReadOnly();
    return false;
}

// Qt withholds mouse events from the children of a widget with this attribute too, while
// testAttribute looks at one widget, hence the climb. isVisible and isEnabled already take the
// parents into account.
bool isReachable(const QWidget& widget) {
    for (const QWidget* above = &widget; above; above = above->parentWidget())
        if (above->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    return widget.isVisible() && widget.isEnabled();
}

/// What the target takes, from the kind of view that it is.
void readAbilities(WalkTarget& target) {
    Element& element = *target.sight.element;
    if (const auto* given = element.view().as<Interactive>()) {
        target.taps = given->onTap || given->onTapAt;
        target.doubleTaps = bool(given->onDoubleTap);
        target.secondaryTaps = bool(given->onSecondaryTap);
        target.drags = bool(given->onDrag);
    } else if (element.view().as<Painted>()) {
        // The painted view itself, or one of its regions.
        const bool whole = target.sight.bounds == element.bounds() && target.sight.name == element.view().node().name;
        // A region that covers the entire view still counts as a region if its name differs.
        target.taps = true;
        target.doubleTaps = !whole;
        target.secondaryTaps = !whole;
        target.drags = whole;
    } else if (isEditable(*element.widget())) {
        target.taps = true;
        target.edits = true;
    } else if (element.widget()->cursor().shape() == Qt::SplitHCursor) {
        target.drags = true;
    }
}

} // namespace

QString WalkTarget::what() const {
    for (const QString& said : {sight.name, sight.label, sight.text, sight.tooltip})
        if (!said.isEmpty()) return said;
    return u"an unnamed control"_s;
}

QList<WalkTarget> targetsWithinReach(const Driver& app) {
    QList<WalkTarget> found;
    for (const Sight& sight : app.withinReach()) {
        Element* element = sight.element;
        QWidget* widget = element ? element->widget() : nullptr;
        if (!widget || !isReachable(*widget)) continue;
        // A row 40 high of which 10 show gets an area 10 high.
        WalkTarget target{.sight = sight, .area = sight.bounds & element->visibleBounds()};
        if (target.area.isEmpty()) continue;
        readAbilities(target);
        // `edits` needs no test here, since it is set only together with `taps`.
        if (target.taps || target.doubleTaps || target.secondaryTaps || target.drags) found.append(target);
    }
    return found;
}

} // namespace tempi
