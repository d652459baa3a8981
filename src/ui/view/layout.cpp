/*
 * Measures and places the children of the layout views. A view derives limits for its children
 * from its own, lays them out, moves them to places counted from its own top left corner and
 * answers with its size. A child's size can be read only after its layout, so aligning comes last.
 * ByWidth and CentredOnce remember something between layouts and therefore have elements of their
 * own.
 */
#include "ui/view/layout.h"

#include "ui/view/element.h"

namespace tempi {
namespace {

/// Lays out the only child, if there is one, inside `padding`.
QSize padded(Constraints constraints, LayoutChildren placed, Insets padding) {
    if (placed.empty()) return padding.size();
    // This corner does not depend on the child's size, so it can be set before the layout.
    placed.front().moveTo({padding.left, padding.top});
    return placed.front().layout(constraints.inset(padding)) + padding.size();
}

/// Narrows the range from `least` to `greatest` by a box's wishes along one axis.
std::pair<int, int> narrowed(int least, int greatest, std::optional<int> exact, int wantedLeast, int wantedGreatest) {
    // The parent's range wins over the wishes, and the greatest over the least: in 0 to 300, a
    // wish for 400 to 200 gives 200 for both. Finding `high` first keeps the second clamp's range
    // valid.
    const int high = std::clamp(wantedGreatest, least, greatest);
    const int low = std::clamp(wantedLeast, least, high);
    // An exact 500 in a range up to 300 becomes 300. Where neither it nor `high` is bounded there
    // is no end to fill up to, and the range stays open.
    if (!exact || std::min(*exact, high) >= kUnbounded) return {low, high};
    const int size = std::clamp(*exact, low, high);
    return {size, size};
}

void placeLine(const Wrap& wrap, LayoutChildren line, QRect area, int width) {
    // With 60 free and three children, spaceBetween adds 30 to both gaps, and center starts at 30.
    // A lone child under spaceBetween stays at the left.
    const int free = width - area.width();
    const int spread = wrap.justify == Justify::spaceBetween && line.size() > 1 ? free / int(line.size() - 1) : 0;
    int x = wrap.justify == Justify::center ? free / 2 : (wrap.justify == Justify::end ? free : 0);
    for (const auto& child : line) {
        const int spare = area.height() - child.size().height();
        child.moveTo({x, area.top() + (wrap.align == Cross::center ? spare / 2
                                       : wrap.align == Cross::end  ? spare
                                                                   : 0)});
        x += child.size().width() + wrap.gap + spread;
    }
}

void placePositioned(const Positioned& held, const LayoutChild& child, QSize stack, Qt::Alignment align) {
    // Distances that together exceed the stack leave no room, not a negative one.
    const QSize room = QSize(stack.width() - held.left.value_or(0) - held.right.value_or(0),
                             stack.height() - held.top.value_or(0) - held.bottom.value_or(0))
                           .expandedTo({0, 0});
    const bool wide = held.left && held.right;
    const bool high = held.top && held.bottom;
    // In a stack 200 wide, left 10 and right 20 force a width of 170, while left 10 alone allows 0
    // to 190. Unless held at top and bottom, the child may grow higher than the stack.
    const QSize size = child.layout(
        {{wide ? room.width() : 0, high ? room.height() : 0}, {room.width(), high ? room.height() : kUnbounded}});
    const QPoint aligned = alignedIn(stack, size, align);
    // Left and top win over right and bottom, and an axis held by neither follows `align`. With
    // right 20 alone, a child 50 wide in 200 starts at 130.
    child.moveTo({held.left.value_or(held.right ? stack.width() - *held.right - size.width() : aligned.x()),
                  held.top.value_or(held.bottom ? stack.height() - *held.bottom - size.height() : aligned.y())});
}

class ByWidthElement : public Element {
    /// Not a wrapper: it must be laid out before anyone can tell whether it shows something.
    bool isWrapper() const override { return false; }

    void build() override {
        // Before the first layout there is no width to build from, so `arrange` makes the first
        // build.
        if (width_) setChild(buildSafely([this] { return inputs<ByWidth>().builder(context(), *width_); }));
    }

    QSize arrange(Constraints constraints) override {
        // The new width must be stored before `build` reads it, and the new child must exist
        // before it is arranged below.
        if (std::exchange(width_, constraints.max.width()) != constraints.max.width()) build();
        return Element::arrange(constraints);
    }

    std::optional<int> width_;
};

class CentredOnceElement : public Element {
    bool isWrapper() const override { return false; }

    void build() override { setChild(inputs<CentredOnce>().child); }

    QSize arrange(Constraints constraints) override {
        Element* child = onlyChild();
        if (!child) return constraints.min;
        const QSize inner = child->layout(constraints.loosened());
        const QSize size = constraints.fill(inner);
        // In a room 400 high, a child of 100 starts at 150. Growing to 200 moves it to 100, where
        // it stays when it shrinks back.
        const QPoint centred = alignedIn(size, inner, Qt::AlignCenter);
        // Centred at the greatest height it has had: growing past it moves the child up, shrinking leaves it.
        top_ = std::exchange(room_, size) != size ? centred.y() : std::min(top_, centred.y());
        // A child higher than the room keeps its top in sight.
        top_ = std::max(top_, 0);
        child->moveTo({centred.x(), top_});
        return size;
    }

