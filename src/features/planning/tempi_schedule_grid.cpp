/*
 * Lays out one week of a team's planning as a card of painted rows, and the heading that stays
 * over the page. Widths come first: the widest shown name asks for an agent column, and the day
 * columns shrink to make room. The card then passes its look, its rows and one shared order of
 * agents to a lazy list, which makes a row state per index. That state turns the look and the
 * page's pick into a face, from which come both the picture and the regions that answer the mouse.
 * It returns the same view until something the row shows has changed.
 */
#include "features/planning/tempi_schedule_grid.h"

#include <QPainter>

#include "core/clock.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "domain/schedule/tempi_planning_models.h"
#include "domain/schedule/tempi_schedule_edits.h"
#include "features/planning/tempi_planning_views.h"
#include "features/planning/tempi_schedule_gestures.h"
#include "features/planning/tempi_schedule_heading.h"
#include "features/planning/tempi_schedule_name_fits.h"
#include "features/planning/tempi_schedule_row.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_privacy_views.h"
#include "viewmodel/tempi_planning_operations.h"
#include "viewmodel/tempi_schedule_selection.h"

namespace tempi {
namespace {

// The bounds of one layout. A day gets a seventh of what the available width leaves after
// agentBase and reserve, held between smallestDay and largestDay.
struct Mode {
    double agentBase, smallestDay, largestDay, reserve;
};
// With two weeks the days grow from 56 to 110 as the available width goes from 584 to 962; with
// one week, from 84 to 280 between 818 and 2190. Below its range the table stops shrinking and may
// end wider than its place.
constexpr Mode kTwoWeeks{148, 56, 110, 44};
constexpr Mode kOneWeek{164, 84, 280, 66};
/// Names shaped in a turn: 32 measured at two sizes, some 1.5 ms.
constexpr int kShapedPerTurn = 64;
/// The rows of a week in sight in a tall window, and the few beyond it that are built with them.
constexpr qsizetype kNamesLaidOutAhead = 24;

/// What of the row the page has picked.
TempiScheduleRowPick pickOf(const TempiScheduleWeekLook& look, const TempiScheduleWeekRow& row) {
    TempiScheduleRowPick pick;
    pick.agentSelected = look.selectedUser;
    if (!look.selection) return pick;
    const TempiScheduleSelectionController& selection = *look.selection;
    pick.agentSelected = look.selectedUser || selection.selectedAgents().contains(row.agentProfileId);
    pick.modeOverride = selection.modeOverrideFor(row.agentProfileId);
    // Picked cells are keyed by agent, week and weekday, so the same agent's row in the other week
    // is not marked with them.
    if (!selection.selectedCells().isEmpty())
        for (const TempiScheduleCell& cell : row.cells)
            if (selection.selectedCells().contains({row.agentProfileId, cell.weekNo, cell.weekday}))
                pick.selectedWeekdays.insert(cell.weekday);
    return pick;
}

/// One day as it is pointed at: the day with its tooltip and gestures, and the marks within it, which act as it does.
struct TempiScheduleInteractiveCell {
    // The first four members refer to the caller's objects, so this must not outlive the statement
    // in rowRegions that makes it. The tooltip, which may be asked for later, copies the cell and
    // the status instead.
    const TempiScheduleRowTarget& target;
    const QString& agentProfileId;
    const TempiScheduleCell& cell;
    const TempiScheduleShiftCell& day;
    std::optional<TempiScheduleDayStatus> status;
    int index = 0;

