/*
 * Lays out one row of the week table and turns it into a painting function that mostly copies
 * pixels. tempiScheduleRowFace resolves the agent, the statuses and every rectangle once;
 * tempiScheduleRowPainting then moves that face into a RowPicture held by the function it returns.
 * The first paint renders the row into a pixmap, and later paints copy it until the canvas changes
 * size or scale. Settled days come from a process-wide store of day pictures keyed by their look,
 * while gliding days are drawn over the row until their glide ends. Layout, decoration and
 * painting all take a shift code that is neither day nor night as rest.
 */
#include "features/planning/tempi_schedule_row.h"

#include <QPainter>
#include <QPixmap>

#include "core/clock.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "domain/schedule/tempi_agent_hours.h"
#include "domain/schedule/tempi_planning_models.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "features/planning/tempi_planning_views.h"
#include "features/planning/tempi_schedule_name_fits.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_matrix_grid.h"

namespace tempi {
namespace {

// Names are painted with a font of this size and scaled down to the fitted size, so it has to be
// the size that the fitting measures with. The assertion below ties the header's smallest size to
// the fitter's in the same way.
constexpr double kLargestNameSize = TempiScheduleNameFits::kLargestSize;
static_assert(TempiScheduleNameFits::kSmallestSize == kTempiScheduleSmallestNameSize);
constexpr double kPresenceDot = 8;
constexpr double kLiveDot = 7.5;
constexpr double kStatusIcon = 15;
constexpr double kModeMark = 16;
// These values carry no alpha byte; QColor built from a QRgb ignores alpha and is opaque.
constexpr QRgb kOnline = 0x00E676;
constexpr QRgb kComplete = 0x16A34A;
constexpr QRgb kPartial = 0xF97316;
constexpr QRgb kAbsent = 0xDC2626;
constexpr double kSelectedBorderWidth = 2.2;
constexpr double kActiveDayBorderWidth = 1.6;
constexpr double kRingSize = 10;
constexpr double kRingInset = 3;

/// The sizes of a day's content, compact or not.
struct ShiftCellSizes {
    // statusGap stands before the status mark when the label is shown; without the label
    // kIconOnlyStatusGap takes its place, and on a rest day kRestStatusGap.
    double margin, icon, gap, statusGap, labelSize, restIcon;
};
constexpr ShiftCellSizes kCompactCell{4, 16, 3, 4, kTempiScheduleCompactLabelSize, 28};
constexpr ShiftCellSizes kRoomyCell{6, 18, 6, 6, 13, 32};
constexpr double kIconOnlyStatusGap = 6;
constexpr double kRestStatusGap = 5;

QColor presenceColor(bool online, const TempiThemeColors& colors) {
    return online ? QColor(kOnline) : colors.muted;
}

// Leaves the painter without a pen and with this brush, so whatever is painted next has to set its
// own.
void paintDot(QPainter& painter, QPointF centre, double diameter, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

// A null agent and a blank label both read "Agent"; any other label has its inner whitespace
// collapsed before it goes through tempiPrivatePerson.
QString shownName(const TempiScheduleAgent* agent) {
    const QString name = agent ? agent->displayLabel : QString();
    return tempiPrivatePerson(name.trimmed().isEmpty() ? u"Agent"_s : name.simplified());
}

// The result points into the matrix's own list, so it lasts only as long as that list stays alive
// and unchanged. It is null for an unknown id, and the first match wins among duplicates.
const TempiScheduleAgent* agentOf(const TempiTeamScheduleMatrix& matrix, const QString& profileId) {
    const auto found = std::ranges::find(matrix.agents, profileId, &TempiScheduleAgent::agentProfileId);
    return found == matrix.agents.end() ? nullptr : &*found;
}

// One spacing follows the agent column and each day. With a margin of 10, an agent width of 200, a
// spacing of 4 and days 100 wide, day 2 starts at 10 + 200 + 4 + 2 * 104 = 422.
QRectF dayColumn(const TempiScheduleTableSizes& sizes, const TempiScheduleRowMetrics& metrics, int index, double top,
                 double height) {
    const double left =
        metrics.margin + sizes.agentWidth + metrics.spacing + index * (sizes.dayWidth + metrics.spacing);
    return {left, top, sizes.dayWidth, height};
}

// The live kinds would also fall into the default here and in statusIcon, but paintIndicator draws
// them as dots before either is asked.
QColor statusColor(TempiScheduleDayStatusKind kind) {
    switch (kind) {
    case TempiScheduleDayStatusKind::complete: return QColor(kComplete);
    case TempiScheduleDayStatusKind::partial: return QColor(kPartial);
    default: return QColor(kAbsent);
    }
}

Icons statusIcon(TempiScheduleDayStatusKind kind) {
    switch (kind) {
    case TempiScheduleDayStatusKind::complete: return Icons::check_circle;
    case TempiScheduleDayStatusKind::partial: return Icons::trending_up;
    default: return Icons::cancel;
    }
}

bool isLive(TempiScheduleDayStatusKind kind) {
    return kind == TempiScheduleDayStatusKind::liveOnline || kind == TempiScheduleDayStatusKind::liveOffline;
}

void paintName(QPainter& painter, const TempiScheduleRowFace& face, const TempiThemeColors& colors) {
    if (face.agentSelected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(QColor(kTempiScheduleAccent), 0.16));
        painter.drawRoundedRect(face.nameArea.adjusted(-4, 4, 4, -4), 6, 6);
    }
    // The origin moves to the name's left edge and vertical centre, so that scaling keeps both in
    // place. The text's room is widened by the inverse of the scale: at half the largest size it
    // is twice the area's width, and scaling brings it back. nameSize divides here and must not be
    // zero.
    painter.save();
    painter.translate(face.nameArea.left(), face.nameArea.center().y());
    painter.scale(face.nameSize / kLargestNameSize, face.nameSize / kLargestNameSize);
    const double unscaled = face.nameArea.width() * kLargestNameSize / face.nameSize;
    tempiPaintScheduleText(painter, QRectF(0, -face.nameArea.height(), unscaled, 2 * face.nameArea.height()),
                           face.cutName, tempiScheduleFace(kLargestNameSize, 800), colors.text);
    painter.restore();
}

void paintMarks(QPainter& painter, const TempiScheduleRowFace& face, const TempiThemeColors& colors) {
    paintDot(painter, face.dotCentre, kPresenceDot, presenceColor(face.online, colors));
    paintIcon(painter, face.mode == TempiScheduleLinkMode::fixed ? Icons::arrow_forward : Icons::route, face.modeArea,
              colors.accent);
    if (!face.overtime) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colors.admin, 0.28));
    painter.drawRoundedRect(face.badgeArea, 4, 4);
    tempiPaintCutText(painter, face.badgeArea, u"HS"_s, tempiScheduleFont(10, 900), colors.text, Qt::AlignCenter);
}

