/*
 * Turns a matrix table into a grid that can be read in two orientations, and paints it as one
 * strip of headings and one body. The grid answers for each place which cell, colour, tooltip and
 * width belong there, so the painting and the hit regions share one code path for both
 * orientations. Column widths are set as whole pixels and their left edges summed once, before the
 * grid is shared as const. The views paint what the window shows, while the capture draws the same
 * two parts, one under the other, into an image.
 */
#include "ui/kit/tempi_matrix_grid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include "core/numbers.h"
#include "core/process_wide.h"
#include "ui/kit/tempi_column_resize_handle.h"

namespace tempi {
namespace {

// One pixel less than the pitch: the cell takes 48 and `paintLine` draws in the 49th.
constexpr int kCellHeight = kMatrixRowPitch - 1;
constexpr double kFirstColumnWidth = 190;
constexpr double kLeftPadding = 10;
constexpr double kRightPadding = 10;
/// Headings leave room for their grip.
constexpr double kHeadingRightPadding = kColumnResizeHandleWidth + 2;
constexpr double kHeadingBorder = 3;
constexpr int kIconSize = 18;
constexpr double kIconGap = 6;
constexpr double kHeadingWash = 0.18;
constexpr double kBodyWash = 0.08;
constexpr double kLineStrength = 0.3;

// Stands in for missing cells. The accessors return references, so it has to outlive their
// callers.
const TempiMatrixCell kNoCell;

/// The part of the canvas that the window shows: a body of 250 agents is painted a few rows at a time.
QRectF inSight(const QPainter& painter, const Canvas& canvas) {
    const auto* widget = dynamic_cast<const QWidget*>(painter.device());
    // A painter on an image has no widget behind it, so the cast gives null and the whole canvas
    // is painted, as `TempiMatrixCapture::render` needs.
    return widget ? QRectF(widget->visibleRegion().boundingRect()) & canvas.area() : canvas.area();
}

/// The columns that meet `sight`, as a range of positions.
std::pair<int, int> columnsWithin(const TempiMatrixGrid& grid, const QRectF& sight) {
    // The columns lie side by side from left to right, so one pass finds both ends. A column that
    // merely touches the left edge of the sight is skipped, and `end` is one past the last column
    // to paint.
    int first = 0;
    while (first < grid.columnCount() && grid.left(first) + grid.width(first) <= sight.left()) ++first;
    int end = first;
    while (end < grid.columnCount() && grid.left(end) < sight.right()) ++end;
    return {first, end};
}

QRectF cellArea(const TempiMatrixGrid& grid, int row, int column) {
    return QRectF(grid.left(column), row * kMatrixRowPitch, grid.width(column), kCellHeight);
}

void paintLine(QPainter& painter, double width, double bottom, const TempiThemeColors& colors) {
    painter.fillRect(QRectF(0, bottom, width, 1), withAlpha(colors.border, kLineStrength));
}

/// Where the arrow keys have come to.
void paintFocus(QPainter& painter, const QRectF& area, const TempiThemeColors& colors) {
    painter.setPen(QPen(colors.accent, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and straddles its path, so the inset of 1 keeps the frame inside the cell,
    // off its neighbours and the line beneath.
    painter.drawRect(area.adjusted(1, 1, -1, -1));
}

QFont headingFont() {
    return TextStyle{.size = 13, .weight = 800}.font();
}

const QFontMetricsF& headingMetrics() {
    static const QFontMetricsF metrics(headingFont());
    return metrics;
}

/// The advances of the headings and of their parts on either side of a blank, each measured once: a page makes its
/// grid again at each build, and the headings are painted at each frame, where measuring shapes the text anew.
class HeadingAdvances {
public:
    /// The headings of every table shown, agents' codes included, and their parts.
    static constexpr qsizetype kKept = 4096;

    double of(const QString& text) {
        if (const auto found = measured_.constFind(text); found != measured_.cend()) return *found;
        // The store is emptied whole when it is full, which bounds its memory without tracking
        // use. Advances are returned by value, so nothing held by a caller goes stale.
        if (measured_.size() >= kKept) measured_.clear();
        return *measured_.insert(text, headingMetrics().horizontalAdvance(text));
    }

private:
    QHash<QString, double> measured_;
};

double headingAdvance(const QString& text) {
    return processWide<HeadingAdvances>().of(text);
}

/// A heading on one line when it fits `width`, else broken at the last blank that lets its first line fit; what
/// is still too long is cut.
QStringList headingLines(const QString& text, double width) {
    if (headingAdvance(text) <= width) return {text};
    qsizetype cut = -1;
    for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1))
        if (cut < 0 || headingAdvance(text.left(at)) <= width) cut = at;
    // A single word cannot be broken, and is left for `tempiPaintCutText` to shorten.
    if (cut < 0) return {text};
    return {text.left(cut), text.mid(cut + 1)};
}

/// The least width on which a heading holds on two lines at most.
double twoLineWidth(const QString& text) {
    // Starts from the single line, then tries each blank, where the wider half decides. If the
    // whole takes 135 and its two blanks split it into 40 and 90 or 95 and 35, the candidates are
    // 90 and 95, and the answer is 90.
    double least = headingAdvance(text);
    for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1))
        least = std::min(least, std::max(headingAdvance(text.left(at)), headingAdvance(text.mid(at + 1))));
    return least;
}