    void appendTo(QList<HitRegion>& regions) const {
        const TempiScheduleWeekLook& look = target.look;
        const bool editable = look.actions.editable() && tempiScheduleCellEditable(*look.matrix, cell);
        const auto tooltip = [cell = cell, status = status, editable] {
            return tempiScheduleCellTooltip(cell, status, editable);
        };
        const Gestures gestures = tempiScheduleCellGestures(target, cell, index);
        regions.append(
            {.name = u"tempi-planning-cell-%1-%2-%3"_s.arg(agentProfileId).arg(cell.weekNo).arg(cell.weekday),
             .area = day.area,
             .label = day.selected ? cell.shiftLabel + u" · sélectionné"_s : cell.shiftLabel,
             .tooltip = tooltip,
             .gestures = gestures});
        if (day.iconOnly)
            regions.append({.name = u"tempi-shift-cell-icon-only"_s,
                            .area = day.content,
                            .label = cell.shiftLabel,
                            .tooltip = tooltip,
                            .gestures = gestures});
        if (status && day.indicator && !tempiScheduleStatusIsLive(status->kind))
            regions.append({.name = u"tempi-planning-history-"_s + tempiScheduleDayStatusName(status->kind),
                            .area = day.indicator->area,
                            .label = status->label,
                            .tooltip = tooltip,
                            .gestures = gestures});
    }
};

QList<HitRegion> rowRegions(const TempiScheduleRowTarget& target, const TempiScheduleRowFace& face,
                            const TempiScheduleWeekRow& row) {
    const TempiScheduleWeekLook& look = target.look;
    const QString& agentId = row.agentProfileId;
    const bool fixed = face.mode == TempiScheduleLinkMode::fixed;
    const bool pickedAgent = look.selection && look.selection->selectedAgents().contains(agentId);
    QList<HitRegion> regions{
        {.name = u"tempi-planning-agent-"_s + agentId,
         .area = face.nameArea,
         .label = pickedAgent ? face.name + u" · sélectionné"_s : face.name,
         .tooltip = face.nameOverflows ? std::function<QString()>([name = face.name] { return name; }) : nullptr,
         .gestures = tempiScheduleAgentGestures(target)},
        {.area = QRectF(face.dotCentre - QPointF(6, 6), QSizeF(12, 12)),
         .label = face.online ? u"Agent en ligne"_s : u"Agent hors ligne"_s,
         .tooltip = [online = face.online] { return online ? u"En ligne"_s : u"Hors ligne"_s; }},
        {.area = face.modeArea,
         .label = fixed ? u"Semaine fixe"_s : u"Semaine mixte"_s,
         .tooltip = [fixed] { return fixed ? u"Semaine fixe"_s : u"Semaine mixte"_s; }},
    };
    // Borrows the gestures of the first region, the agent's name, so that one must stay at the
    // front of the list.
    if (look.selectedUser)
        regions.append({.name = u"tempi-planning-selected-"_s + agentId,
                        .area = face.nameArea,
                        .label = face.name,
                        .gestures = regions.front().gestures});
    if (face.overtime)
        regions.append({.area = face.badgeArea, .label = u"HS"_s, .tooltip = [] {
                            return u"Heures supplémentaires autorisées"_s;
                        }});
    // Days, cells and statuses share one index. A missing status reads as none through value(),
    // but there must be a cell for each day.
    for (int index = 0; index < face.days.size(); ++index)
        TempiScheduleInteractiveCell{target, agentId, row.cells[index], face.days[index], face.statuses.value(index),
                                     index}
            .appendTo(regions);
    return regions;
}

/// One agent's days of the week. It is built again, alone, when what the page picked of it changes, and only when
/// something it shows differs after the page was built anew: an edit repaints the edited row and no other.
struct WeekRow {
    TempiScheduleWeekLook look;
    TempiScheduleWeekRow row;
    int width = 0;
    Context placed;
    // Shared by the card's rows; with rowIndex, this row's place in it, a drag finds the agents it
    // passes over.
    std::shared_ptr<const QList<QString>> order;
    int rowIndex = 0;