Icons shiftIcon(int shiftCode) {
    switch (shiftCode) {
    case kTempiDayShift: return Icons::wb_sunny;
    case kTempiNightShift: return Icons::nightlight_round;
    default: return Icons::pause_circle_outline;
    }
}

// The size that the layout reserves for a mark: 7.5 for a live dot, 15 for an icon. The painting
// takes its size from the resulting area, so a mark shrunk by the layout is also painted smaller.
double indicatorSize(TempiScheduleDayStatusKind kind) {
    return isLive(kind) ? kLiveDot : kStatusIcon;
}

/// Pieces of a day's content, side by side from the left, each with its width and the gap before it.
struct Piece {
    double gap, width, height;
};

/// Places the pieces centred in `room`, shrunk together where they are wider than it.
QList<QRectF> centred(const QList<Piece>& pieces, const QRectF& room) {
    double width = 0;
    for (const Piece& piece : pieces) width += piece.gap + piece.width;
    // Gaps and heights shrink with the widths. A rest icon of 28, a gap of 5 and a mark of 15 need
    // 48; in a room of 36 the scale is 0.75, giving 21, 3.75 and 11.25. Pieces that fit are never
    // enlarged, and an empty list gives no areas.
    const double scale = width > room.width() && width > 0 ? room.width() / width : 1;
    double left = room.center().x() - width * scale / 2;
    QList<QRectF> areas;
    for (const Piece& piece : pieces) {
        left += piece.gap * scale;
        const QSizeF size(piece.width * scale, piece.height * scale);
        areas.append(QRectF(QPointF(left, room.center().y() - size.height() / 2), size));
        left += size.width();
    }
    return areas;
}

