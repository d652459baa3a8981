/*
 * Lays a day's intervals along a track and turns clicks and drags on them into picks for the
 * correction dialogs. `layOut` gives the places for both the painting and the hit regions, so what
 * is seen and what reacts agree. With a bar as background, that bar is painted instead and its
 * cells borrow the gestures of the intervals under them. The state holds the drag in progress and
 * a flag that lets one selection through at a time; a draft that comes back is saved at once.
 */
#include "features/timeline/tempi_selectable_timeline_track.h"

#include <QPainter>

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "features/timeline/tempi_timeline_parts.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

using Interval = TempiSelectableTimelineInterval;
using Kind = TempiSelectableIntervalKind;
using Track = TempiSelectableTimelineTrack;

constexpr double kNarrowestBlock = 2;
constexpr double kDash = 5;
// From the start of one dash to the next, so 9 less a dash of 5 leaves a gap of 4.
constexpr double kDashPeriod = 9;

QString hoursOf(const Interval& interval) {
    return tempiFormatTime(interval.start) + u" - " + tempiFormatTime(interval.end);
}

QString adviceFor(const Interval& interval, bool editable) {
    // Tested first, since the other answers promise an action that a read-only day does not offer.
    if (!editable) return u"Consultation seule."_s;
    if (interval.kind == Kind::empty) return u"Cliquer ou glisser pour ajouter du temps."_s;
    return interval.rows.isEmpty() ? u"Cliquer pour appliquer une correction."_s
                                   : u"Cliquer pour modifier ou supprimer."_s;
}

QString tooltipOf(const Interval& interval, bool editable) {
    QStringList lines{u"Plage : %1 (%2)"_s.arg(hoursOf(interval), tempiFormatDuration(interval.durationSeconds())),
                      tempiIntervalKindLabel(interval.kind) + u" compté : " +
                          tempiFormatDurationPrecise(interval.countedSeconds)};
    if (interval.bucketCount > 0) lines.append(u"Fenêtres de 5 min : " + tempiFormatInteger(interval.bucketCount));
    if (!interval.rows.isEmpty())
        lines.append(u"Segments uniques : " + tempiFormatInteger(interval.uniqueSegmentCount()));
    return (lines << adviceFor(interval, editable)).join(u'\n');
}

/// One interval's place on a track.
struct TempiSelectableTimelineIntervalBlock {
    Interval interval;
    QRectF area;

    static QList<TempiSelectableTimelineIntervalBlock> layOut(const TempiSelectableDay& day, QSizeF size) {
        const auto& [start, end] = day.day.range;
        // The lower bound keeps an empty range from dividing by zero. On a track 864 wide a day of
        // 86400 seconds gives 0.01 per second, so an hour from 06:00 starts at 216 and is 36 wide.
        // A minute would be 0.6 wide and is widened to 2, so that it can be seen and hit, even if
        // it then reaches into its neighbour.
        const double perSecond = size.width() / double(clamp(inSeconds(end - start), 1, inSeconds(24h)));
        QList<TempiSelectableTimelineIntervalBlock> blocks;
        for (const Interval& interval : day.intervals)
            blocks.append({interval, QRectF(double(inSeconds(interval.start - start)) * perSecond, 0,
                                            std::max(kNarrowestBlock, double(interval.durationSeconds()) * perSecond),
                                            size.height())});
        return blocks;
    }

    // Where the pointer is within the block, from 0 at its left to 1 at its right: x = 225 in a
    // block from 216, 36 wide, gives 0.25. A pointer past an edge counts as on it, which keeps a
    // drag inside the interval it began in. The least width of a block rules out a division by
    // zero.
    double ratioAt(const Pointer& pointer) const {
        return clamp((pointer.local.x() - area.left()) / area.width(), 0, 1);
    }

    void paint(QPainter& painter, const Canvas& canvas) const {
        // The area is in track coordinates, while `tempiBarSpan` takes shares of the width.
        const QRectF block =
            tempiBarSpan(canvas, area.left() / canvas.size.width(), area.right() / canvas.size.width());
        const QColor color = tempiIntervalKindColor(interval.kind);
        if (interval.kind != Kind::empty) return painter.fillRect(block, withAlpha(color, 0.88));

        painter.fillRect(block, withAlpha(color, 0.08));
        // Two dashed lines, each one device pixel thick. The last dash is cut at the block's edge:
        // in a block 20 wide they start at 0, 9 and 18, and the third is 2 wide.
        for (double x = block.left(); x < block.right(); x += kDashPeriod)
            for (const double y : {2.0, block.height() - 3})
                painter.fillRect(
                    QRectF(canvas.snap(x), canvas.snap(y), std::min(kDash, block.right() - x), 1 / canvas.scale),
                    withAlpha(color, 0.4));
    }
};

using Block = TempiSelectableTimelineIntervalBlock;

void paintDrag(QPainter& painter, const QRectF& area, const TempiThemeColors& colors) {
    painter.fillRect(area, withAlpha(colors.accent, 0.28));
    for (const double edge : {area.left(), area.right() - 1})
        painter.fillRect(QRectF(edge, 0, 1, area.height()), colors.accent);
}