void paintHeadingText(QPainter& painter, const QRectF& room, const QString& text, const QColor& ink) {
    const QStringList lines = headingLines(text, room.width());
    const double lineHeight = headingMetrics().height();
    // Centres the block of one or two lines as a whole, so a short heading sits level with the
    // middle of a broken one.
    double top = room.center().y() - lineHeight * double(lines.size()) / 2;
    for (const QString& line : lines) {
        tempiPaintCutText(painter, QRectF(room.left(), top, room.width(), lineHeight), line, headingFont(), ink);
        top += lineHeight;
    }
}

void paintHeadings(QPainter& painter, const Canvas& canvas, const TempiMatrixGrid& grid,
                   const TempiThemeColors& colors) {
    const auto [first, end] = columnsWithin(grid, inSight(painter, canvas));
    for (int column = first; column < end; ++column) {
        const QRectF area = cellArea(grid, 0, column);
        const QColor color = grid.headingColor(column);
        painter.fillRect(area, withAlpha(color, kHeadingWash));
        painter.fillRect(QRectF(area.topLeft(), QSizeF(kHeadingBorder, area.height())), color);
        paintHeadingText(painter, area.adjusted(kLeftPadding + kHeadingBorder, 0, -kHeadingRightPadding, 0),
                         grid.heading(column), grid.headingCell(column).dimmed ? colors.muted : colors.text);
    }
    paintLine(painter, canvas.size.width(), kCellHeight, colors);
    // Here the focused index is a column, since `headingRegions` makes one region per column in
    // order. The frame comes last, or the washes would cover it.
    if (canvas.focused >= 0) paintFocus(painter, cellArea(grid, 0, canvas.focused), colors);
}