void paintIndicator(QPainter& painter, const TempiScheduleDayStatusIndicator& indicator,
                    const TempiThemeColors& colors) {
    if (isLive(indicator.kind))
        paintDot(painter, indicator.area.center(), indicator.area.height(),
                 presenceColor(indicator.kind == TempiScheduleDayStatusKind::liveOnline, colors));
    else
        paintIcon(painter, statusIcon(indicator.kind), indicator.area, statusColor(indicator.kind));
}

/// The content of a day, laid out in its final room.
void paintDayContent(QPainter& painter, const TempiScheduleShiftCell& day, const TempiScheduleCell& cell,
                     const TempiThemeColors& colors) {
    const QColor shift = tempiShiftColor(cell.shiftCode, colors.isDark());
    paintIcon(painter, day.icon, day.iconArea, shift);
    // The label is empty on a rest day and where only the icon fits, and its area is then unset.
    if (!day.label.isEmpty())
        tempiPaintScheduleText(painter, day.labelArea, day.label, tempiScheduleFace(day.labelSize, 900), shift);
    if (day.indicator) paintIndicator(painter, *day.indicator, colors);
    if (day.saving) {
        painter.setPen(QPen(QColor(kTempiScheduleAccent), 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. This one
        // starts at the top and runs clockwise for three quarters, leaving the upper left quarter
        // open.
        painter.drawArc(day.ringArea(), 90 * 16, -270 * 16);
    }
}

void paintDay(QPainter& painter, const TempiScheduleShiftCell& day, const TempiScheduleCell& cell,
              const TempiThemeColors& colors) {
    tempiPaintScheduleCellFrame(painter, {day.area, tempiScheduleCellDecoration(cell, day.selected, colors.isDark())});
    paintDayContent(painter, day, cell, colors);
}

/// Room enough around a day for its frame's edge, on whole device pixels.
QRectF dayPictureRoom(const TempiScheduleShiftCell& day, double scale) {
    const QRectF area = day.area.adjusted(-2, -2, 2, 2);
    // Rounds outwards to whole pixels, then back to logical units. At a scale of 1.5 a day
    // starting at 101 has its room at 99, which is pixel 148.5; it becomes 148, or about 98.67.
    // Copying the picture there needs no resampling, which would blur it.
    const QRect pixels = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect();
    return {QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale};
}

/// Everything that a day's picture depends on, its place in the row included: the same day in the same column of
/// another row is the same picture. Its figures are kept as they are, not written out, as rows come by the dozen.
QByteArray dayPictureKey(const TempiScheduleShiftCell& day, const TempiScheduleCellDecoration& decoration,
                         const QColor& shift, const TempiThemeColors& colors, double scale) {
    // Whatever paintDay comes to depend on must be added here, or a day would be shown with
    // another look's picture. Selection and the active day enter through the decoration, the theme
    // through the colours.
    QByteArray key;
    key.reserve(256);
    // Appends the raw bytes of a value, so it suits plain numbers and flags only, and the key
    // means nothing outside this process.
    const auto add = [&](auto value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    const auto rect = [&](const QRectF& area) {
        for (const double value : {area.x(), area.y(), area.width(), area.height()}) add(value);
    };
    rect(day.area);
    rect(day.iconArea);
    rect(day.labelArea);
    add(day.labelSize);
    add(scale);
    add(decoration.borderWidth);
    for (const QColor& color : {decoration.fill, decoration.border, shift, colors.muted})
        add(color.isValid() ? quint64(color.rgba64()) : ~quint64(0));
    add(int(day.icon));
    add(day.saving);
    // The flag goes in before the optional values, so that a key with a mark and one without
    // cannot be read as each other.
    add(day.indicator.has_value());
    if (day.indicator) {
        add(int(day.indicator->kind));
        rect(day.indicator->area);
    }
    // The label comes last because it alone varies freely in length; its size counts UTF-16 units,
    // hence the multiplication into bytes.
    key.append(reinterpret_cast<const char*>(day.label.constData()), day.label.size() * qsizetype(sizeof(QChar)));
    return key;
}

/// The days of a team's rows look alike: each look of each column is painted once, beside the rows, and copied into
/// every row that shows it, which is the same as painting it there, since a row's picture is clear where its days go.
void paintDayFromPictures(QPainter& painter, const TempiScheduleShiftCell& day, const TempiScheduleCell& cell,
                          const TempiThemeColors& colors, double scale) {
    struct DayPictures {
        QHash<QByteArray, QPixmap> pictures;
    };
    // A few looks in each of seven columns, at each size of the table that was shown.
    constexpr int kMostPictures = 512;
    const TempiScheduleCellDecoration decoration = tempiScheduleCellDecoration(cell, day.selected, colors.isDark());
    const QRectF room = dayPictureRoom(day, scale);
    const QByteArray key =
        dayPictureKey(day, decoration, tempiShiftColor(cell.shiftCode, colors.isDark()), colors, scale);
    auto& pictures = processWide<DayPictures>().pictures;
    auto found = pictures.constFind(key);
    if (found == pictures.constEnd()) {
        // The store is emptied whole rather than trimmed, so it holds at most 512 pictures. Rows
        // already painted keep their own copy of the pixels. The lookup's iterator does not
        // survive this, which is why it is taken again from the insertion.
        if (pictures.size() >= kMostPictures) pictures.clear();
        QPixmap picture((room.size() * scale).toSize());
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter inside(&picture);
        tempiPrepareSchedulePainter(inside);
        // paintDay works in the row's coordinates; the shift brings the room's corner to the
        // picture's origin.
        inside.translate(-room.topLeft());
        paintDay(inside, day, cell, colors);
        inside.end();
        found = pictures.insert(key, picture);
    }
    painter.drawPixmap(room.topLeft(), *found);
}

/// The row's picture without its gliding days. The content of each of them is painted once beside it and laid at each
/// step over the frame of that step; a day joins the picture as its glide ends.
struct RowPicture {
    TempiScheduleRowFace face;
    // Matched to face.days by index, as looks is, and must be at least as long as face.days.
    QList<TempiScheduleCell> cells;
    TempiThemeColors colors;
    QList<TempiScheduleCellGlide> glides;
    QList<TempiScheduleCellLook> looks;
    // Null until the first paint, whose size check then fails and renders it.
    QPixmap pixmap;
    // Of each gliding day, as large as its area.
    QHash<int, QPixmap> contents;

    bool gliding(int index) const {
        return std::ranges::find(glides, index, &TempiScheduleCellGlide::index) != glides.end();
    }

    // paint compares the pixmap's size with the same rounded product. If the two roundings
    // differed, the row would be rendered again at every paint.
    static QPixmap blank(QSizeF size, double scale) {
        QPixmap pixmap((size * scale).toSize());
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }

    static QRectF contentRoom(const TempiScheduleShiftCell& day, double scale) {
        // Rounded as in dayPictureRoom but without the extra edge, since the frame is not part of
        // the content. Both the rendering and each step's copy ask for this room, so the content
        // lands on the pixels it was made for.
        const QRect pixels = QRectF(day.area.topLeft() * scale, day.area.size() * scale).toAlignedRect();
        return {QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale};
    }

    void paintSettled(const Canvas& canvas) {
        pixmap = blank(canvas.size, canvas.scale);
        QPainter offscreen(&pixmap);
        tempiPrepareSchedulePainter(offscreen);
        paintName(offscreen, face, colors);
        paintMarks(offscreen, face, colors);
        // The contents kept from an earlier rendering were made for another size or scale.
        contents.clear();
        for (int index = 0; index < face.days.size(); ++index) {
            if (!gliding(index)) {
                paintDayFromPictures(offscreen, face.days[index], cells[index], colors, canvas.scale);
                continue;
            }
            // A gliding day is left clear in the row's picture and only its content is kept aside,
            // because its frame changes at every step.
            const TempiScheduleShiftCell& day = face.days[index];
            // On whole device pixels, so that the content stands where the picture will later hold it.
            const QRectF room = contentRoom(day, canvas.scale);
            QPixmap content = blank(room.size(), canvas.scale);
            QPainter inside(&content);
            tempiPrepareSchedulePainter(inside);
            inside.translate(-room.topLeft());
            paintDayContent(inside, day, cells[index], colors);
            contents.insert(index, content);
        }
    }

    /// The days whose glide has ended are painted into the picture once.
    void settle(Duration now) {
        QList<int> ended;
        for (const TempiScheduleCellGlide& glide : glides)
            if (tempiScheduleGlideProgress(glide, now) >= 1) ended.append(glide.index);
        if (ended.isEmpty()) return;
        // The glides are dropped as their days enter the picture, so each day is drawn from one
        // place only: the picture or the loop in paint.
        glides.removeIf([&](const TempiScheduleCellGlide& glide) { return ended.contains(glide.index); });
        QPainter into(&pixmap);
        tempiPrepareSchedulePainter(into);
        for (const int index : ended) {
            paintDayFromPictures(into, face.days[index], cells[index], colors, pixmap.devicePixelRatio());
            contents.remove(index);
        }
    }

    void paint(QPainter& painter, const Canvas& canvas) {
        // One reading of the clock serves the whole paint, so settling and drawing agree on which
        // glides have ended.
        const Duration now = elapsed();
        if (pixmap.size() != (canvas.size * canvas.scale).toSize() || pixmap.devicePixelRatio() != canvas.scale)
            paintSettled(canvas);
        // Comes before the picture is copied: a day that ends now leaves the glides, and would be
        // missing from this paint if the picture had been drawn first. It also follows the
        // rendering, so glides already over by then join the picture at once.
        settle(now);
        painter.drawPixmap(QPointF(), pixmap);
        if (glides.isEmpty()) return;
        painter.save();
        tempiPrepareSchedulePainter(painter);
        for (const TempiScheduleCellGlide& glide : glides) {
            // The frame goes first, as the content is transparent around its icon and label. looks
            // holds the frame that the day settles into.
            tempiPaintScheduleCellFrame(painter, tempiScheduleGlidingLook(glide, looks[glide.index], now));
            painter.drawPixmap(contentRoom(face.days[glide.index], canvas.scale).topLeft(),
                               contents.value(glide.index));
        }
        painter.restore();
    }
};

} // namespace

QRectF tempiScheduleDayColumn(const TempiScheduleTableSizes& sizes, int index, double top, double height) {
    // Uses default row metrics, as tempiScheduleRowFace does, so that these columns line up with
    // the days of the painted rows.
    return dayColumn(sizes, TempiScheduleRowMetrics{}, index, top, height);
}

bool tempiScheduleStatusIsLive(TempiScheduleDayStatusKind kind) {
    return isLive(kind);
}

QString tempiScheduleAgentShownName(const TempiScheduleAgent* agent) {
    return shownName(agent);
}

QRectF TempiScheduleShiftCell::ringArea() const {
    // In the top right corner: for a day whose right edge is at 100 and top at 4, the ring spans
    // 87 to 97 across and 7 to 17 down.
    return {area.right() - kRingInset - kRingSize, area.top() + kRingInset, kRingSize, kRingSize};
}

TempiScheduleShiftCell tempiScheduleShiftCell(const TempiScheduleCell& cell, const QRectF& area, bool compact,
                                              const std::optional<TempiScheduleDayStatus>& status) {
    const ShiftCellSizes& sizes = compact ? kCompactCell : kRoomyCell;
    const QRectF room = area.adjusted(sizes.margin, 0, -sizes.margin, 0);
    const double mark = status ? indicatorSize(status->kind) : 0;
    TempiScheduleShiftCell day{.area = area, .icon = shiftIcon(cell.shiftCode)};
    QList<Piece> pieces;
    if (cell.shiftCode != kTempiDayShift && cell.shiftCode != kTempiNightShift) {
        pieces = {{0, sizes.restIcon, sizes.restIcon}};
        if (status) pieces.append({kRestStatusGap, mark, mark});
    } else {
        const double measured = tempiScheduleLabelWidth(cell.shiftLabel, sizes.labelSize);
        const double statusWidth = status ? sizes.statusGap + mark : 0;
        // The label is shown or dropped as a whole. In a compact cell, a label 30 wide with an
        // icon mark needs 16 + 3 + 30 + 4 + 15 = 68, so a column of 76, less two margins of 4,
        // just holds it. Any narrower and the icon and mark stand alone, 37 wide. The sum has to
        // match the pieces added below.
        day.iconOnly = sizes.icon + sizes.gap + measured + statusWidth > room.width();
        pieces = {{0, sizes.icon, sizes.icon}};
        if (!day.iconOnly) {
            day.labelSize = sizes.labelSize;
            day.label = cell.shiftLabel;
            pieces.append({sizes.gap, measured, room.height()});
        }
        if (status) pieces.append({day.iconOnly ? kIconOnlyStatusGap : sizes.statusGap, mark, mark});
    }
    const QList<QRectF> areas = centred(pieces, room);
    day.iconArea = areas.first();
    if (!day.label.isEmpty()) {
        // Within the room, so that a label that still overflows is cut.
        day.labelArea = areas[1] & room;
        // The half unit of slack keeps rounding from cutting a label whose area is exactly its
        // measured width.
        day.label = tempiCutScheduleLabel(day.label, day.labelSize, day.labelArea.width() + 0.5);
    }
    // Both branches append the mark last, so the last area is the mark's whenever there is a
    // status.
    if (status) day.indicator = TempiScheduleDayStatusIndicator{status->kind, areas.last()};
    for (const QRectF& piece : areas) day.content |= piece;
    day.content &= area;
    return day;
}

TempiScheduleCellDecoration tempiScheduleCellDecoration(const TempiScheduleCell& cell, bool selected, bool dark) {
    const QColor shift = tempiShiftColor(cell.shiftCode, dark);
    const QColor accent(kTempiScheduleAccent);
    const bool rest = cell.shiftCode != kTempiDayShift && cell.shiftCode != kTempiNightShift;
    TempiScheduleCellDecoration decoration;
    if (!rest) decoration.fill = cell.isActiveDay ? withAlpha(accent, 0.25) : withAlpha(shift, 0.12);
    // Selection replaces the edge but keeps the fill, so a selected active day still shows its
    // stronger tint and a selected rest day has an edge alone. An unselected rest day keeps the
    // default decoration.
    if (selected)
        decoration = {decoration.fill, accent, kSelectedBorderWidth};
    else if (!rest)
        decoration = cell.isActiveDay ? TempiScheduleCellDecoration{decoration.fill, accent, kActiveDayBorderWidth}
                                      : TempiScheduleCellDecoration{decoration.fill, withAlpha(shift, 0.5), 1};
    return decoration;
}

QString tempiScheduleCellSummary(const TempiScheduleCell& cell) {
    if (cell.shiftCode != kTempiDayShift && cell.shiftCode != kTempiNightShift) return u"Repos"_s;
    // A missing time is left blank, so a day without an end reads "Jour 08:00- pause 1 h".
    return cell.shiftLabel + u' ' + cell.startTime.value_or(QString()) + u'-' + cell.endTime.value_or(QString()) +
           u" pause "_s + tempiFormatPauseHours(cell.pauseMinutes) + u" h"_s;
}

QString tempiScheduleCellTooltip(const TempiScheduleCell& cell, const std::optional<TempiScheduleDayStatus>& status,
                                 bool editable) {
    QStringList lines{tempiScheduleCellSummary(cell)};
    if (status) lines.append(status->details);
    if (editable) lines.append(u"Cliquer pour changer"_s);
    return lines.join(u'\n');
}

TempiScheduleRowFace tempiScheduleRowFace(const TempiScheduleWeekLook& look, const TempiScheduleWeekRow& row,
                                          const TempiScheduleRowPick& pick) {
    const TempiScheduleRowMetrics metrics;
    // The matrix and the history are dereferenced without a check and must be set. The face's
    // agent points into this matrix, which therefore has to outlive any use of that pointer.
    const TempiTeamScheduleMatrix& matrix = *look.matrix;
    TempiScheduleRowFace face{.agent = agentOf(matrix, row.agentProfileId)};
    face.name = shownName(face.agent);
    face.online = look.online.contains(row.agentProfileId);
    face.overtime = face.agent && face.agent->overtimeEnabled;
    // A mode given on this page wins over the one stored in the matrix.
    face.mode = pick.modeOverride ? *pick.modeOverride : tempiScheduleModeForAgent(matrix, row.agentProfileId);
    face.agentSelected = pick.agentSelected;
    for (const TempiScheduleCell& cell : row.cells)
        face.statuses.append(
            tempiScheduleDayStatusFor(face.agent, cell, *look.history, face.online, matrix.timezone, look.today));

    // The marks take 6 + 8 + 6 + 16 = 36, or 64 with the overtime badge, so an agent column of 200
    // leaves 164 or 136 for the name. The areas below repeat these gaps and the last mark ends at
    // the column's right edge; a changed gap must change in both places. A column narrower than
    // its marks gives the name no width.
    const double markWidth = 6 + kPresenceDot + 6 + kModeMark + (face.overtime ? 6 + 22 : 0);
    face.nameArea = QRectF(metrics.margin, 0, std::max(0.0, look.sizes.agentWidth - markWidth), metrics.rowHeight);
    const TempiScheduleNameFit fit = tempiScheduleNameFits().fit(face.name, face.nameArea.width());
    face.nameSize = fit.size;
    face.nameOverflows = fit.overflows;
    face.cutName = fit.cut;
    face.dotCentre = QPointF(face.nameArea.right() + 6 + kPresenceDot / 2, metrics.rowHeight / 2.0);
    face.modeArea =
        QRectF(face.dotCentre.x() + kPresenceDot / 2 + 6, (metrics.rowHeight - kModeMark) / 2, kModeMark, kModeMark);
    face.badgeArea = QRectF(face.modeArea.right() + 6, (metrics.rowHeight - 16) / 2.0, 22, 16);

    // Laid out once here, as painting comes again at every step of a scroll.
    for (int index = 0; index < row.cells.size() && index < 7; ++index) {
        const TempiScheduleCell& cell = row.cells[index];
        const QRectF area = dayColumn(look.sizes, metrics, index, kTempiScheduleCellTop, kTempiScheduleCellHeight);
        TempiScheduleShiftCell day = tempiScheduleShiftCell(cell, area, true, face.statuses.value(index));
        day.selected = pick.selectedWeekdays.contains(cell.weekday);
        day.saving =
            look.actions.savingCellId && tempiScheduleSavingId(row.agentProfileId, cell) == *look.actions.savingCellId;
        // Stays -1 when no day of this row is being saved.
        if (day.saving) face.savingIndex = index;
        face.days.append(day);
    }
    return face;
}

QList<TempiScheduleCellLook> tempiScheduleRowLooks(const TempiScheduleRowFace& face,
                                                   const QList<TempiScheduleCell>& cells, bool dark) {
    QList<TempiScheduleCellLook> looks;
    // Stops at the shorter list, so a look's index is also valid in both the days and the cells.
    for (int index = 0; index < face.days.size() && index < cells.size(); ++index)
        looks.append(
            {face.days[index].area, tempiScheduleCellDecoration(cells[index], face.days[index].selected, dark)});
    return looks;
}

std::function<void(QPainter&, const Canvas&)> tempiScheduleRowPainting(TempiScheduleRowFace face,
                                                                       QList<TempiScheduleCell> cells,
                                                                       TempiThemeColors colors,
                                                                       QList<TempiScheduleCellGlide> glides) {
    // Shared because a std::function can be copied: all copies then use one pixmap and one list of
    // remaining glides.
    auto picture = std::make_shared<RowPicture>();
    // The looks are taken before the face and the cells are moved away.
    picture->looks = tempiScheduleRowLooks(face, cells, colors.isDark());
    // Painting indexes the looks and the days by a glide's index, so glides past the last day are
    // dropped here.
    glides.removeIf([&](const TempiScheduleCellGlide& glide) { return glide.index >= picture->looks.size(); });
    // The agent pointer travels with the face, but no painting step here reads it; one that did
    // would need the matrix to live as long as the returned function.
    picture->face = std::move(face);
    picture->cells = std::move(cells);
    picture->colors = colors;
    picture->glides = std::move(glides);
    return [picture](QPainter& painter, const Canvas& canvas) { picture->paint(painter, canvas); };
}

void tempiPaintSchedulePresenceDot(QPainter& painter, QPointF centre, double diameter, bool online,
                                   const TempiThemeColors& colors) {
    paintDot(painter, centre, diameter, presenceColor(online, colors));
}

} // namespace tempi