    static std::shared_ptr<ViewState> createState();
};

const TempiScheduleAgent* agentIn(const TempiScheduleWeekLook& look, const QString& agentProfileId) {
    return tempiScheduleAgentOf(*look.matrix, agentProfileId);
}

/// The day of the row whose write runs, if one does.
int savingDay(const WeekRow& row) {
    // Zero stands for no day, as weekdays run from 1 to 7. A saving id of "a-1-3" gives 3 in agent
    // a's row of week 1 and 0 in the other rows, so a write that starts or ends changes this
    // answer for its own row alone.
    const OptionalText& saving = row.look.actions.savingCellId;
    if (!saving) return 0;
    for (const TempiScheduleCell& cell : row.row.cells)
        if (tempiScheduleSavingId(row.row.agentProfileId, cell) == *saving) return cell.weekday;
    return 0;
}

/// Whether the days show the same marks: a history read again after an edit mostly says what it said.
bool sameMarks(const WeekRow& one, const WeekRow& other) {
    const TempiScheduleWeekLook& a = one.look;
    const TempiScheduleWeekLook& b = other.look;
    // A shared history answers at once, without a look at the cells; today, the timezone, the
    // agent and the presence are compared by showsAlike itself.
    if (a.history == b.history) return true;
    if (a.today != b.today || a.matrix->timezone != b.matrix->timezone) return false;
    const QString& id = one.row.agentProfileId;
    const TempiScheduleAgent* x = agentIn(a, id);
    const TempiScheduleAgent* y = agentIn(b, id);
    // Presence and cells are taken from the first row for both sides. That is enough because
    // showsAlike also requires equal rows and equal presence.
    const bool online = a.online.contains(id);
    for (const TempiScheduleCell& cell : one.row.cells)
        if (tempiScheduleDayStatusFor(x, cell, *a.history, online, a.matrix->timezone, a.today) !=
            tempiScheduleDayStatusFor(y, cell, *b.history, online, b.matrix->timezone, b.today))
            return false;
    return true;
}

/// Whether two builds of a row would look and act alike.
bool showsAlike(const WeekRow& one, const WeekRow& other) {
    // Compares what this row shows or acts on rather than the whole matrix, which may be new while
    // this agent stays as it was. Whatever else a row comes to show has to be added here, or the
    // row keeps its earlier picture when that alone changes.
    const TempiScheduleWeekLook& a = one.look;
    const TempiScheduleWeekLook& b = other.look;
    const QString& id = one.row.agentProfileId;
    const auto sameAgent = [&] {
        const TempiScheduleAgent* x = agentIn(a, id);
        const TempiScheduleAgent* y = agentIn(b, id);
        return x == y || (x && y && *x == *y);
    };
    // The order is compared by pointer, then by content, because the card makes a new list at each
    // build. The selection is compared as an object, since build watches its content. The actions
    // count only by whether they allow editing, so a row found alike keeps the callbacks it was
    // built with.
    return one.row == other.row && one.width == other.width && one.rowIndex == other.rowIndex &&
           (one.order == other.order || *one.order == *other.order) && a.week == b.week && a.sizes == b.sizes &&
           a.today == b.today && sameMarks(one, other) && a.selection == b.selection &&
           a.selectedUser == b.selectedUser && a.online.contains(id) == b.online.contains(id) &&
           a.actions.editable() == b.actions.editable() && savingDay(one) == savingDay(other) &&
           a.matrix->canEdit == b.matrix->canEdit && a.matrix->timezone == b.matrix->timezone &&
           a.matrix->activeWeekNo == b.matrix->activeWeekNo && sameAgent() &&
           tempiScheduleModeForAgent(*a.matrix, id) == tempiScheduleModeForAgent(*b.matrix, id);
}

// Holds the last view of a row. inputsChanged drops it when the new inputs show something else,
// and build replaces it when the pick, the colours or the masking differ from those it was made
// with.
class WeekRowState : public StateOf<WeekRow> {
    void inputsChanged(const WeekRow& old) override {
        // Only the view is dropped: looks_ and glides_ stay, so that the next build can glide from
        // what the row showed.
        if (!showsAlike(old, inputs())) built_ = {};
    }

    void disposed() override { glideEnds_.stop(); }

