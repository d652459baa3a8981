/*
 * Shows a matrix table as a toolbar above a painted grid, or above a text when there are no rows.
 * The state owns one preferences object, binds it to the current place and titles at the start and
 * on each change of inputs, and rebuilds when it notifies. Each build makes a new grid, gives it
 * the remembered widths, and only then passes it to the capture, the headings, the grips and the
 * body, which all rely on those widths. Changes by the user go to the preferences, never to the
 * grid.
 */
#include "ui/kit/tempi_matrix_table.h"

#include "core/numbers.h"
#include "ui/kit/choices.h"
#include "ui/kit/tempi_column_resize_handle.h"
#include "ui/kit/tempi_matrix_grid.h"
#include "ui/kit/tempi_matrix_preferences.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kToolbarGap = 8;
constexpr int kToolbarLineGap = 4;
/// Below the body: the sideways scrollbar, and some air.
constexpr int kBelowBody = 18;
constexpr int kLeastArea = 160;
constexpr double kShareOfWindow = 0.65;
constexpr int kLeastBound = 180;
constexpr int kGreatestBound = 530;

/// The height of the grid with its headings: all of its rows if the window has room for them.
int areaHeight(int bodyRows, int windowHeight) {
    // One row is added for the headings, which take the same pitch as a body row.
    const int natural = std::max(kLeastArea, (bodyRows + 1) * kMatrixRowPitch + kBelowBody);
    // A window 800 high allows 520; one of 1000 would give 650 and is held to 530, and one of 200
    // would give 130 and is raised to 180.
    const int bound = clamp(roundToInt(kShareOfWindow * windowHeight), kLeastBound, kGreatestBound);
    return std::min(natural, bound);
}

View orientationToggle(bool transposed, const std::shared_ptr<TempiMatrixPreferences>& preferences) {
    // The order carries the meaning: index 0 is agents as rows and index 1 agents as columns, as
    // `selected` and `onChanged` below assume.
    const QList<Choice> choices{
        {.icon = Icons::table_rows, .name = u"tempi-matrix-agents-rows"_s, .tooltip = u"Agents en lignes"_s},
        {.icon = Icons::view_column, .name = u"tempi-matrix-agents-columns"_s, .tooltip = u"Agents en colonnes"_s}};
    return Segmented{.name = u"tempi-matrix-orientation"_s,
                     .choices = choices,
                     .selected = transposed ? 1 : 0,
                     .onChanged = [preferences](int chosen) { preferences->setTransposed(chosen == 1); }};
}

// The grip at the right edge of one heading. Its callbacks copy the key and the bounds and share
// the preferences, so they need nothing from the grid, which the next build replaces. Resizing and
// dragging change only the width in memory; the commit saves it.
View resizeHandle(const TempiMatrixGrid& grid, int column, const std::shared_ptr<TempiMatrixPreferences>& preferences) {
    const QString name = u"tempi-resize-column-" + QString::number(column);
    const QString key = grid.widthKey(column);
    const TempiMatrixColumn own = grid.column(column);
    // The grid must return a column with its width filled in: the optional is read unchecked, here
    // and in `gridOf`.
    const double fallback = *own.width;
    const double least = own.minWidth;
    const double most = own.maxWidth;
    return Positioned{
        .left = grid.left(column) + grid.width(column) - kColumnResizeHandleWidth,
        .top = 0,
        .child = TempiColumnResizeHandle{
            .key = name,
            .name = name,
            .width = preferences->width(key, fallback, least, most),
            .height = kMatrixRowPitch - 1,
            .resetWidth = grid.resetWidth(column),
            .minWidth = least,
            .maxWidth = most,
            .onResize = [preferences, key, least, most](double width) { preferences->resize(key, width, least, most); },
            .onDrag =
                [preferences, key, fallback, least, most](double distance) {
                    // Adds to the width of the moment, not to the one known at build time, so
                    // calls with 5 and then 3 take a column from 120 to 128.
                    preferences->resize(key, preferences->width(key, fallback, least, most) + distance, least, most);
                },
            .onCommit = [preferences] { preferences->save(); }}};
}

