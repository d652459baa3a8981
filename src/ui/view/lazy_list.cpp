#include "ui/view/element.h"
#include "ui/view/layout.h"
#include "ui/view/scroll.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

/// Rows this close to the visible ones exist too, so that a step of the wheel or of the focus finds them ready.
constexpr int kOverscan = 160;
/// A frame's time: a list shown for the first time builds the rows in sight in its first frame, and those near them
/// this much later, so that they do not lengthen that frame nor share its turn with its painting.
constexpr Duration kOverscanDelay = 16ms;

class LazyListElement : public Element {
    const LazyList& given() const { return inputs<LazyList>(); }
    bool isWrapper() const override { return false; }

    void started() override {
        following_ = host().placements().listen([this] { followSight(); });
    }

    void viewChanged(const View&) override { rows_.clear(); }

    void stopping() override {
        following_.cancel();
        nearRows_.stop();
    }

    void build() override {
        heights_.resize(std::max(0, given().count), -1);
        end_ = std::min(end_, int(heights_.size()));
        first_ = std::min(first_, end_);

        // A row that merely stays in sight keeps its very view, so scrolling rebuilds none.
        QHash<int, View> rows;
        Views shown;
        for (int index = first_; index < end_; ++index) {
            rows.insert(index, rows_.contains(index) ? rows_.value(index) : buildRow(index));
            shown.append(rows.value(index));
        }
        rows_ = std::move(rows);
        setChildren({shown.constData(), size_t(shown.size())});
    }

    View buildRow(int index) const {
        const View row = buildSafely([&] { return given().builder(index); });
        return row && !row.node().key.isEmpty() ? row : Tagged{.key = QString::number(index), .child = row};
    }

    int heightOf(int index) const { return heights_[index] < 0 ? given().rowHeight : heights_[index]; }

    QSize arrange(Constraints constraints) override {
        const int width = constraints.fill({0, 0}).width();
        int top = 0;
        for (int index = 0; index < std::ssize(heights_); ++index) {
            if (index >= first_ && index < end_) {
                Element& row = *children()[index - first_];
                heights_[index] = row.layout({{width, 0}, {width, kUnbounded}}).height();
                row.moveTo({0, top});
            }
            top += heightOf(index) + given().gap;
        }
        return {width, std::max(0, top - given().gap)};
    }

    void followSight() {
        if (!context().isActive()) return;
        const QRect sight = visibleBounds().translated(-bounds().topLeft());
        if (first_ == end_ && !sight.isEmpty() && !heights_.empty() && !nearRows_.isActive())
            nearRows_.start(kOverscanDelay, [this] { followSight(); });
        const int margin = nearRows_.isActive() ? 0 : kOverscan;
        int first = 0;
        int end = 0;
        for (int top = 0; !sight.isEmpty() && end < std::ssize(heights_) && top <= sight.bottom() + margin;) {
            top += heightOf(end++) + given().gap;
            if (top < sight.top() - margin) first = end;
        }
        if (first == first_ && end == end_) return;
        first_ = first;
        end_ = end;
        markForBuild();
    }

    std::vector<int> heights_;
    QHash<int, View> rows_;
    int first_ = 0;
    int end_ = 0;
    Subscription following_;
    Timer nearRows_;
};

} // namespace

std::shared_ptr<Element> LazyList::createElement() {
    return std::make_shared<LazyListElement>();
}

View LazyGrid::build(Context) const {
    return ByWidth{[grid = *this](Context, int width) {
        const int columns = gridColumns(width, grid.minItemWidth, grid.maxColumns, grid.gap);
        return LazyList{.count = (grid.count + columns - 1) / columns,
                        .rowHeight = grid.rowHeight,
                        .gap = grid.gap,
                        .builder = [grid, columns](int line) {
                            Views items;
                            for (int i = line * columns; i < std::min(grid.count, (line + 1) * columns); ++i)
                                items.append(grid.builder(i));
                            return Grid{.maxColumns = columns, .gap = grid.gap, .children = items};
                        }};
    }};
}

} // namespace tempi