class TrackState : public StateOf<Track> {
    Future<void> handleSelection(TempiTimelinePick pick) {
        // A second click, while the rows of the first are on their way, would open a second dialog.
        if (std::exchange(asking_, true)) co_return;
        // `settle` brings a failure back as a result, so the flag is cleared on the next line
        // whichever way the dialogs end; otherwise the track would ignore each later click.
        const auto draft = co_await settle(tempiHandleTimelineSelection(context(), inputs().day, std::move(pick)));
        // Cleared before the save, so a new selection can begin while the last one is still being
        // stored.
        asking_ = false;
        if (draft.value()) co_await tempiSaveTimelineDraft(context(), inputs().day.onSaveAdjustment, *draft.value());
    }

    // Until the drag ends it just moves the marked area; at the end it clears the mark and hands
    // the selection on. A drag from 0.75 back to 0.25 in a block at 100, 40 wide, marks 110 to
    // 130. The pick carries the midpoint 0.5 and both ends in the order they were dragged, not
    // sorted.
    void drag(const Block& block, const Drag& move) {
        const double from = block.ratioAt(move.from);
        const double to = block.ratioAt(move.to);
        if (move.phase != Drag::Phase::ended)
            return set(dragged_, QRectF(block.area.left() + std::min(from, to) * block.area.width(), 0,
                                        std::abs(to - from) * block.area.width(), block.area.height()));
        set(dragged_, {});
        handleSelection({block.interval, {(from + to) / 2, {{from, to}}}, move.to.window});
    }

    // The closures copy the block, since the list it comes from lasts no longer than the call to
    // `regions`. A tap works on a read-only day too, where it leads to the details; dragging needs
    // an editable day and an empty interval.
    Gestures gesturesOn(const Block& block) {
        const auto selectTap = [this, block](const Pointer& at) {
            handleSelection({block.interval, {block.ratioAt(at)}, at.window});
        };
        Gestures gestures{.onTap = selectTap, .onSecondaryTap = selectTap};
        if (inputs().day.editable && block.interval.kind == Kind::empty)
            gestures.onDrag = [this, block](const Drag& move) { drag(block, move); };
        return gestures;
    }

    /// The intervals, then the bar's cells, which tell their own figures but act as the interval that they lie in.
    QList<HitRegion> regions(QSizeF size) {
        QList<HitRegion> blocks;
        for (const Block& block : Block::layOut(inputs().day, size))
            blocks.append(
                {.name = u"tempi-timeline-interval-" + QString::number(epochMilliseconds(block.interval.start.asUtc())),
                 .area = block.area,
                 .label = tempiIntervalKindLabel(block.interval.kind) + u", " + hoursOf(block.interval),
                 .tooltip = [block, editable = inputs().day.editable] { return tooltipOf(block.interval, editable); },
                 .gestures = gesturesOn(block)});

        QList<HitRegion> cells = inputs().background ? inputs().background->regions(size) : QList<HitRegion>();
        for (HitRegion& cell : cells) {
            const auto holds = [&](const HitRegion& block) { return block.area.contains(cell.area.center()); };
            // A cell can straddle two intervals, so its centre decides. Where widened blocks
            // overlap, the search from the back picks the later one. A cell outside all of them
            // keeps its tooltip and gets no gestures.
            if (const auto block = std::find_if(blocks.crbegin(), blocks.crend(), holds); block != blocks.crend())
                cell.gestures = block->gestures;
        }
        return blocks + cells;
    }

    View build(Context context) override {
        // The inputs and the drag are copied as they are at this build, while the picture is
        // shared, so it carries over from one build to the next.
        const auto paint = [track = inputs(), dragged = dragged_, picture = picture_,
                            &colors = tempiColors(context)](QPainter& painter, const Canvas& canvas) {
            // A drag in progress takes precedence over the highlight under the pointer.
            const auto over = [&] {
                if (dragged)
                    paintDrag(painter, *dragged, colors);
                else if (canvas.marked)
                    tempiPaintHighlight(painter, *canvas.marked, colors);
            };
            if (track.background) {
                const auto& bar = track.background;
                const auto face = [&](QPainter& into, const Canvas& on, bool clipped) {
                    bar->paint(into, on, clipped ? TempiBarCells::atTheEnds : TempiBarCells::betweenTheEnds);
                };
                // The overlay is passed apart from the face, so the face does not depend on the
                // drag or the highlight; an empty callback says that there is nothing to lay over
                // it.
                return picture->paint(painter, canvas, colors, bar, face,
                                      dragged || canvas.marked ? Callback<>(over) : Callback<>());
            }
            tempiPaintBar(painter, canvas, colors, [&] {
                for (const Block& block : Block::layOut(track.day, canvas.size)) block.paint(painter, canvas);
                over();
            });
        };
        return Painted{.height = inputs().height,
                       .tooltipDelay = inputs().background ? 250ms : 180ms,
                       .paint = paint,
                       .regions = [this](QSizeF size) { return regions(size); }};
    }

    // In the track's coordinates; empty when no drag is under way.
    std::optional<QRectF> dragged_;
    bool asking_ = false;
    /// The face of the bar under the intervals, when there is one.
    std::shared_ptr<TempiBarPicture> picture_ = std::make_shared<TempiBarPicture>();
};

} // namespace

std::shared_ptr<ViewState> Track::createState() {
    return std::make_shared<TrackState>();
}

} // namespace tempi
