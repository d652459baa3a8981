/*
 * Lays out and paints the table of a week: the agents' rows, the heading and the counting rows.
 * tempiScheduleRowFace() turns the week's data into areas, cut texts and statuses, and
 * tempiScheduleRowPainting() makes from them a painting that keeps the row as a picture. Days
 * whose look changes are held apart: tempiScheduleRowGlides() compares the looks before and after,
 * and RowPicture draws each step until the day joins the picture. Fonts, labels, laid out texts
 * and day frames sit in process-wide caches that the rows share.
 */
#include "features/planning/tempi_schedule_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>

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

constexpr double kLargestNameSize = TempiScheduleNameFits::kLargestSize;
// The smallest name size is held by two constants, one for the fits and one for the table; if they
// drift apart, the build stops here.
static_assert(TempiScheduleNameFits::kSmallestSize == kTempiScheduleSmallestNameSize);
constexpr double kPresenceDot = 8;
constexpr double kCountDot = 7;
constexpr double kLiveDot = 7.5;
constexpr double kStatusIcon = 15;
constexpr double kModeMark = 16;
constexpr double kTotalIcon = 16;
constexpr int kTotalCellHeight = 30;
constexpr int kTotalRowHeight = kTotalCellHeight + 4;
constexpr QRgb kOnline = 0x00E676;
constexpr QRgb kComplete = 0x16A34A;
constexpr QRgb kPartial = 0xF97316;
constexpr QRgb kAbsent = 0xDC2626;
constexpr double kSelectedBorderWidth = 2.2;
constexpr double kActiveDayBorderWidth = 1.6;
constexpr double kDayCorner = 7;
constexpr double kRingSize = 10;
constexpr double kRingInset = 3;

/// The sizes of a day's content, compact or not.
struct ShiftCellSizes {
    double margin, icon, gap, statusGap, labelSize, restIcon;
};
constexpr ShiftCellSizes kCompactCell{4, 16, 3, 4, 12, 28};
constexpr ShiftCellSizes kRoomyCell{6, 18, 6, 6, 13, 32};
constexpr double kIconOnlyStatusGap = 6;
constexpr double kRestStatusGap = 5;

/// The few fonts of the table and their metrics, made once: rows are painted again at every step of a scroll.
struct ScheduleFonts {
    struct Face {
        QFont font;
        // Built from the font above it when none is given, so the font has to stay declared first.
        QFontMetricsF metrics{font};
    };
    QHash<int, std::shared_ptr<const Face>> faces;
};

const ScheduleFonts::Face& faceOf(double size, int weight) {
    const int pixels = std::max(1, int(std::lround(size)));
    auto& faces = processWide<ScheduleFonts>().faces;
    // Size and weight share one number, 12 pixels at weight 900 giving 12900, which stays
    // unambiguous while weights are below 1000.
    auto& face = faces[pixels * 1000 + weight];
    if (!face) {
        QFont font = TextStyle{.size = pixels, .weight = weight}.font();
        face = std::make_shared<const ScheduleFonts::Face>(ScheduleFonts::Face{font, QFontMetricsF(font)});
    }
    // The face lives behind its own pointer and is not removed, so the reference holds even when
    // the hash grows and moves its entries.
    return *face;
}

const QFont& fontOf(double size, int weight) {
    return faceOf(size, weight).font;
}

double textWidth(const QString& text, double size, int weight) {
    return faceOf(size, weight).metrics.horizontalAdvance(text);
}

QString elided(const QString& text, double size, int weight, double width) {
    return faceOf(size, weight).metrics.elidedText(text, Qt::ElideRight, width);
}

/// The days' labels, measured and cut once each: the same few labels come back in every row and every build.
struct DayLabels {
    static constexpr int kMost = 1024;
    QHash<QString, double> widths;
    QHash<QString, QString> cuts;
};

QString labelKey(const QString& label, double size, double width = 0) {
    // The label comes last, so that whatever characters it holds cannot be taken for the numbers
    // before it. Widths count to a hundredth: 40.123 and 40.121 share an entry.
    return QString::number(size) + u'\x1f' + QString::number(std::lround(width * 100)) + u'\x1f' + label;
}

double labelWidth(const QString& label, double size) {
    auto& widths = processWide<DayLabels>().widths;
    const QString key = labelKey(label, size);
    if (const auto found = widths.constFind(key); found != widths.constEnd()) return *found;
    // Emptied as a whole when full, and before the insertion, so the entry returned below is still
    // there.
    if (widths.size() >= DayLabels::kMost) widths.clear();
    return *widths.insert(key, textWidth(label, size, 900));
}

/// The label itself where it fits, which most do.
QString cutLabel(const QString& label, double size, double width) {
    if (labelWidth(label, size) <= width) return label;
    auto& cuts = processWide<DayLabels>().cuts;
    const QString key = labelKey(label, size, width);
    if (const auto found = cuts.constFind(key); found != cuts.constEnd()) return *found;
    if (cuts.size() >= DayLabels::kMost) cuts.clear();
    return *cuts.insert(key, elided(label, size, 900, width));
}