    // Starts as an invalid size, so the first layout counts as a change of room and centres the
    // child.
    QSize room_;
    int top_ = 0;
};

} // namespace

QSize Expanded::arrange(Constraints constraints, LayoutChildren placed) const {
    return padded(constraints, placed, {});
}

QSize Pad::arrange(Constraints constraints, LayoutChildren placed) const {
    return padded(constraints, placed, padding);
}

QSize Box::arrange(Constraints constraints, LayoutChildren placed) const {
    const auto [lowW, highW] = narrowed(constraints.min.width(), constraints.max.width(), width, minWidth, maxWidth);
    const auto [lowH, highH] =
        narrowed(constraints.min.height(), constraints.max.height(), height, minHeight, maxHeight);
    const Constraints own{{lowW, lowH}, {highW, highH}};
    const QSize size = own.fit(padded(align ? own.loosened() : own, placed, padding));
    // `padded` left the child in the corner. In a box 100 wide with 10 of padding on both sides, a
    // centred child of 40 moves to 10 + (80 - 40) / 2 = 30.
    if (align && !placed.empty())
        placed.front().moveTo(QPoint(padding.left, padding.top) +
                              alignedIn(size - padding.size(), placed.front().size(), *align));
    return size;
}

QSize Align::arrange(Constraints constraints, LayoutChildren placed) const {
    if (placed.empty()) return constraints.min;
    const QSize size = constraints.fill(placed.front().layout(constraints.loosened()));
    placed.front().moveTo(alignedIn(size, placed.front().size(), align));
    return size;
}

QSize AspectRatio::arrange(Constraints constraints, LayoutChildren placed) const {
    // The width is settled first and the height follows: 320 at a ratio of 1.6 gives 200, which is
    // then fitted to the limits.
    const int width = constraints.fill({0, 0}).width();
    const QSize size = constraints.fit({width, qRound(width / ratio)});
    padded(Constraints::tight(size), placed, {});
    return size;
}

QSize Wrap::arrange(Constraints constraints, LayoutChildren placed) const {
    std::vector<std::pair<LayoutChildren, QRect>> lines;
    for (size_t i = 0; i < placed.size(); ++i) {
        const QSize size = placed[i].layout({.max = {constraints.max.width(), kUnbounded}});
        // At a width of 100 and a gap of 10, two children of 40 take 90; a third would need 140
        // and opens a new line.
        if (lines.empty() || lines.back().second.width() + gap + size.width() > constraints.max.width()) {
            const int top = lines.empty() ? 0 : lines.back().second.bottom() + 1 + lineGap.value_or(gap);
            lines.emplace_back(placed.subspan(i, 1), QRect({0, top}, size));
            continue;
        }
        auto& [line, area] = lines.back();
        // The children of a line are neighbours in `placed`, so the span just grows by one.
        line = {line.data(), line.size() + 1};
        area.setSize({area.width() + gap + size.width(), std::max(area.height(), size.height())});
    }

    // Justifying needs free room, so all but `start` claim the full width where it is bounded.
    QSize size(justify != Justify::start && constraints.boundsWidth() ? constraints.max.width() : 0, 0);
    for (const auto& [line, area] : lines) size = size.expandedTo({area.width(), area.bottom() + 1});
    size = constraints.fit(size);
    for (const auto& [line, area] : lines) placeLine(*this, line, area, size.width());
    return size;
}

int gridColumns(int width, int minItemWidth, int maxColumns, int gap) {
    // The last column has no gap after it, so one is added to the width: 320 with items of 100 and
    // a gap of 10 gives 330 / 110 = 3.
    return std::max(1, std::min(maxColumns, (width + gap) / std::max(1, minItemWidth + gap)));
}

QSize Grid::arrange(Constraints constraints, LayoutChildren placed) const {
    const int width = constraints.fill({minItemWidth, 0}).width();
    const int columns = gridColumns(width, minItemWidth, maxColumns, gap);
    // Taking the edges from the whole width spreads the rounding: 100 in three columns with a gap
    // of 10 starts them at 0, 36 and 73, with widths of 26, 27 and 27.
    const auto leftOf = [&](int column) { return (width + gap) * column / columns; };
    const auto widthOf = [&](int column) { return std::max(0, leftOf(column + 1) - leftOf(column) - gap); };

    int top = 0;
    for (size_t first = 0; first < placed.size(); first += columns) {
        const auto line = placed.subspan(first, std::min<size_t>(columns, placed.size() - first));
        int height = 0;
        for (int i = 0; i < std::ssize(line); ++i)
            height = std::max(height, line[i].layout({{widthOf(i), 0}, {widthOf(i), kUnbounded}}).height());
        // The line's height is known only now, so lower items are laid out again to match it.
        for (int i = 0; i < std::ssize(line); ++i) {
            if (line[i].size().height() != height) line[i].layout(Constraints::tight({widthOf(i), height}));
            line[i].moveTo({leftOf(i), top});
        }
        top += height + gap;
    }
    // Takes off the gap after the last line; an empty grid would otherwise end below zero.
    return {width, std::max(0, top - gap)};
}

QSize Stack::arrange(Constraints constraints, LayoutChildren placed) const {
    // The first child that is not positioned is the ground: it takes the least size of the whole.
    std::optional<QSize> natural;
    // Positioned children wait for the second loop, since they are measured against the final
    // size.
    for (const auto& child : placed)
        if (!child.as<Positioned>())
            natural = natural ? natural->expandedTo(child.layout(constraints.loosened())) : child.layout(constraints);

    const QSize size = natural ? constraints.fit(*natural) : constraints.fill({0, 0});
    for (const auto& child : placed) {
        if (const auto* held = child.as<Positioned>())
            placePositioned(*held, child, size, align);
        else
            child.moveTo(alignedIn(size, child.size(), align));
    }
    return size;
}

std::shared_ptr<Element> CentredOnce::createElement() {
    return std::make_shared<CentredOnceElement>();
}

std::shared_ptr<Element> ByWidth::createElement() {
    return std::make_shared<ByWidthElement>();
}

} // namespace tempi