    View build(Context context) override {
        const WeekRow& in = inputs();
        // Watched before the early return, so that a change of the pick brings the row back here
        // even while its inputs stay the same.
        if (in.look.selection) context.watch(*in.look.selection);
        TempiScheduleRowPick pick = pickOf(in.look, in.row);
        const TempiThemeColors& colors = tempiColors(context);
        const bool masked = tempiWatchPrivacy(context);
        // With nothing changed the kept view is returned; the first such build after the last
        // glide has ended swaps it for the still one.
        if (built_ && pick == pick_ && colors == colors_ && masked == masked_)
            return stillGliding() ? built_ : settled();
        const TempiScheduleRowFace face = tempiScheduleRowFace(in.look, in.row, pick_ = std::move(pick));
        // Must come before colors_ is replaced, because glideTo compares the new colours with the
        // earlier ones, and before the Painted is made, which reads glides_.
        glideTo(face, in.row, colors, context.isActive());
        colors_ = colors;
        masked_ = masked;
        const TempiScheduleRowTarget target{.look = in.look,
                                            .order = in.order,
                                            .rowIndex = in.rowIndex,
                                            .context = in.placed,
                                            .overtime = face.overtime};
        // The regions are made on demand from copies of the target, the face and the row, which
        // keep the look and the order alive with the picture. painted_ is kept beside built_ so
        // that settled can clear its animated flag without making the face again.
        painted_ = Painted{.key = in.row.agentProfileId,
                           .name = u"tempi-planning-row"_s,
                           .width = in.width,
                           .height = TempiScheduleRowMetrics{}.rowHeight,
                           .animated = !glides_.isEmpty(),
                           .animatedAreas = glidingAreas(),
                           .paint = tempiScheduleRowPainting(face, in.row.cells, colors, glides_),
                           .regions = [target, face, row = in.row](QSizeF) { return rowRegions(target, face, row); }};
        built_ = painted_;
        return built_;
    }

    /// The days whose frame changed glide from the look they showed, in the same theme and for the same agent; a
    /// new agent, a new theme or a hidden page shows the new looks at once.
    void glideTo(const TempiScheduleRowFace& face, const TempiScheduleWeekRow& row, const TempiThemeColors& colors,
                 bool active) {
        const Duration now = elapsed();
        QList<TempiScheduleCellLook> looks = tempiScheduleRowLooks(face, row.cells, colors.isDark());
        const bool follows = active && !looks_.isEmpty() && agentId_ == row.agentProfileId && colors == colors_;
        // Reads the earlier looks and the glides still running, so looks_ may be overwritten only
        // after this.
        glides_ = follows ? tempiScheduleRowGlides(looks_, glides_, looks, now) : QList<TempiScheduleCellGlide>();
        looks_ = std::move(looks);
        agentId_ = row.agentProfileId;
        // The timer runs to the end of the glide that began last: if that was 50 ms ago, it waits
        // the length of a glide less 50 ms. Its rebuild then finds nothing changed and ends in
        // settled.
        Duration last{};
        for (const TempiScheduleCellGlide& glide : glides_) last = std::max(last, glide.startedAt);
        if (glides_.isEmpty())
            glideEnds_.stop();
        else
            glideEnds_.start(last + kTempiScheduleCellGlide - now, [this] { rebuild(); });
    }

    /// While days glide, only their rooms are painted again: the rest of the row stays as it was painted.
    QList<QRectF> glidingAreas() const {
        QList<QRectF> areas;
        // glide.index is a place in the looks that glideTo has just stored, so the areas are asked
        // for after it has run.
        for (const TempiScheduleCellGlide& glide : glides_)
            areas.append(tempiScheduleGlideBounds(glide, looks_[glide.index]));
        return areas;
    }

    bool stillGliding() const {
        const Duration now = elapsed();
        return std::ranges::any_of(glides_,
                                   [now](const auto& glide) { return tempiScheduleGlideProgress(glide, now) < 1; });
    }

    /// Once every glide has ended, the same picture without the steps of the glide.
    View settled() {
        if (!painted_.animated) return built_;
        glides_.clear();
        painted_.animated = false;
        built_ = painted_;
        return built_;
    }