/// The few texts of the days, laid out once: the same labels and hours come back in every row.
struct LaidOutTexts {
    static constexpr int kMost = 512;
    QHash<QString, QStaticText> texts;
};

/// A text already cut to its room, on the left and in the middle of it.
void paintLaidOut(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& color) {
    auto& texts = processWide<LaidOutTexts>().texts;
    // The colour is left out of the key, as the pen gives it at each draw; one layout serves a
    // label in any shift's colour.
    const QString key = text + u'\x1f' + font.key();
    auto found = texts.find(key);
    if (found == texts.end()) {
        if (texts.size() >= LaidOutTexts::kMost) texts.clear();
        QStaticText laidOut(text);
        // Without this, a text that looks like markup would be read as rich text.
        laidOut.setTextFormat(Qt::PlainText);
        // Laid out in the font that draws it, as the height read below to centre the text comes
        // from this layout.
        laidOut.prepare(QTransform(), font);
        found = texts.insert(key, laidOut);
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawStaticText(QPointF(area.left(), area.center().y() - found->size().height() / 2), *found);
}

/// A day's frame, painted once for each look and size: rows painted again, at an edit or a scroll, only copy it.
struct DayFrames {
    // The looks of the days, and the steps of those on their way.
    static constexpr int kMost = 384;
    QHash<QString, QPixmap> pixmaps;
};

void paintDayFrame(QPainter& painter, const QRectF& area, const QPen& pen, const QColor& fill) {
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    auto& pixmaps = processWide<DayFrames>().pixmaps;
    const double penWidth = pen.style() == Qt::NoPen ? 0 : pen.widthF();
    // What changes the picture is in the key, the scale included, while the position is not: days
    // of the same look and size in different columns share one picture.
    const QString key = u"%1|%2|%3|%4|%5|%6"_s.arg(pen.color().rgba())
                            .arg(penWidth)
                            .arg(fill.rgba())
                            .arg(area.width())
                            .arg(area.height())
                            .arg(scale);
    auto found = pixmaps.find(key);
    if (found == pixmaps.end()) {
        if (pixmaps.size() >= DayFrames::kMost) pixmaps.clear();
        QPixmap pixmap((area.size() * scale).toSize());
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter frame(&pixmap);
        frame.setRenderHint(QPainter::Antialiasing);
        frame.setPen(pen);
        frame.setBrush(fill);
        // A pen straddles its path, so the path moves in by half its width: a border of 2.2 is
        // inset by 1.1, and its outer edge meets the picture's edge instead of being clipped.
        const double inset = penWidth / 2;
        frame.drawRoundedRect(QRectF(QPointF(), area.size()).adjusted(inset, inset, -inset, -inset), kDayCorner,
                              kDayCorner);
        found = pixmaps.insert(key, pixmap);
    }
    painter.drawPixmap(area.topLeft(), *found);
}

QColor presenceColor(bool online, const TempiThemeColors& colors) {
    return online ? QColor(kOnline) : colors.muted;
}

void paintDot(QPainter& painter, QPointF centre, double diameter, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

// A missing agent, or one whose label is blank, is named "Agent". Other labels lose their outer
// spaces and have inner runs of them made one, and either way the result goes through
// tempiPrivatePerson().
QString shownName(const TempiScheduleAgent* agent) {
    const QString name = agent ? agent->displayLabel : QString();
    return tempiPrivatePerson(name.trimmed().isEmpty() ? u"Agent"_s : name.simplified());
}

// Points into the matrix's own list, so the result is valid only while that list lives unchanged;
// it is null when no agent has the id.
const TempiScheduleAgent* agentOf(const TempiTeamScheduleMatrix& matrix, const QString& profileId) {
    const auto found = std::ranges::find(matrix.agents, profileId, &TempiScheduleAgent::agentProfileId);
    return found == matrix.agents.end() ? nullptr : &*found;
}

// The heading, the rows and the counting rows all take their columns here, which keeps them in
// line. With a margin of 8, an agent column of 160, a spacing of 4 and days of 60, the day at
// index 2 starts at 8 + 160 + 4 + 2 * 64 = 300.
QRectF dayColumn(const TempiScheduleTableSizes& sizes, const TempiScheduleRowMetrics& metrics, int index, double top,
                 double height) {
    const double left =
        metrics.margin + sizes.agentWidth + metrics.spacing + index * (sizes.dayWidth + metrics.spacing);
    return {left, top, sizes.dayWidth, height};
}

// paintIndicator() sorts out the live kinds first; here and in statusIcon() they would fall into
// the default and look like an absence.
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

/// Paints once into a picture of the row, which every later paint, at each step of a scroll, only copies.
std::function<void(QPainter&, const Canvas&)> cachedPainting(std::function<void(QPainter&)> draw) {
    // Shared, since std::function can be copied: the copies then use one picture instead of
    // painting one each.
    auto picture = std::make_shared<QPixmap>();
    return [draw = std::move(draw), picture](QPainter& painter, const Canvas& canvas) {
        const QSize pixels = (canvas.size * canvas.scale).toSize();
        // The null picture at the start differs from a canvas with any size, so the first paint
        // draws. Later only a new size or scale does; a changed look needs a new painting, as
        // nothing here compares what draw() captured.
        if (picture->size() != pixels || picture->devicePixelRatio() != canvas.scale) {
            *picture = QPixmap(pixels);
            // Set before the painter opens, so that draw() works in the canvas's units: 800 wide
            // at scale 2 is a picture of 1600 pixels.
            picture->setDevicePixelRatio(canvas.scale);
            picture->fill(Qt::transparent);
            QPainter offscreen(picture.get());
            draw(offscreen);
        }
        painter.drawPixmap(QPointF(), *picture);
    };
}

void paintName(QPainter& painter, const TempiScheduleRowFace& face, const TempiThemeColors& colors) {
    if (face.agentSelected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(QColor(kTempiScheduleAccent), 0.16));
        painter.drawRoundedRect(face.nameArea.adjusted(-4, 4, 4, -4), 6, 6);
    }
    // The name was cut at the largest size, so the painter shrinks it. A fit of 10 in a room of
    // 100 scales by 10 / 14, and the room becomes 140 in scaled units, the width that the cut was
    // made for.
    painter.save();
    painter.translate(face.nameArea.left(), face.nameArea.center().y());
    painter.scale(face.nameSize / kLargestNameSize, face.nameSize / kLargestNameSize);
    const double unscaled = face.nameArea.width() * kLargestNameSize / face.nameSize;
    // Reaches as far above as below the translated origin, so its centre, where the text is
    // placed, is the middle of the row.
    paintLaidOut(painter, QRectF(0, -face.nameArea.height(), unscaled, 2 * face.nameArea.height()), face.cutName,
                 fontOf(kLargestNameSize, 800), colors.text);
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
    tempiPaintCutText(painter, face.badgeArea, u"HS"_s, fontOf(10, 900), colors.text, Qt::AlignCenter);
}

Icons shiftIcon(int shiftCode) {
    switch (shiftCode) {
    case kTempiDayShift: return Icons::wb_sunny;
    case kTempiNightShift: return Icons::nightlight_round;
    default: return Icons::pause_circle_outline;
    }
}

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
    // Pieces of 16, 3 + 40 and 4 + 15 are 78 wide. In a room of 100 they keep their size and start
    // 39 left of its centre; in a room of 52, sizes and gaps alike are multiplied by 52 / 78. The
    // test on width keeps an empty list from dividing by zero.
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

QPen framePen(const TempiScheduleCellDecoration& decoration) {
    return decoration.borderWidth > 0 ? QPen(decoration.border, decoration.borderWidth) : QPen(Qt::NoPen);
}

bool hasFrame(const TempiScheduleCellDecoration& decoration) {
    return decoration.fill.isValid() || decoration.borderWidth > 0;
}

/// A frame on its way. Its steps are few enough to be kept like any other frame, and the days of a fill, which take
/// the same way at the same time, share each one.
void paintGlidingFrame(QPainter& painter, const TempiScheduleCellLook& look) {
    if (!hasFrame(look.decoration)) return;
    // A selected rest day gets a border without a fill, and an invalid colour is not one to paint
    // with, so it becomes a transparent one.
    paintDayFrame(painter, look.area, framePen(look.decoration),
                  look.decoration.fill.isValid() ? look.decoration.fill : QColor(Qt::transparent));
}

/// Where a glide stands, in a twentieth of its way.
double glideStep(double progress) {
    constexpr double kSteps = 20;
    // A progress of 0.43 becomes 0.45. With 21 possible steps at most, one change of look adds few
    // frames to DayFrames, where the raw progress could add one at each paint.
    return std::round(progress * kSteps) / kSteps;
}

/// The content of a day, laid out in its final room.
void paintDayContent(QPainter& painter, const TempiScheduleShiftCell& day, const TempiScheduleCell& cell,
                     const TempiThemeColors& colors) {
    const QColor shift = tempiShiftColor(cell.shiftCode, colors.isDark());
    paintIcon(painter, day.icon, day.iconArea, shift);
    if (!day.label.isEmpty()) paintLaidOut(painter, day.labelArea, day.label, fontOf(day.labelSize, 900), shift);
    if (day.indicator) paintIndicator(painter, *day.indicator, colors);
    if (day.saving) {
        painter.setPen(QPen(QColor(kTempiScheduleAccent), 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree: from twelve o'clock, three quarters of a turn
        // clockwise.
        painter.drawArc(day.ringArea(), 90 * 16, -270 * 16);
    }
}

// The finished day, frame below content. Its fills are translucent, so painting it twice in the
// same place would add them up; RowPicture puts each day into its picture once.
void paintDay(QPainter& painter, const TempiScheduleShiftCell& day, const TempiScheduleCell& cell,
              const TempiThemeColors& colors) {
    const TempiScheduleCellDecoration decoration = tempiScheduleCellDecoration(cell, day.selected, colors.isDark());
    if (hasFrame(decoration))
        paintDayFrame(painter, day.area, framePen(decoration),
                      decoration.fill.isValid() ? decoration.fill : QColor(Qt::transparent));
    paintDayContent(painter, day, cell, colors);
}

QColor colorBetween(const QColor& from, const QColor& to, double progress) {
    const auto channel = [progress](float a, float b) { return std::clamp(a + (b - a) * float(progress), 0.f, 1.f); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

/// A colour that one side lacks stands in as the other side's, wholly transparent.
std::pair<QColor, QColor> colorPair(const QColor& from, const QColor& to) {
    const auto clear = [](QColor color) {
        color.setAlphaF(0);
        return color;
    };
    // A fill that appears then fades in within its own hue, only its alpha moving, instead of
    // passing through an unrelated colour.
    return {from.isValid() ? from : clear(to), to.isValid() ? to : clear(from)};
}

QRectF areaBetween(const QRectF& from, const QRectF& to, double progress) {
    const auto lerp = [progress](double a, double b) { return a + (b - a) * progress; };
    return {lerp(from.left(), to.left()), lerp(from.top(), to.top()), lerp(from.width(), to.width()),
            lerp(from.height(), to.height())};
}

/// The row's picture without its gliding days. The content of each of them is painted once beside it and laid at each
/// step over the frame of that step; a day joins the picture as its glide ends.
struct RowPicture {
    TempiScheduleRowFace face;
    // Runs alongside face.days and looks: one index means the same day in the three of them, and a
    // glide's index points into them too.
    QList<TempiScheduleCell> cells;
    TempiThemeColors colors;
    QList<TempiScheduleCellGlide> glides;
    QList<TempiScheduleCellLook> looks;
    QPixmap pixmap;
    // Of each gliding day, as large as its area.
    QHash<int, QPixmap> contents;

    bool gliding(int index) const {
        return std::ranges::find(glides, index, &TempiScheduleCellGlide::index) != glides.end();
    }

    static QPixmap blank(QSizeF size, double scale) {
        QPixmap pixmap((size * scale).toSize());
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }

    static QRectF contentRoom(const TempiScheduleShiftCell& day, double scale) {
        // Worked in device pixels and widened to whole ones. At scale 2, a day from 10.25 and 50
        // wide covers pixels 20.5 to 120.5, which become 20 to 121, so the room starts at 10 and
        // is 50.5 wide.
        const QRect pixels = QRectF(day.area.topLeft() * scale, day.area.size() * scale).toAlignedRect();
        return {QPointF(pixels.topLeft()) / scale, QSizeF(pixels.size()) / scale};
    }

    static void prepare(QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
    }

    // Builds everything for a new canvas size or scale. Days listed in glides are left as
    // transparent gaps in the picture, even those whose time is up: settle(), called right after,
    // fills these.
    void paintSettled(const Canvas& canvas) {
        pixmap = blank(canvas.size, canvas.scale);
        QPainter offscreen(&pixmap);
        prepare(offscreen);
        paintName(offscreen, face, colors);
        paintMarks(offscreen, face, colors);
        contents.clear();
        for (int index = 0; index < face.days.size(); ++index) {
            if (!gliding(index)) {
                paintDay(offscreen, face.days[index], cells[index], colors);
                continue;
            }
            const TempiScheduleShiftCell& day = face.days[index];
            // On whole device pixels, so that the content stands where the picture will later hold it.
            const QRectF room = contentRoom(day, canvas.scale);
            QPixmap content = blank(room.size(), canvas.scale);
            QPainter inside(&content);
            prepare(inside);
            // The day's areas are in row coordinates: with a room that starts at 300, what stands
            // at 300 has to land at 0 here.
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
        glides.removeIf([&](const TempiScheduleCellGlide& glide) { return ended.contains(glide.index); });
        QPainter into(&pixmap);
        prepare(into);
        for (const int index : ended) {
            paintDay(into, face.days[index], cells[index], colors);
            contents.remove(index);
        }
    }

    void paint(QPainter& painter, const Canvas& canvas) {
        // Read once, so that a glide that settle() has judged unfinished is still unfinished when
        // its step is worked out.
        const Duration now = elapsed();
        if (pixmap.size() != (canvas.size * canvas.scale).toSize() || pixmap.devicePixelRatio() != canvas.scale)
            paintSettled(canvas);
        settle(now);
        painter.drawPixmap(QPointF(), pixmap);
        if (glides.isEmpty()) return;
        painter.save();
        prepare(painter);
        for (const TempiScheduleCellGlide& glide : glides) {
            // Only the frame moves, from the look at the glide's start to the day's final look;
            // the content lies on it at its final place.
            paintGlidingFrame(painter, tempiScheduleCellLookBetween(glide.from, looks[glide.index],
                                                                    glideStep(tempiScheduleGlideProgress(glide, now))));
            // The same room that sized the content, so its corner falls on a whole device pixel of
            // the row.
            painter.drawPixmap(contentRoom(face.days[glide.index], canvas.scale).topLeft(),
                               contents.value(glide.index));
        }
        painter.restore();
    }
};

/// How a counting row shows its kind of total, in the rows' order: day, night, total, rest.
struct TempiScheduleTotalKindUi {
    QString label;
    Icons icon;
    int code; // of the shift whose colour it takes; -1 for the accent
    int (*value)(const TempiScheduleDayTotal&);
};

// Each entry gives one row, in this order, and totalRows() writes its height out for four of them.
// The third adds days and nights without rests: 5 and 3 make 8.
const TempiScheduleTotalKindUi kTotalKinds[] = {
    {u"Total jour"_s, Icons::wb_sunny, kTempiDayShift, [](const TempiScheduleDayTotal& t) { return t.dayCount; }},
    {u"Total nuit"_s, Icons::nightlight_round, kTempiNightShift,
     [](const TempiScheduleDayTotal& t) { return t.nightCount; }},
    {u"Total"_s, Icons::functions, -1, [](const TempiScheduleDayTotal& t) { return t.dayCount + t.nightCount; }},
    {u"Repos"_s, Icons::pause_circle_outline, kTempiRestShift,
     [](const TempiScheduleDayTotal& t) { return t.restCount; }},
};

View totalRows(const TempiScheduleWeekLook& look, const QList<TempiScheduleWeekRow>& rows,
               const TempiThemeColors& colors, int width) {
    const TempiScheduleRowMetrics metrics;
    const QList<TempiScheduleDayTotal> totals = tempiScheduleDayTotals(rows);
    const auto colorOf = [&](const TempiScheduleTotalKindUi& kind) {
        return kind.code < 0 ? colors.accent : tempiShiftColor(kind.code, colors.isDark());
    };
    const double width_ = width;
    const auto draw = [=, colors = colors](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        int top = 0;
        for (const TempiScheduleTotalKindUi& kind : kTotalKinds) {
            const QColor color = colorOf(kind);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(colors.text, 0.03));
            painter.drawRoundedRect(QRectF(0, top, width_, kTotalRowHeight - 2), 6, 6);
            const QRectF icon(metrics.margin, top + (kTotalCellHeight - kTotalIcon) / 2 + 1, kTotalIcon, kTotalIcon);
            paintIcon(painter, kind.icon, icon, color);
            // The text starts 24 after the margin and is 24 narrower than the agent column, so it
            // ends where that column does.
            tempiPaintCutText(painter,
                              QRectF(icon.right() + 8, top, look.sizes.agentWidth - kTotalIcon - 8, kTotalCellHeight),
                              kind.label, fontOf(12, 900), color);
            for (int day = 0; day < 7; ++day) {
                const QRectF cell = dayColumn(look.sizes, metrics, day, top + 1, kTotalCellHeight - 2);
                painter.setPen(QPen(withAlpha(color, 0.45), 1));
                painter.setBrush(withAlpha(color, 0.09));
                painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
                tempiPaintCutText(painter, cell, QString::number(kind.value(totals[day])), fontOf(12, 900), color,
                                  Qt::AlignCenter);
            }
            top += kTotalRowHeight;
        }
    };
    // Walks the same rows by the same step as the painting, so that each region covers its cell; a
    // change to one of the two loops has to be made in the other.
    const auto regions = [=](QSizeF) {
        QList<HitRegion> regions;
        int top = 0;
        for (const TempiScheduleTotalKindUi& kind : kTotalKinds) {
            for (int day = 0; day < 7; ++day)
                regions.append(
                    {.name = u"tempi-planning-total"_s,
                     .area = dayColumn(look.sizes, metrics, day, top, kTotalCellHeight),
                     .label =
                         u"%1 %2 : %3"_s.arg(kind.label, tempiWeekdayLabel(day + 1)).arg(kind.value(totals[day]))});
            top += kTotalRowHeight;
        }
        return regions;
    };
    return Painted{.name = u"tempi-planning-totals"_s,
                   .width = width,
                   .height = kTotalRowHeight * 4,
                   .paint = cachedPainting(draw),
                   .regions = regions};
}

/// The week's rows whose agent is online, and the others; never fewer than none offline.
std::pair<int, int> presenceCounts(const TempiScheduleWeekLook& look) {
    const QList<TempiScheduleWeekRow>& rows = look.matrix->weekRows(look.week);
    int online = 0;
    for (const TempiScheduleWeekRow& row : rows) online += look.online.contains(row.agentProfileId);
    return {online, std::max(0, int(rows.size()) - online)};
}

/// What the heading's counts say, and where they stand.
QList<HitRegion> presenceRegions(const TempiScheduleWeekLook& look) {
    const TempiScheduleRowMetrics metrics;
    const auto [online, offline] = presenceCounts(look);
    const QString on = u"%1 agents en ligne"_s.arg(online);
    const QString off = u"%1 agents hors ligne"_s.arg(offline);
    // The column after the margin, split evenly and not at the painted numbers: with a margin of 8
    // and a column of 168, the halves run from 8 to 88 and from 88 to 168.
    const QRectF area(metrics.margin, 0, std::max(0.0, look.sizes.agentWidth - metrics.margin), metrics.headingHeight);
    const QRectF half(area.left() + area.width() / 2, 0, area.width() / 2, area.height());
    return {{.name = u"tempi-planning-online-count"_s,
             .area = area.adjusted(0, 0, -area.width() / 2, 0),
             .label = on,
             .tooltip = [on] { return on; }},
            {.name = u"tempi-planning-offline-count"_s, .area = half, .label = off, .tooltip = [off] { return off; }}};
}

} // namespace

QRectF tempiScheduleDayColumn(const TempiScheduleTableSizes& sizes, int index, double top, double height) {
    return dayColumn(sizes, TempiScheduleRowMetrics{}, index, top, height);
}

bool tempiScheduleStatusIsLive(TempiScheduleDayStatusKind kind) {
    return isLive(kind);
}

QString tempiScheduleAgentShownName(const TempiScheduleAgent* agent) {
    return shownName(agent);
}

QRectF TempiScheduleShiftCell::ringArea() const {
    return {area.right() - kRingInset - kRingSize, area.top() + kRingInset, kRingSize, kRingSize};
}

// Chooses the pieces of a day, has centred() place them, then reads the areas back by position:
// the icon first, the label second if there is one, the indicator last. A piece added in between
// would shift these readings.
TempiScheduleShiftCell tempiScheduleShiftCell(const TempiScheduleCell& cell, const QRectF& area, bool compact,
                                              const std::optional<TempiScheduleDayStatus>& status) {
    const ShiftCellSizes& sizes = compact ? kCompactCell : kRoomyCell;
    const QRectF room = area.adjusted(sizes.margin, 0, -sizes.margin, 0);
    const double mark = status ? indicatorSize(status->kind) : 0;
    TempiScheduleShiftCell day{.area = area, .icon = shiftIcon(cell.shiftCode)};
    QList<Piece> pieces;
    // Any code that is neither day nor night counts as a rest, here as in
    // tempiScheduleCellDecoration() and tempiScheduleCellSummary().
    if (cell.shiftCode != kTempiDayShift && cell.shiftCode != kTempiNightShift) {
        pieces = {{0, sizes.restIcon, sizes.restIcon}};
        if (status) pieces.append({kRestStatusGap, mark, mark});
    } else {
        const double measured = labelWidth(cell.shiftLabel, sizes.labelSize);
        const double statusWidth = status ? sizes.statusGap + mark : 0;
        // The label is dropped rather than shrunk. Compact, with a label of 40 and a status icon,
        // 16 + 3 + 40 + 4 + 15 = 78: an area of 90 leaves a room of 82 and keeps it, one of 70
        // leaves 62 and shows the icons alone.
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
        // The half pixel absorbs rounding in the area's arithmetic, which could otherwise cut a
        // label that just fits.
        day.label = cutLabel(day.label, day.labelSize, day.labelArea.width() + 0.5);
    }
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
    // Selection outranks the active day: the border becomes the wide accent one, while the fill
    // still tells which kind of day lies under it.
    if (selected)
        decoration = {decoration.fill, accent, kSelectedBorderWidth};
    else if (!rest)
        decoration = cell.isActiveDay ? TempiScheduleCellDecoration{decoration.fill, accent, kActiveDayBorderWidth}
                                      : TempiScheduleCellDecoration{decoration.fill, withAlpha(shift, 0.5), 1};
    return decoration;
}

// A missing time leaves its place empty: a label "Nuit" without either time reads "Nuit - pause",
// followed by the pause and its unit.
QString tempiScheduleCellSummary(const TempiScheduleCell& cell) {
    if (cell.shiftCode != kTempiDayShift && cell.shiftCode != kTempiNightShift) return u"Repos"_s;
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

// Gathers what a row needs, so that painting looks nothing up in the matrix. look.matrix and
// look.history are read unchecked and have to be set; a row whose agent is not in the matrix still
// gets a face, under the default name and without overtime.
TempiScheduleRowFace tempiScheduleRowFace(const TempiScheduleWeekLook& look, const TempiScheduleWeekRow& row,
                                          const TempiScheduleRowPick& pick) {
    const TempiScheduleRowMetrics metrics;
    const TempiTeamScheduleMatrix& matrix = *look.matrix;
    TempiScheduleRowFace face{.agent = agentOf(matrix, row.agentProfileId)};
    face.name = shownName(face.agent);
    face.online = look.online.contains(row.agentProfileId);
    face.overtime = face.agent && face.agent->overtimeEnabled;
    face.mode = pick.modeOverride ? *pick.modeOverride : tempiScheduleModeForAgent(matrix, row.agentProfileId);
    face.agentSelected = pick.agentSelected;
    for (const TempiScheduleCell& cell : row.cells)
        face.statuses.append(
            tempiScheduleDayStatusFor(face.agent, cell, *look.history, face.online, matrix.timezone, look.today));

    // Gaps of 6 before each mark: 6 + 8 + 6 + 16 = 36, or 64 with the badge of 22. The marks end
    // where the agent column does, so a column of 168 leaves the name 132 or 104.
    const double markWidth = 6 + kPresenceDot + 6 + kModeMark + (face.overtime ? 6 + 22 : 0);
    face.nameArea = QRectF(metrics.margin, 0, std::max(0.0, look.sizes.agentWidth - markWidth), metrics.rowHeight);
    // Fitted to the very width that paintName() scales up again; a different one would let the cut
    // text overrun the marks or stop short.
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
        if (day.saving) face.savingIndex = index;
        face.days.append(day);
    }
    return face;
}

TempiScheduleCellLook tempiScheduleCellLookBetween(const TempiScheduleCellLook& from, const TempiScheduleCellLook& to,
                                                   double progress) {
    // The ends give back the looks themselves, not computed ones, so that they compare equal to
    // them and find the same kept frame.
    if (progress <= 0) return from;
    if (progress >= 1) return to;
    const TempiScheduleCellDecoration& a = from.decoration;
    const TempiScheduleCellDecoration& b = to.decoration;
    TempiScheduleCellLook look{.area = areaBetween(from.area, to.area, progress)};
    if (a.fill.isValid() || b.fill.isValid()) {
        const auto [start, end] = colorPair(a.fill, b.fill);
        look.decoration.fill = colorBetween(start, end, progress);
    }
    if (a.borderWidth > 0 || b.borderWidth > 0) {
        // A side without a border counts as colourless, whatever its border field holds, and so
        // fades from or to transparent. The width moves too: from 1 to 2.2, halfway is 1.6.
        const auto [start, end] =
            colorPair(a.borderWidth > 0 ? a.border : QColor(), b.borderWidth > 0 ? b.border : QColor());
        look.decoration.border = colorBetween(start, end, progress);
        look.decoration.borderWidth = a.borderWidth + (b.borderWidth - a.borderWidth) * progress;
    }
    return look;
}

double tempiScheduleGlideProgress(const TempiScheduleCellGlide& glide, Duration now) {
    const double gone = double((now - glide.startedAt).count()) / double(kTempiScheduleCellGlide.count());
    // A start still ahead counts as not begun, and the exact 1 at the end is what settle() waits
    // for.
    if (gone <= 0) return 0;
    if (gone >= 1) return 1;
    // Starts fast and slows to its end: at half the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way
    // is done.
    const double left = 1 - gone;
    return 1 - left * left * left;
}

QList<TempiScheduleCellLook> tempiScheduleRowLooks(const TempiScheduleRowFace& face,
                                                   const QList<TempiScheduleCell>& cells, bool dark) {
    QList<TempiScheduleCellLook> looks;
    for (int index = 0; index < face.days.size() && index < cells.size(); ++index)
        looks.append(
            {face.days[index].area, tempiScheduleCellDecoration(cells[index], face.days[index].selected, dark)});
    return looks;
}

// Compares the looks last aimed at, in shown, with the new ones. An unchanged day keeps a glide
// under way, a changed one starts a new glide, and a day at rest gets none, nor does one without
// an earlier look to leave from.
QList<TempiScheduleCellGlide> tempiScheduleRowGlides(const QList<TempiScheduleCellLook>& shown,
                                                     const QList<TempiScheduleCellGlide>& running,
                                                     const QList<TempiScheduleCellLook>& looks, Duration now) {
    QList<TempiScheduleCellGlide> glides;
    for (int index = 0; index < looks.size() && index < shown.size(); ++index) {
        const auto under = std::ranges::find(running, index, &TempiScheduleCellGlide::index);
        const bool underWay = under != running.end() && tempiScheduleGlideProgress(*under, now) < 1;
        if (underWay && shown[index] == looks[index]) {
            glides.append(*under);
        } else if (shown[index] != looks[index]) {
            // A glide cut short starts the next from where it stands, rounded to the step that a
            // paint at this moment shows, so the frame does not jump. At a progress of 0.43, that
            // is the look at 0.45.
            const TempiScheduleCellLook from =
                underWay ? tempiScheduleCellLookBetween(under->from, shown[index],
                                                        glideStep(tempiScheduleGlideProgress(*under, now)))
                         : shown[index];
            glides.append({.index = index, .from = from, .startedAt = now});
        }
    }
    return glides;
}

std::function<void(QPainter&, const Canvas&)> tempiScheduleRowPainting(TempiScheduleRowFace face,
                                                                       QList<TempiScheduleCell> cells,
                                                                       TempiThemeColors colors,
                                                                       QList<TempiScheduleCellGlide> glides) {
    // Held by the returned function and shared among its copies, so that a glide that ends is
    // settled once for all of them.
    auto picture = std::make_shared<RowPicture>();
    // Taken from face and cells before both are moved away below.
    picture->looks = tempiScheduleRowLooks(face, cells, colors.isDark());
    // paint() indexes looks by each glide without a check, so glides beyond them are dropped here.
    glides.removeIf([&](const TempiScheduleCellGlide& glide) { return glide.index >= picture->looks.size(); });
    picture->face = std::move(face);
    picture->cells = std::move(cells);
    picture->colors = colors;
    picture->glides = std::move(glides);
    return [picture](QPainter& painter, const Canvas& canvas) { picture->paint(painter, canvas); };
}

std::function<void(QPainter&, const Canvas&)> tempiScheduleHeadingPainting(TempiScheduleWeekLook look,
                                                                           TempiThemeColors colors) {
    return cachedPainting(
        [look = std::move(look), colors](QPainter& painter) { tempiPaintScheduleHeading(painter, look, colors, {}); });
}

View tempiScheduleTotalRows(const TempiScheduleWeekLook& look, const QList<TempiScheduleWeekRow>& rows,
                            const TempiThemeColors& colors, int width) {
    return totalRows(look, rows, colors, width);
}

QList<HitRegion> tempiSchedulePresenceRegions(const TempiScheduleWeekLook& look) {
    return presenceRegions(look);
}

void tempiPaintScheduleHeading(QPainter& painter, const TempiScheduleWeekLook& look, const TempiThemeColors& colors,
                               QPointF origin) {
    const TempiScheduleRowMetrics metrics;
    const QList<TempiScheduleWeekRow>& rows = look.matrix->weekRows(look.week);
    const auto [online, offline] = presenceCounts(look);

    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = metrics.headingHeight / 2.0;
    const QFont label = fontOf(12, 700);
    tempiPaintCutText(painter, QRectF(metrics.margin, 0, 48, metrics.headingHeight), u"Agent"_s, label, colors.muted);
    // The measured text, not the 48 of its room, sets where the counts begin: with a margin of 8
    // and a word 34 wide, at 52.
    double left = metrics.margin + QFontMetricsF(label).horizontalAdvance(u"Agent"_s) + 10;
    for (const auto& [count, isOnline] : {std::pair(online, true), std::pair(offline, false)}) {
        paintDot(painter, QPointF(left + kCountDot / 2, middle), kCountDot, presenceColor(isOnline, colors));
        const QString number = QString::number(count);
        tempiPaintCutText(painter, QRectF(left + kCountDot + 4, 0, 40, metrics.headingHeight), number, fontOf(11, 900),
                          colors.text);
        // Each count takes a dot of 7, a gap of 4, its digits and 10 more: digits 12 wide move the
        // next dot by 33.
        left += kCountDot + 4 + textWidth(number, 11, 900) + 10;
    }
    for (int day = 0; day < 7; ++day) {
        const QRectF column = dayColumn(look.sizes, metrics, day, 0, metrics.headingHeight);
        const auto date = tempiScheduleDateForWeekday(rows, day + 1);
        const bool today = date == look.today;
        // With a date, the weekday sits at the bottom of the upper half and the date at the top of
        // the lower one, so they meet in the middle. Without one, the weekday takes the whole
        // height.
        const QRectF upper = date ? column.adjusted(6, 3, -4, -column.height() / 2) : column.adjusted(6, 0, -4, 0);
        tempiPaintCutText(painter, upper, tempiWeekdayLabel(day + 1), fontOf(12, 800),
                          today ? colors.accent : colors.text,
                          Qt::AlignLeft | (date ? Qt::AlignBottom : Qt::AlignVCenter));
        if (date)
            tempiPaintCutText(painter, column.adjusted(6, column.height() / 2, -4, -3), tempiShortDate(date),
                              fontOf(11, 400), colors.muted, Qt::AlignLeft | Qt::AlignTop);
    }
    painter.restore();
}

} // namespace tempi