class TempiMatrixTableState : public StateOf<TempiMatrixTable> {
    void started() override {
        // The callback holds `this`, so the subscription has to be cancelled in `disposed`.
        following_ = preferences_->listen([this] { rebuild(); });
        bindToPlace();
    }

    // The settings belong to the workspace, the section and the titles; any change of them reads others.
    void inputsChanged(const TempiMatrixTable&) override { bindToPlace(); }

    void disposed() override { following_.cancel(); }

    void bindToPlace() {
        const TempiMatrixPlace& place = inputs().place;
        preferences_->bind(place.workspaceIdentity, tempiMatrixPageKey(place.sectionName, inputs().titles));
    }

    // Collects one width for each column, in the grid's order, and sets them together. Rounding
    // happens only here, so the preferences keep the fractions of a drag.
    TempiMatrixGridRef gridOf(bool transposed) const {
        auto grid = std::make_shared<TempiMatrixGrid>(inputs(), transposed);
        QList<int> widths;
        for (int column = 0; column < grid->columnCount(); ++column) {
            const TempiMatrixColumn own = grid->column(column);
            widths.append(
                roundToInt(preferences_->width(grid->widthKey(column), *own.width, own.minWidth, own.maxWidth)));
        }
        grid->setWidths(widths);
        return grid;
    }

    View gridView(const TempiMatrixGridRef& grid, Context context) const {
        const auto& colors = tempiColors(context);
        const int area = areaHeight(grid->bodyRowCount(), context.windowSize().height());
        Views headings{tempiMatrixHeadings(grid, colors)};
        for (int column = 0; column < grid->columnCount(); ++column)
            headings.append(resizeHandle(*grid, column, preferences_));
        const View body = Scroll{.child = tempiMatrixBody(grid, colors)};
        // The headings stay outside the vertical scroll, so they remain in view, but inside the
        // sideways one, so they move with their columns. The body gets what is left of the area
        // after the heading row and the space below.
        const View table = Column{.children = {Stack{.children = headings},
                                               Box{.height = area - kBelowBody - kMatrixRowPitch, .child = body}}};
        // A new orientation starts at the top left.
        return Box{.name = u"tempi-matrix-grid"_s,
                   .height = area,
                   .align = Qt::AlignLeft | Qt::AlignTop,
                   .child = Scroll{.key = grid->transposed() ? u"agents-as-columns"_s : u"agents-as-rows"_s,
                                   .axis = Qt::Horizontal,
                                   .child = Box{.width = grid->totalWidth(), .child = table}}};
    }

    View build(Context context) override {
        const bool hasRows = inputs().rows && !inputs().rows->isEmpty();
        // Without rows the toggle shows agents as rows, whatever is stored; the stored orientation
        // itself is not changed.
        const bool transposed = hasRows && preferences_->transposed();
        const View toolbar = Wrap{.gap = kToolbarGap,
                                  .lineGap = kToolbarLineGap,
                                  .justify = Justify::end,
                                  .children = {inputs().leading, orientationToggle(transposed, preferences_)}};
        const TempiMatrixGridRef grid = hasRows ? gridOf(transposed) : nullptr;
        // The capture receives the very grid that goes on screen, with its widths set. It is
        // cleared when there are no rows, so that it does not keep the previous ones.
        if (const auto& capture = inputs().capture) {
            if (grid)
                capture->show(grid, tempiColors(context));
            else
                capture->clear();
        }
        const View content =
            grid ? gridView(grid, context) : View(Box{.padding = {0, 16}, .child = Muted{.text = inputs().emptyText}});
        return Column{.gap = kToolbarGap, .children = {toolbar, content}};
    }

    std::shared_ptr<TempiMatrixPreferences> preferences_ = std::make_shared<TempiMatrixPreferences>();
    Subscription following_;
};

} // namespace

std::shared_ptr<ViewState> TempiMatrixTable::createState() {
    return std::make_shared<TempiMatrixTableState>();
}

} // namespace tempi