    // Empty when the row has to be made again: at first, and after inputs that show something
    // else.
    View built_;
    Painted painted_;
    TempiScheduleRowPick pick_;
    TempiThemeColors colors_;
    bool masked_ = false;
    QString agentId_;
    QList<TempiScheduleCellLook> looks_;
    QList<TempiScheduleCellGlide> glides_;
    Timer glideEnds_;
};

std::shared_ptr<ViewState> WeekRow::createState() {
    return std::make_shared<WeekRowState>();
}

} // namespace

// Each step takes a hundredth off the days and gives it to the agent column, so the sum of the
// widths stays the same. With one week, 1000 available and 200 required, a day starts at 770 / 7 =
// 110 and the agent column at 164; it grows by 7.7 a step and stops at the fifth, with 202.5 and
// days of 104.5.
TempiScheduleTableSizes tempiScheduleTableSizes(bool twoWeeks, double available, double requiredAgentWidth) {
    const Mode& mode = twoWeeks ? kTwoWeeks : kOneWeek;
    const double day = std::clamp((available - mode.agentBase - mode.reserve) / 7, mode.smallestDay, mode.largestDay);
    TempiScheduleTableSizes sizes;
    for (int step = 0; step <= 10; ++step) {
        sizes.dayWidth = (1 - step / 100.0) * day;
        sizes.agentWidth = (day - sizes.dayWidth) * 7 + mode.agentBase;
        // If the tenth step is still too narrow, its widths are kept all the same, so the agent
        // column can come out below what was asked for.
        if (requiredAgentWidth <= sizes.agentWidth) break;
    }
    return sizes;
}

double tempiRequiredScheduleAgentWidth(const QList<TempiScheduleAgent>& agents, bool twoWeeks) {
    // Measured once per list of agents: an edit keeps the list, and the page lays itself out again at every edit.
    struct Widest {
        QList<TempiScheduleAgent> agents;
        bool masked = false;
        double width = 0;
        bool overtime = false;
    };
    // One list is remembered at a time, for the whole process. The masking belongs to the key
    // because it changes the names shown; twoWeeks does not, as it only changes what is added on
    // return.
    Widest& last = processWide<Widest>();
    const bool masked = tempiPrivacyMaskingEnabled().value();
    if (last.agents != agents || last.masked != masked) {
        last = {.agents = agents, .masked = masked};
        for (const TempiScheduleAgent& agent : agents) {
            last.width =
                std::max(last.width, tempiScheduleNameFits().smallestWidth(tempiScheduleAgentShownName(&agent)));
            last.overtime = last.overtime || agent.overtimeEnabled;
        }
    }
    // A widest name of 90 in one week, with an agent allowed overtime, asks for 90 + 42 + 30 + 24
    // = 186. One such agent is enough to widen the column for all.
    return last.width + (twoWeeks ? 38 : 42) + (last.overtime ? 30 : 0) + 24;
}

Future<> tempiMeasureScheduleNames(TempiSchedule schedule) {
    QStringList unknown;
    for (const TempiScheduleAgent& agent : schedule->agents)
        if (const QString name = tempiScheduleAgentShownName(&agent); !tempiScheduleNameFits().knows(name))
            unknown.append(name);
    // Leaving here also keeps turns above zero, by which the share of a turn is divided below.
    if (unknown.isEmpty()) co_return;
    // The names of the first rows of either week, whole as most names are shown, are laid out as they will be drawn,
    // in the turns that measure the roster: as many turns as the measures alone take, each a little fuller.
    QStringList firstShown;
    // The active week goes first, so names of the other week are the first to be left out when the
    // last turn is full.
    for (const int week : {schedule->activeWeekNo == 2 ? 2 : 1, schedule->activeWeekNo == 2 ? 1 : 2}) {
        const QList<TempiScheduleWeekRow>& rows = schedule->weekRows(week);
        for (qsizetype index = 0; index < std::min<qsizetype>(rows.size(), kNamesLaidOutAhead); ++index)
            firstShown.append(tempiScheduleAgentShownName(tempiScheduleAgentOf(*schedule, rows[index].agentProfileId)));
    }
    // A name measured at two sizes is shaped twice, one laid out once.
    const qsizetype measures = 2 * unknown.size();
    // For 40 unknown names and 48 first rows: 80 measures, 2 turns, and 129 / 2 = 64 shapings a
    // turn. The first turn measures 32 names; the second measures the other 8, then has room for
    // all 48 layouts.
    const qsizetype turns = (measures + kShapedPerTurn - 1) / kShapedPerTurn;
    const qsizetype perTurn = (measures + firstShown.size() + turns - 1) / turns;
    qsizetype shaped = 0;
    for (const QString& name : unknown) {
        if ((shaped += 2) > perTurn) {
            shaped = 2;
            co_await delay(0s);
        }
        tempiScheduleNameFits().measure(name);
    }
    const TempiScheduleFace& face =
        tempiScheduleFace(TempiScheduleNameFits::kLargestSize, TempiScheduleNameFits::kWeight);
    // No pause here: the layouts use what is left of the last turn's share, and names beyond it
    // are skipped.
    for (const QString& name : firstShown) {
        if (++shaped > perTurn) break;
        tempiLayOutScheduleText(name, face);
    }
    // The agent column's width, which the weeks' first layout reads, from the names just measured.
    tempiRequiredScheduleAgentWidth(schedule->agents, false);
}

std::optional<QDate> tempiScheduleDateForWeekday(const QList<TempiScheduleWeekRow>& rows, int weekday) {
    // The first row that has the weekday answers for the whole week, which holds as long as the
    // rows of a week agree on their dates. Weekdays run from 1 to 7, and without rows there is no
    // date.
    for (const TempiScheduleWeekRow& row : rows)
        for (const TempiScheduleCell& cell : row.cells)
            if (cell.weekday == weekday) return cell.dateForCurrentCycle;
    return std::nullopt;
}

double tempiScheduleTwoWeekCardWidth(const QList<TempiScheduleAgent>& agents, double available) {
    // Half the place beside the gap, unless the content needs more. With 1600 available, half is
    // 794: a base of 148 needs 780 and gets 794, while a base of 200 needs 832, and the two cards
    // then outgrow the place.
    const double base = std::max(tempiRequiredScheduleAgentWidth(agents, true), kTwoWeeks.agentBase);
    return std::max((available - kTempiScheduleCardGap) / 2, base + 44 + 588);
}

double tempiScheduleTableWidth(const TempiScheduleTableSizes& sizes, const TempiScheduleRowMetrics& metrics) {
    // Margins and gaps add 16 + 28 = 44 to the columns, as much as two weeks hold in reserve. With
    // 800 available, their days are 608 / 7 wide and the table comes out at 800 again.
    return 2 * metrics.margin + sizes.agentWidth + 7 * (metrics.spacing + sizes.dayWidth);
}

QString tempiScheduleSavingId(const QString& agentProfileId, const TempiScheduleCell& cell) {
    return QStringList{agentProfileId, QString::number(cell.weekNo), QString::number(cell.weekday)}.join(u'-');
}

View TempiScheduleWeekCard::build(Context context) const {
    const auto& colors = tempiColors(context);
    tempiWatchPrivacy(context);
    const TempiTeamScheduleMatrix& matrix = *look.matrix;
    const QList<TempiScheduleWeekRow>& rows = matrix.weekRows(look.week);
    const bool active = matrix.activeWeekNo == look.week;
    const TempiScheduleRowMetrics metrics;
    const int tableWidth = int(std::ceil(tempiScheduleTableWidth(look.sizes)));

    const View title = Row{.gap = 8,
                           .children = {Icon{Icons::calendar_month, 18, active ? colors.accent : colors.muted},
                                        Text{.text = u"Semaine %1"_s.arg(look.week), .style = {15, 800}},
                                        when(active, TempiAccentBadge{u"Semaine active"_s})}};

    const auto heading = tempiScheduleHeadingPainting(look, colors);
    const auto headingRegions = [look = look](QSizeF) {
        QList<HitRegion> regions = tempiSchedulePresenceRegions(look);
        const TempiScheduleRowMetrics metrics;
        for (int day = 0; day < 7; ++day) {
            const auto date = tempiScheduleDateForWeekday(look.matrix->weekRows(look.week), day + 1);
            regions.append({.name = u"tempi-planning-day"_s,
                            .area = tempiScheduleDayColumn(look.sizes, day, 0, metrics.headingHeight),
                            .label = joinNonBlank({tempiWeekdayLabel(day + 1), tempiShortDate(date)}, u" ")});
        }
        return regions;
    };
    auto agentOrder = std::make_shared<QList<QString>>();
    for (const TempiScheduleWeekRow& row : rows) agentOrder->append(row.agentProfileId);
    const std::shared_ptr<const QList<QString>> order = agentOrder;
    // The context given here is the table's own: the sticky heading is placed by it, and the rows
    // open their menus from it.
    const View table = Builder{[=, this](Context placed) {
        if (onTablePlaced) onTablePlaced(placed);
        return Column{
            .children = {
                Painted{.name = u"tempi-planning-heading"_s,
                        .width = tableWidth,
                        .height = metrics.headingHeight,
                        .paint = heading,
                        .regions = headingRegions},
                LazyList{.name = u"tempi-planning-rows"_s,
                         .count = int(rows.size()),
                         .rowHeight = metrics.rowHeight,
                         .builder =
                             [look = look, rows, tableWidth, placed, order](int index) {
                                 // The list places rows by metrics.rowHeight without building
                                 // them, so the height a row gives its Painted must stay the same
                                 // value.
                                 return WeekRow{look, rows[index], tableWidth, placed, order, index};
                             }},
                when(!rows.isEmpty(), Pad{{0, 6, 0, 0}, tempiScheduleTotalRows(look, rows, colors, tableWidth)}),
            }};
    }};
    const View scrolled =
        scrollsHorizontally
            ? View(Scroll{.name = u"tempi-planning-header-anchor"_s, .axis = Qt::Horizontal, .child = table})
            : View(Box{.name = u"tempi-planning-header-anchor"_s, .child = table});

    return Box{.key = key,
               .width = width,
               .child = Surface{
                   .fill = colors.panel,
                   .border = active ? QColor(kTempiScheduleAccent) : colors.border,
                   .borderWidth = active ? kTempiScheduleActiveBorderWidth : 1,
                   .radius = kCardRadius,
                   .padding = {12, 12, 12, 12},
                   .child = Column{.gap = 10,
                                   .children = {title, scrolled,
                                                when(rows.isEmpty(), Text{.text = u"Aucun agent dans ce filtre."_s,
                                                                          .style = {.color = colors.muted}})}}}};
}

View TempiScheduleStickyHeader::build(Context context) const {
    const auto& colors = tempiColors(context);
    const TempiScheduleRowMetrics metrics;
    const auto paint = [weeks = weeks, lefts = lefts, colors = colors](QPainter& painter, const Canvas& canvas) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(colors.background, 0.97));
        painter.drawRect(canvas.area());
        for (int index = 0; index < weeks.size(); ++index) {
            const TempiScheduleWeekLook& look = weeks[index];
            const bool active = look.matrix->activeWeekNo == look.week;
            const double width = tempiScheduleTableWidth(look.sizes);
            // The half pixel lets a border of width 1 fall on whole pixels. A week without an
            // entry in lefts begins at 0.
            const QRectF frame(lefts.value(index), 0.5, width, canvas.size.height() - 1);
            painter.setPen(QPen(active ? QColor(kTempiScheduleAccent) : colors.border,
                                active ? kTempiScheduleActiveBorderWidth : 1));
            painter.setBrush(colors.panel);
            painter.drawRoundedRect(frame.adjusted(0.5, 0, -0.5, 0), 8, 8);
            // The header is 44 high and the heading 40: begun 2 below the frame's top at 0.5, it
            // ends at 42.5, within the frame's bottom at 43.5.
            tempiPaintScheduleHeading(painter, look, colors, frame.topLeft() + QPointF(0, 2));
        }
    };
    return Painted{
        .name = u"tempi-planning-sticky-header"_s, .height = metrics.headingHeight + 4, .paintKey = {}, .paint = paint};
}

} // namespace tempi
