// Row and Column. Both are worked out as a row; a column has its sizes transposed on the way in and out.
#include <QVarLengthArray>

#include "ui/view/layout.h"

namespace tempi {
namespace {

// Lays out a single row or column. Sizes are kept in row terms, width along the line and height
// across it, so for a column `room_.max.width()` is the height on offer; only `measure`,
// `position` and the final size are turned back.
class Line {
public:
    template <class RowOrColumn>
    Line(const RowOrColumn& view, Constraints constraints, LayoutChildren children)
        : vertical_(std::is_same_v<RowOrColumn, Column>),
          gap_(view.gap),
          align_(view.align),
          justify_(view.justify),
          room_(vertical_ ? constraints.transposed() : constraints) {
        for (const auto& child : children) items_.append(itemOf(child));
    }

    QSize arrange() {
        // A column stretches to the width it is offered, but a row only to its highest child.
        const bool crossKnown = room_.boundsHeight() && (vertical_ || room_.min.height() == room_.max.height());
        // With the cross size settled beforehand, children are measured at it straight away, which
        // saves the second measuring in `stretchTo`.
        if (align_ == Cross::stretch && crossKnown) leastCross_ = room_.max.height();

        for (Item& item : items_)
            if (item.flex == 0) measure(item, 0, kUnbounded);
        if (!vertical_) shrinkToFit();
        shareOut();

        // Any justification but start places children within spare room, so the line then takes
        // the whole bounded width instead of ending at its last child.
        const bool fills = room_.boundsWidth() && justify_ != Justify::start;
        const QSize size = room_.fit({fills ? room_.max.width() : length(), thickness()});
        if (align_ == Cross::stretch && !crossKnown) stretchTo(size.height());
        position(size);
        return turned(size);
    }

private:
    struct Item {
        LayoutChild child;
        int flex = 0;
        bool fillsShare = false;
        QSize size{0, 0};
        Constraints given;
    };

    Item itemOf(const LayoutChild& child) const {
        // Without a bound there is no remainder to share, so flexible and expanded children are
        // measured like the rest.
        if (!room_.boundsWidth()) return {child};
        if (const auto* expanded = child.as<Expanded>()) return {child, expanded->flex, true};
        if (const auto* flexible = child.as<Flexible>()) return {child, flexible->flex};
        return {child};
    }

    QSize turned(QSize size) const { return vertical_ ? size.transposed() : size; }

    void measure(Item& item, int least, int greatest) const {
        item.given = {{least, leastCross_}, {greatest, room_.max.height()}};
        item.size = turned(item.child.layout(vertical_ ? item.given.transposed() : item.given));
        // A gap counts only along the line and must not make it thicker.
        if (item.child.as<Gap>()) item.size.setHeight(0);
    }

    int length() const {
        int total = gap_ * std::max(0, int(items_.size()) - 1);
        for (const Item& item : items_) total += item.size.width();
        return total;
    }

    int thickness() const {
        int greatest = leastCross_;
        for (const Item& item : items_) greatest = std::max(greatest, item.size.height());
        return greatest;
    }

    // Narrows the widest child alone: in a room of 300, a line of 340 whose widest child is 200
    // has that one measured again at no more than 160. Children with flex still have width 0 here,
    // as `shareOut` runs afterwards.
    void shrinkToFit() {
        const int excess = length() - room_.max.width();
        if (excess <= 0 || items_.isEmpty()) return;
        Item& widest = *std::ranges::max_element(items_, {}, [](const Item& item) { return item.size.width(); });
        if (widest.flex == 0) measure(widest, 0, std::max(0, widest.size.width() - excess));
    }

    /// The flexible children go first, so that what they leave of their shares goes to the expanded ones.
    void shareOut() {
        int free = std::max(0, room_.max.width() - length());
        int shares = 0;
        for (const Item& item : items_) shares += item.flex;
        for (const bool filling : {false, true}) {
            for (Item& item : items_) {
                if (item.flex == 0 || item.fillsShare != filling) continue;
                // Dividing what is left by the shares left loses no pixel to rounding: 100 among
                // three expanded children of flex 1 gives 33, 33 and 34. The product is taken in
                // 64 bits, as it can outgrow an int.
                const int share = int(qint64(free) * item.flex / shares);
                measure(item, filling ? share : 0, share);
                free -= item.size.width();
                shares -= item.flex;
            }
        }
    }

    // Keeps each child's earlier limits along the line but fixes the cross size. It has to run
    // before `position`, which reads the new sizes.
    void stretchTo(int cross) {
        leastCross_ = cross;
        room_.max.setHeight(cross);
        for (Item& item : items_)
            if (item.size.height() != cross) measure(item, item.given.min.width(), item.given.max.width());
    }

    void position(QSize size) const {
        const int free = std::max(0, size.width() - length());
        const int spread = justify_ == Justify::spaceBetween ? free : 0;
        int along = justify_ == Justify::center ? free / 2 : (justify_ == Justify::end ? free : 0);
        for (int i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            const int spare = size.height() - item.size.height();
            // The spread is worked out from the start for each child, so rounding does not pile
            // up: 10 spare pixels over four children add 0, 3, 6 and 10. Testing `i` also keeps a
            // lone child from dividing by zero.
            const QPoint offset(along + (i > 0 ? spread * i / int(items_.size() - 1) : 0),
                                align_ == Cross::center ? spare / 2 : (align_ == Cross::end ? spare : 0));
            item.child.moveTo(vertical_ ? offset.transposed() : offset);
            along += item.size.width() + gap_;
        }
    }

    bool vertical_;
    int gap_;
    Cross align_;
    Justify justify_;
    Constraints room_;
    int leastCross_ = 0;
    QVarLengthArray<Item, 16> items_;
};

} // namespace

QSize Row::arrange(Constraints constraints, LayoutChildren placed) const {
    return Line(*this, constraints, placed).arrange();
}

QSize Column::arrange(Constraints constraints, LayoutChildren placed) const {
    return Line(*this, constraints, placed).arrange();
}

} // namespace tempi