void paintCell(QPainter& painter, const TempiMatrixCell& cell, const QRectF& area, const QColor& ground,
               const QFont& font, const TempiThemeColors& colors) {
    painter.fillRect(area, ground);
    QRectF room = area.adjusted(kLeftPadding, 0, -kRightPadding, 0);
    if (cell.icon != Icons::none) {
        // A mark that answers a tap is drawn in full text colour, any other one is faded.
        const QColor ink = cell.onTap ? colors.text : withAlpha(colors.muted, 0.4);
        const QRectF mark(room.left(), room.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
        paintIcon(painter, cell.icon, mark, ink);
        // The text gives way to the mark; a cell without one starts at the padding.
        room.setLeft(mark.right() + kIconGap);
    }
    if (cell.text.isEmpty()) return;
    tempiPaintCutText(painter, room, cell.text, font, cell.dimmed ? colors.muted : colors.text,
                      (cell.value ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void paintBody(QPainter& painter, const Canvas& canvas, const TempiMatrixGrid& grid, const TempiThemeColors& colors) {
    const QRectF sight = inSight(painter, canvas);
    const auto [first, end] = columnsWithin(grid, sight);
    const int top = std::max(0, int(sight.top()) / kMatrixRowPitch);
    // The row under the lower edge is included, and `bottom` is one past it. With a sight from 100
    // to 500, the divisions by 49 give 2 and 10, so rows 2 to 10 are painted.
    const int bottom = std::min(grid.bodyRowCount(), int(sight.bottom()) / kMatrixRowPitch + 1);
    const QFont font = TextStyle{.size = 13, .weight = 600}.font();
    for (int row = top; row < bottom; ++row) {
        for (int column = first; column < end; ++column) {
            const TempiMatrixCell& cell = grid.cell(row, column);
            // A cell's own tint wins over the ground of its field.
            const QColor ground = cell.tint.isValid() ? cell.tint : grid.ground(row, column);
            paintCell(painter, cell, cellArea(grid, row, column), ground, font, colors);
        }
        paintLine(painter, canvas.size.width(), row * kMatrixRowPitch + kCellHeight, colors);
    }
    // The hovered button, and the cell that the arrow keys reached.
    const int columns = grid.columnCount();
    // `hovered` and `focused` count regions row by row, as `bodyRegions` makes them: with 5
    // columns, 13 is row 2, column 3. The wash is for cells with a tap that the orientation lets
    // act, and is laid over the painted cells.
    if (canvas.hovered >= 0 && grid.acts(canvas.hovered / columns, canvas.hovered % columns) &&
        grid.cell(canvas.hovered / columns, canvas.hovered % columns).onTap)
        painter.fillRect(cellArea(grid, canvas.hovered / columns, canvas.hovered % columns),
                         withAlpha(colors.text, 0.06));
    if (canvas.focused >= 0)
        paintFocus(painter, cellArea(grid, canvas.focused / columns, canvas.focused % columns), colors);
}

/// Every cell, so that a screen reader and the keyboard reach each one; a button answers Enter and Space too.
/// The regions are made again whenever the grid changes under the pointer, some 3,750 for a team's month, so each
/// holds the grid and finds its cell's tooltip and actions in it, rather than copy them.
QList<HitRegion> bodyRegions(const TempiMatrixGridRef& grid) {
    QList<HitRegion> regions;
    regions.reserve(grid->bodyRowCount() * grid->columnCount());
    // Row by row, with no cell left out: `paintBody` turns a region's index back into a row and a
    // column by dividing by the column count, so skipping a region would shift all that follow.
    for (int row = 0; row < grid->bodyRowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            const TempiMatrixCell& cell = grid->cell(row, column);
            const QString tooltip = grid->tooltip(row, column);
            HitRegion& region = regions.emplace_back();
            region.area = cellArea(*grid, row, column);
            // A cell that shows just an icon is still announced, by its tooltip.
            region.label = cell.text.isEmpty() ? tooltip : cell.text;
            if (!tooltip.isEmpty()) region.tooltip = [grid, row, column] { return grid->tooltip(row, column); };
            // An inert cell keeps its region, with its label and tooltip, and goes without
            // gestures.
            if (!grid->acts(row, column)) continue;
            if (cell.onTap)
                region.gestures.onTap = [grid, row, column](const Pointer&) { grid->cell(row, column).onTap(); };
            if (cell.onSecondaryTap)
                region.gestures.onSecondaryTap = [grid, row, column](const Pointer& at) {
                    grid->cell(row, column).onSecondaryTap(at.window);
                };
        }
    return regions;
}

/// What a screen reader says of the body before the arrow keys reach a cell.
QString spokenHeadings(const TempiMatrixGrid& grid) {
    QStringList headings;
    for (int column = 0; column < grid.columnCount(); ++column) headings.append(grid.heading(column));
    return headings.join(u", ");
}

QList<HitRegion> headingRegions(const TempiMatrixGrid& grid) {
    QList<HitRegion> regions;
    // One region for each column, in order, because `paintHeadings` reads the focused index as a
    // column. The callbacks are copied here, so these regions do not need the grid to stay alive.
    for (int column = 0; column < grid.columnCount(); ++column) {
        // The grip has a tooltip of its own.
        const QRectF area = cellArea(grid, 0, column).adjusted(0, 0, -kColumnResizeHandleWidth, 0);
        const TempiMatrixCell& field = grid.headingCell(column);
        const QString tooltip = field.tooltip.isEmpty() ? grid.heading(column) : field.tooltip;
        HitRegion& region = regions.emplace_back(
            HitRegion{.area = area, .label = grid.heading(column), .tooltip = [tooltip] { return tooltip; }});
        if (field.onTap) region.gestures.onTap = [tap = field.onTap](const Pointer&) { tap(); };
        if (field.onSecondaryTap)
            region.gestures.onSecondaryTap = [tap = field.onSecondaryTap](const Pointer& at) { tap(at.window); };
    }
    return regions;
}

} // namespace

void tempiMeasureMatrixHeadings(const QStringList& titles) {
    // The result is dropped on purpose: the call fills the shared advances for the title and its
    // parts, which `headingWidth` and `headingLines` then look up.
    for (const QString& title : titles) twoLineWidth(title);
}

void tempiPaintCutText(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                       const QColor& color, Qt::Alignment align) {
    painter.setFont(font);
    painter.setPen(color);
    TextLayouts::shared().cutLine(text, font, area.width())->drawIn(painter, area, align);
}

TempiMatrixGrid::TempiMatrixGrid(const TempiMatrixTable& table, bool transposed)
    : titles_(table.titles),
      rows_(table.rows),
      transposed_(transposed),
      fields_(table.columns),
      agentColumns_(table.agentColumns) {
    // Missing rows become an empty list, so the other methods can use `rows_` without a check.
    if (!rows_) rows_ = std::make_shared<const QList<TempiMatrixRow>>();
    // Field 0 is left out because it heads the agents' columns. With four titles and `rowsOnly`
    // holding 2, the list is 1, 3, so body row 1 shows field 3 when transposed.
    for (int field = 1; field < int(titles_.size()); ++field)
        if (!agentColumns_.rowsOnly.contains(field)) shownFields_.append(field);
    // Must come before the widths below, as `column` reads these through `openingWidth`.
    // Transposed, the corner alone is measured; agents' columns find no entry and count as needing
    // 0.
    for (int column = 0; column < (transposed_ ? 1 : int(titles_.size())); ++column)
        headingWidths_.append(headingWidth(column));
    for (qsizetype field = 0; field < titles_.size(); ++field)
        fieldCells_.append({.text = titles_[field],
                            .tooltip = table.titleTooltips.value(field),
                            .onSecondaryTap = table.onTitleSecondaryTap});
    // Gives the grid usable widths from the start; a later `setWidths` replaces them.
    QList<int> widths;
    for (int column = 0; column < columnCount(); ++column) widths.append(roundToInt(*this->column(column).width));
    setWidths(widths);
}

QString TempiMatrixGrid::heading(int column) const {
    if (!transposed_) return titles_.value(column);
    if (column == 0) return agentColumns_.corner;
    // Column 0 is the corner, so agent 0 stands in column 1. The page's headings may be fewer than
    // the agents: those beyond the list fall back to the first cell of their row.
    if (column - 1 < agentColumns_.headings.size()) return agentColumns_.headings[column - 1].text;
    const TempiMatrixRow& agent = rows_->at(column - 1);
    return agent.isEmpty() ? QString() : agent.first().text;
}

const TempiMatrixCell& TempiMatrixGrid::headingCell(int column) const {
    if (!transposed_) return fieldCells_.at(column);
    return column > 0 && column - 1 < agentColumns_.headings.size() ? agentColumns_.headings[column - 1] : kNoCell;
}

const TempiMatrixCell& TempiMatrixGrid::cell(int row, int column) const {
    if (!transposed_) {
        const TempiMatrixRow& cells = rows_->at(row);
        // A row may hold fewer cells than there are titles; the places after its end read as
        // empty.
        return column < cells.size() ? cells[column] : kNoCell;
    }
    // Transposed, the row picks the field and the column picks the agent: if row 1 shows field 3,
    // then `cell(1, 2)` is the fourth cell of the second agent.
    const int field = fieldIndex(row, column);
    if (column == 0) return fieldCells_.at(field);
    const TempiMatrixRow& agent = rows_->at(column - 1);
    return field < agent.size() ? agent[field] : kNoCell;
}

bool TempiMatrixGrid::acts(int, int column) const {
    return !transposed_ || column == 0 || !agentColumns_.inertCells;
}

QString TempiMatrixGrid::tooltip(int row, int column) const {
    // A cell that does not act speaks for its column: it gives the heading's tooltip, or the
    // heading itself when there is none.
    if (acts(row, column)) return cell(row, column).tooltip;
    const TempiMatrixCell& heading = headingCell(column);
    return heading.tooltip.isEmpty() ? this->heading(column) : heading.tooltip;
}

/// What a field's heading, on two lines at most, and its grip take. Agents' headings are cut instead: there may be
/// hundreds of them.
double TempiMatrixGrid::headingWidth(int column) const {
    if (transposed_ && column > 0) return 0;
    // Rounded up so that the measured text is not cut for a fraction of a pixel. The added room is
    // what `paintHeadings` takes off the cell, so the two have to change together.
    return std::ceil(twoLineWidth(heading(column))) + kLeftPadding + kHeadingBorder + kHeadingRightPadding;
}

/// A field opens as wide as its heading needs, within its bounds.
double TempiMatrixGrid::openingWidth(int column, double given) const {
    const double needed = headingWidths_.value(column);
    // The heading can widen a column but not narrow it. With bounds of 80 and 160, a given 140 and
    // a need of 180 open at 160, while a given 200 with the same need stays at 200.
    if (needed <= given) return given;
    const TempiMatrixColumn own = transposed_ ? TempiMatrixColumn() : fields_.value(column);
    // `std::clamp` is undefined when its upper bound is below its lower one, hence the inner
    // maximum.
    return std::clamp(needed, own.minWidth, std::max(own.minWidth, own.maxWidth));
}

bool TempiMatrixGrid::sharesAgentWidth(int column) const {
    return transposed_ && column > 0 && agentColumns_.agentColumn.has_value();
}

QString TempiMatrixGrid::widthKey(int column) const {
    // Agents that share a width share one key, so resizing one of them resizes them all. Otherwise
    // the key is the column's position when transposed, and the field's title when not.
    if (sharesAgentWidth(column)) return u"agents"_s;
    return transposed_ ? u"agent:" + QString::number(column) : u"field:" + titles_.value(column);
}

TempiMatrixColumn TempiMatrixGrid::column(int column) const {
    // Agents as columns, the fields head the rows: a field's width has no column to apply to.
    TempiMatrixColumn found = sharesAgentWidth(column) ? *agentColumns_.agentColumn
                              : transposed_            ? TempiMatrixColumn()
                                                       : fields_.value(column);
    // Without a width from the page, the first column starts from 190 and the others from the
    // reset width; the heading may then widen either.
    found.width = openingWidth(column, found.width.value_or(column == 0 ? kFirstColumnWidth : kColumnResetWidth));
    found.color = QColor();
    found.ground = QColor();
    return found;
}

double TempiMatrixGrid::resetWidth(int column) const {
    const std::optional<double> own = sharesAgentWidth(column) ? agentColumns_.agentColumn->width
                                      : transposed_            ? std::nullopt
                                                               : fields_.value(column).width;
    // Unlike `column`, this gives the first column no default of its own.
    return openingWidth(column, own.value_or(kColumnResetWidth));
}

QColor TempiMatrixGrid::headingColor(int column) const {
    const QColor own = transposed_ ? QColor() : fields_.value(column).color;
    // With agents as columns no field owns the heading, so the colour follows the position.
    return own.isValid() ? own : tempiMatrixPaletteColor(column);
}

QColor TempiMatrixGrid::ground(int row, int column) const {
    const int index = fieldIndex(row, column);
    // Fields without a column description still get a colour, by their index. Otherwise an
    // explicit ground is used as it is, and a colour is thinned to a wash.
    if (index >= fields_.size()) return withAlpha(tempiMatrixPaletteColor(index), kBodyWash);
    const TempiMatrixColumn& field = fields_[index];
    if (field.ground.isValid()) return field.ground;
    return withAlpha(field.color.isValid() ? field.color : tempiMatrixPaletteColor(index), kBodyWash);
}

void TempiMatrixGrid::setWidths(const QList<int>& widths) {
    // Expects one width per column in order; a column without one reads as 0 wide. Widths of 190,
    // 120 and 120 give lefts of 0, 190 and 310, and a total of 430.
    widths_ = widths;
    lefts_.clear();
    int left = 0;
    for (const int width : widths_) {
        lefts_.append(left);
        left += width;
    }
}

QColor tempiMatrixPaletteColor(int index) {
    static const std::array<QColor, 10> kPalette{QColor(0xE91E63), QColor(0xFFC107), QColor(0x00BCD4), QColor(0xFF9800),
                                                 QColor(0x69F0AE), QColor(0x03A9F4), QColor(0xE040FB), QColor(0xCDDC39),
                                                 QColor(0x64FFDA), QColor(0xFF5252)};
    // The colours repeat after ten, so index 12 takes the one at 2. The index must not be
    // negative, as the cast would turn it into a huge position.
    return kPalette[size_t(index % int(kPalette.size()))];
}

QImage TempiMatrixCapture::render(double pixelRatio) const {
    if (!grid_ || !colors_) return {};
    const QSizeF headings(grid_->totalWidth(), kMatrixRowPitch);
    const QSizeF body(grid_->totalWidth(), grid_->bodyRowCount() * kMatrixRowPitch);
    // The strip and the body are stacked, then scaled: 800 wide with 10 rows is 800 by 539, so a
    // ratio of 2 gives 1600 by 1078 pixels.
    const QSize pixels = (QSizeF(headings.width(), headings.height() + body.height()) * pixelRatio).toSize();
    if (pixels.isEmpty()) return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Lets the painting below work in the same units as on screen, while the image holds the finer
    // pixels.
    image.setDevicePixelRatio(pixelRatio);
    image.fill(colors_->surface);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintHeadings(painter, {.size = headings, .scale = pixelRatio}, *grid_, *colors_);
    // The body paints from its own top, so the origin moves down by the height of the headings.
    painter.translate(0, kMatrixRowPitch);
    paintBody(painter, {.size = body, .scale = pixelRatio}, *grid_, *colors_);
    // Ends the painting before the image is handed back, while no painter is active on it.
    painter.end();
    return image;
}

void TempiMatrixCapture::show(std::shared_ptr<const TempiMatrixGrid> grid, const TempiThemeColors& colors) {
    grid_ = std::move(grid);
    // The colours are copied, so the capture does not depend on the caller's theme lasting; the
    // grid is kept alive by sharing it.
    colors_ = std::make_shared<const TempiThemeColors>(colors);
}

void TempiMatrixCapture::clear() {
    grid_.reset();
    colors_.reset();
}

View tempiMatrixHeadings(const TempiMatrixGridRef& grid, const TempiThemeColors& colors) {
    // The closures hold the grid by shared pointer and the colours by value, since they run after
    // this function has returned.
    return Painted{.width = grid->totalWidth(),
                   .height = kMatrixRowPitch,
                   .paint = [grid, colors](QPainter& painter,
                                           const Canvas& canvas) { paintHeadings(painter, canvas, *grid, colors); },
                   .regions = [grid](QSizeF) { return headingRegions(*grid); }};
}

View tempiMatrixBody(const TempiMatrixGridRef& grid, const TempiThemeColors& colors) {
    return Painted{
        .name = u"tempi-matrix-body"_s,
        .label = spokenHeadings(*grid),
        .width = grid->totalWidth(),
        .height = grid->bodyRowCount() * kMatrixRowPitch,
        .paint = [grid, colors](QPainter& painter, const Canvas& canvas) { paintBody(painter, canvas, *grid, colors); },
        .regions = [grid](QSizeF) { return bodyRegions(grid); }};
}

} // namespace tempi
