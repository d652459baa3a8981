/*
 * Draws the planning page from its inputs and reports what the user does through callbacks. A
 * build narrows the schedule to the selected member, passes it through a people scope and then a
 * status builder, and lays out the page with the filtered schedule, online set and history they
 * hand back. The page is a scrolling column with a heading overlay that appears once the tables'
 * own heading has scrolled away. Overlay and column share one Placements object: builders of the
 * column and its cards record their contexts there, and the overlay measures them on every
 * placement notice. Both size their weeks through layoutFor, which keeps the columns aligned.
 */
#include "features/planning/tempi_team_schedule_panel_view.h"

#include <QKeyEvent>

#include "core/memo.h"
#include "domain/schedule/tempi_planning_models.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "domain/zones/tempi_timezones.h"
#include "features/planning/tempi_planning_views.h"
#include "features/planning/tempi_schedule_grid.h"
#include "features/planning/tempi_schedule_panel_keys.h"
#include "features/planning/tempi_schedule_people.h"
#include "ui/kit/kit.h"
#include "ui/view/element.h"
#include "ui/view/view_host.h"

namespace tempi {
namespace {

// Used as the list's padding, as the overlay's left and right inset, and in the overlay's offset
// arithmetic. The three must stay equal or the heading drifts from the columns below it.
constexpr int kPageMargin = 16;
constexpr int kLoadingHeight = 320;
// The body must reach more than this far below the page's top edge for the heading to show. With
// the top at 100, a body ending at 152 hides it and one ending at 153 keeps it.
constexpr int kStickyMinimumBelow = 52;

/// Where the parts that the sticky heading follows were last placed.
struct Placements {
    // Each context is written by a builder as it runs and may be unset or belong to an element
    // that has gone, so readers check mounted() before asking for bounds.
    Context page;
    Context table;
    Context body;
};

// The weeks are in display order, left to right, and share one card width in whole pixels. A
// default Layout has no weeks, which is what the heading holds until its first width pass.
struct Layout {
    QList<TempiScheduleWeekLook> weeks;
    int cardWidth = 0;
    bool twoWeeks = false;
};

/// What the week cards need beside the matrix: how the page edits it and what it picked.
struct Editing {
    TempiScheduleCellActions actions;
    std::shared_ptr<TempiScheduleSelectionController> selection;
    bool selectedUser = false;
};

/// Both weeks, or the active one alone.
QList<int> shownWeeks(const TempiTeamScheduleMatrix& matrix, bool twoWeeks) {
    // Week 1 or week 2 always results: an activeWeekNo other than 1 is taken as week 2.
    if (twoWeeks) return {1, 2};
    return {matrix.activeWeekNo == 1 ? 1 : 2};
}

/// The footer counts the days of the weeks on show: one week's when the active week is shown alone.
TempiScheduleTotals shownTotals(const TempiSchedule& matrix, bool twoWeeks) {
    // The page asks for totals even while no schedule is loaded, so a null matrix must yield empty
    // totals here.
    if (!matrix) return {};
    QList<TempiScheduleWeekRow> rows;
    for (const int week : shownWeeks(*matrix, twoWeeks)) rows += matrix->weekRows(week);
    return tempiScheduleTotals(rows);
}

// The matrix must not be null, since it is dereferenced at once; both callers test it first. The
// heading leaves out the editing argument, so its looks carry no selection and default actions.
Layout layoutFor(const TempiSchedule& matrix, bool twoWeeks, int width, const QSet<QString>& online,
                 const TempiScheduleHistory& history, const Editing& editing = {}) {
    Layout layout{.twoWeeks = twoWeeks};
    // Today is taken in the schedule's own timezone, so the day marked does not depend on where
    // the viewer's machine is.
    const QDate today = tempiTodayForTimezone(matrix->timezone);
    const auto look = [&](int week, TempiScheduleTableSizes sizes) {
        return TempiScheduleWeekLook{.matrix = matrix,
                                     .week = week,
                                     .online = online,
                                     .history = history,
                                     .sizes = sizes,
                                     .today = today,
                                     .actions = editing.actions,
                                     .selection = editing.selection,
                                     .selectedUser = editing.selectedUser};
    };
    if (twoWeeks) {
        // The table sizes are computed from the fractional card width, while the layout keeps it
        // truncated. A card of 612.5 gives the tables 584.5 to share and a cardWidth of 612.
        const double card = tempiScheduleTwoWeekCardWidth(matrix->agents, width);
        const auto sizes =
            tempiScheduleTableSizes(true, card - 4 - 24, tempiRequiredScheduleAgentWidth(matrix->agents, true));
        layout.cardWidth = int(card);
        layout.weeks = {look(1, sizes), look(2, sizes)};
    } else {
        // A single week takes the whole width for its card: at 900 the card is 900 wide and its
        // table is sized for 876.
        const auto sizes =
            tempiScheduleTableSizes(false, width - 24, tempiRequiredScheduleAgentWidth(matrix->agents, false));
        layout.cardWidth = width;
        layout.weeks = {look(shownWeeks(*matrix, false).front(), sizes)};
    }
    return layout;
}

/// Follows every placement of the page, and shows the heading rows only while the tables' own are out of sight.
struct StickyHeading {
    std::shared_ptr<Placements> placements;
    TempiSchedule matrix;
    bool twoWeeks = false;
    QSet<QString> online;
    TempiScheduleHistory history;
    bool shown = false;

    static std::shared_ptr<ViewState> createState();
};

class StickyHeadingState : public StateOf<StickyHeading> {
    void started() override {
        // Without an element there is no host to follow, and the heading then stays hidden because
        // nothing calls measure().
        if (const auto element = context().element())
            following_ = element->host().placements().listen([this] { measure(); });
    }

    // The listener captures this object directly, so it has to be cancelled before the state goes
    // away.
    void disposed() override { following_.cancel(); }

    void measure() {
        // An unmounted or inactive page keeps its last result instead of being measured.
        if (!mounted() || !context().isActive()) return;
        const Placements& at = *inputs().placements;
        // Placements can still hold contexts from an earlier look of the page, so the shown flag
        // is tested as well as the mounts.
        if (!inputs().shown || !at.page.mounted() || !at.table.mounted() || !at.body.mounted()) return show(false, {});
        const QRect page = at.page.bounds();
        const QRect table = at.table.bounds();
        const double top = page.top();
        const bool visible = table.top() <= top && at.body.bounds().bottom() > top + kStickyMinimumBelow;
        QList<double> lefts;
        // Offsets are relative to the overlay, which starts one margin inside the page. With the
        // page at 200 and the table at 216 the origin is 0; scrolling the cards 40 to the left
        // puts the table at 176 and the origin at -40. The second week follows one card width and
        // one gap further on.
        const double origin = table.left() - (page.left() + kPageMargin);
        for (int index = 0; index < layout_.weeks.size(); ++index)
            lefts.append(origin + index * (layout_.cardWidth + kTempiScheduleCardGap));
        show(visible, lefts);
    }

    void show(bool visible, QList<double> lefts) {
        // Placement notices can be frequent, so a rebuild happens only when something visible
        // changes. While hidden, new offsets are ignored; they are stored when the heading next
        // appears, because the visibility then differs.
        if (visible == visible_ && (!visible || lefts == lefts_)) return;
        visible_ = visible;
        lefts_ = std::move(lefts);
        rebuild();
    }

    View build(Context) override {
        if (!inputs().shown || !inputs().matrix) return {};
        return ByWidth{[this](Context, int width) -> View {
            // The layout is computed even while the heading is hidden, because measure() needs its
            // week count and card width to work out the offsets.
            layout_ = layoutFor(inputs().matrix, inputs().twoWeeks, width, inputs().online, inputs().history);
            return when(visible_, TempiScheduleStickyHeader{layout_.weeks, lefts_});
        }};
    }

    Layout layout_;
    Subscription following_;
    bool visible_ = false;
    QList<double> lefts_;
};

std::shared_ptr<ViewState> StickyHeading::createState() {
    return std::make_shared<StickyHeadingState>();
}

// Lives across rebuilds, so the memos, the key helper and the recorded placements are kept while
// the inputs change.
class PanelViewState : public StateOf<TempiTeamSchedulePanelView> {
    const TempiTeamSchedulePanelView& in() const { return inputs(); }

    /// The owner's fixed week, then the selected member alone.
    TempiSchedule narrowed() {
        // The result is reused until the matrix or the selected member changes. The owner's rest
        // is applied to the full schedule first, and the narrowing works on that result.
        return narrowed_.get(std::tuple(in().matrix, in().selectedUserUid), [&]() -> TempiSchedule {
            if (!in().matrix) return nullptr;
            auto shown =
                tempiScheduleForSelectedUser(tempiScheduleWithOwnerWeeklyRest(*in().matrix), in().selectedUserUid);
            return std::make_shared<const TempiTeamScheduleMatrix>(std::move(*shown));
        });
    }

    View teamChips(bool masked) const {
        // A single option offers no choice, so the row appears only from two options up.
        if (in().teamOptions.size() < 2) return {};
        Views chips;
        for (const TempiRoleFilter& option : in().teamOptions) {
            const QString label = option.teamId ? option.displayLabel() : option.label;
            // An option without a team id stands for all teams, and is selected when no team is
            // chosen because two empty ids compare equal. In privacy mode a team whose memberCount
            // is empty or zero shows a generic label. The tap handler copies the callback and the
            // id, so it does not depend on the loop's option.
            chips.append(Chip{.name = u"tempi-planning-team-"_s + option.teamId.value_or(u"all"_s),
                              .label = masked && option.teamId && !option.memberCount ? u"Équipe"_s : label,
                              .icon = option.teamId ? Icons::groups : Icons::none,
                              .selected = option.teamId == in().chosenTeamId,
                              .onTap = [set = in().onSetTeam, id = option.teamId] { set(id); }});
        }
        return Wrap{.gap = 8, .children = chips};
    }

    View header(View peopleButton, const TempiSchedule& matrix) const {
        // Both chips compare against the same flag, so exactly one of them is selected.
        const auto mode = [this](bool twoWeeks, const QString& label) {
            return Chip{.name = twoWeeks ? u"tempi-planning-two-weeks"_s : u"tempi-planning-active-week"_s,
                        .label = label,
                        .selected = in().twoWeeks == twoWeeks,
                        .onTap = [set = in().onSetTwoWeeks, twoWeeks] { set(twoWeeks); }};
        };
        const auto divider = [] { return Box{.height = 24, .child = Divider{.axis = Qt::Vertical}}; };
        Views actions{IconButton{.name = u"tempi-planning-refresh"_s,
                                 .icon = Icons::refresh,
                                 .tooltip = u"Actualiser"_s,
                                 .onTap = tapIf(!in().loading, in().onReload)}};
        // This button and the anchor one exist only when the page supplied their callback; leaving
        // a callback empty is how the page withholds the action.
        if (in().onConfigureHours)
            actions.append(IconButton{.name = u"tempi-planning-configure-hours"_s,
                                      .icon = Icons::schedule,
                                      .tooltip = u"Horaires par défaut"_s,
                                      .onTap = in().onConfigureHours});
        if (in().onSetAnchor)
            actions.append(IconButton{.name = u"tempi-planning-anchor"_s,
                                      .icon = Icons::flag,
                                      .tooltip = u"Ancrage"_s,
                                      .onTap = in().onSetAnchor});
        // The row scrolls sideways when it is wider than the page. The selection toggle tests the
        // matrix before reading canEdit because the header is also drawn while nothing is loaded.
        return Scroll{.name = u"tempi-planning-header"_s,
                      .axis = Qt::Horizontal,
                      .showsBar = false,
                      .child = Row{.gap = 10,
                                   .children = {mode(false, u"Semaine active"_s), mode(true, u"Deux semaines"_s),
                                                divider(), peopleButton, divider(),
                                                TempiScheduleSelectionToggle{.selection = in().selection,
                                                                             .editable = matrix && matrix->canEdit},
                                                divider(), Row{.gap = 4, .children = actions}}}};
    }

    View body(const TempiSchedule& matrix, const QSet<QString>& online, const TempiScheduleHistory& history) {
        const View waiting = Box{.name = u"tempi-planning-body"_s,
                                 .height = kLoadingHeight,
                                 .child = Align{.child = Interactive{.label = u"Chargement du planning"_s,
                                                                     .role = QAccessible::ProgressBar,
                                                                     .child = Spinner{}}}};
        // Every look but weeks returns from the switch; weeks goes on to the cards below.
        switch (in().look) {
        case TempiSchedulePageLook::loading: return waiting;
        case TempiSchedulePageLook::failed:
            return Box{.name = u"tempi-planning-body"_s,
                       .child = ErrorBox{.name = u"tempi-planning-failed"_s,
                                         .text = in().failure.value_or(QString()),
                                         .onRetry = in().onReload}};
        case TempiSchedulePageLook::empty:
            return Box{.name = u"tempi-planning-body"_s, .child = TempiScheduleEmptyState{in().onSyncAgents}};
        case TempiSchedulePageLook::weeks: break;
        }
        // The page can be in the weeks look while the people scope hands over no schedule; the
        // spinner covers that, and layoutFor is never reached with null.
        if (!matrix) return waiting;
        // The lambda runs later, at layout time, so it copies the matrix, online set and history
        // instead of referring to this call's parameters.
        return ByWidth{[=, this](Context, int width) -> View {
            const Layout layout = layoutFor(matrix, in().twoWeeks, width, online, history,
                                            {.actions = in().cellActions,
                                             .selection = in().selection,
                                             .selectedUser = !trimmed(in().selectedUserUid).isEmpty()});
            const auto placeTable = [placements = placements_](Context table) { placements->table = table; };
            // Only the first card reports its table, since the heading derives the second week's
            // position from the first. The lambda captures by reference and is used only within
            // this layout pass.
            const auto card = [&](int index, bool scrolls) {
                const TempiScheduleWeekLook& look = layout.weeks[index];
                return TempiScheduleWeekCard{.key = u"week-%1"_s.arg(look.week),
                                             .look = look,
                                             .width = layout.cardWidth,
                                             .scrollsHorizontally = scrolls,
                                             .onTablePlaced = index == 0 ? Callback<Context>(placeTable) : nullptr};
            };
            // A lone card scrolls its own table, while two cards leave scrolling to the shared
            // container so that both weeks move together.
            if (!layout.twoWeeks) return Box{.name = u"tempi-planning-body"_s, .child = card(0, true)};
            // The half pixel absorbs rounding: at a width of 1240, cards and gap totalling 1240
            // fit, while 1241 overflows and adds 16 to the last padding value.
            const bool overflows = 2 * layout.cardWidth + kTempiScheduleCardGap > width + 0.5;
            return Box{.name = u"tempi-planning-body"_s,
                       .child = Scroll{
                           .name = u"tempi-planning-two-weeks-scroll"_s,
                           .axis = Qt::Horizontal,
                           .padding = {0, 0, 0, overflows ? 16 : 0},
                           .child = Row{.gap = kTempiScheduleCardGap, .children = {card(0, false), card(1, false)}}}};
        }};
    }

    /// Present only while multiple selection is on; it alone follows the selection, not the page.
    View bulkToolbar(const TempiSchedule& matrix) const {
        return Builder{[selection = in().selection,
                        toolbar = TempiScheduleBulkToolbar{
                            .selection = in().selection,
                            .matrix = matrix,
                            .week = in().selectionWeek,
                            .applyBulkScheduleCellShift = in().applyBulkScheduleCellShift,
                            .applyBulkScheduleAgentAction = in().applyBulkScheduleAgentAction}](Context at) -> View {
            // The selection is optional and has to be tested before it is dereferenced for
            // watching. The watch belongs to this builder's context, which confines the rebuild to
            // the toolbar.
            if (!selection) return {};
            at.watch(*selection);
            return when(selection->multipleSelection(), toolbar);
        }};
    }

    View page(const TempiSchedule& matrix, View peopleButton, const QSet<QString>& online,
              const TempiScheduleHistory& history) {
        const bool masked = tempiWatchPrivacy(context());
        // The content is made now, but its context is recorded only when the builder runs. The
        // bounds of that context tell the heading where the cards end.
        const View bodyPart = Builder{[placements = placements_, child = body(matrix, online, history)](Context at) {
            placements->body = at;
            return TempiContextMenuGuard{child};
        }};
        // One flag gates both the totals bar and the sticky heading, so neither appears over a
        // loading, failed or empty page.
        const TempiSchedulePageLook shown = in().look;
        const bool weeks = shown == TempiSchedulePageLook::weeks;
        // The arguments of when() are evaluated even if its condition is false, hence the fallback
        // text for an absent message and the totals of a schedule that may be null.
        const View list = Scroll{
            .name = u"tempi-planning-scroll"_s,
            .padding = kPageMargin,
            .child = Column{.gap = 10,
                            .children = {header(peopleButton, matrix), teamChips(masked),
                                         Box{.name = u"tempi-planning-feedback-slot"_s,
                                             .child = when(bool(in().message),
                                                           TempiScheduleMessage{in().message.value_or(QString())})},
                                         bulkToolbar(matrix), Pad{{0, 2, 0, 0}, bodyPart},
                                         when(weeks, Pad{{0, 2, 0, 0}, TempiScheduleTotalsBar{totals(matrix)}})}}};
        const View sticky = StickyHeading{.placements = placements_,
                                          .matrix = matrix,
                                          .twoWeeks = in().twoWeeks,
                                          .online = online,
                                          .history = history,
                                          .shown = weeks};
        // Escape leaves multiple selection from wherever the focus is on the page.
        const auto leaveSelection = [selection = in().selection](const QKeyEvent& event) {
            // Testing multipleSelection() first means Escape can only switch the mode off, never
            // on.
            if (event.key() != Qt::Key_Escape || !selection || !selection->multipleSelection()) return false;
            selection->toggleEnabled();
            return true;
        };
        // The heading is stacked over the list, not placed inside it, so it stays at the top while
        // the list scrolls. The context recorded here supplies the top edge that the tables are
        // compared with.
        return Builder{[placements = placements_, list, sticky, leaveSelection](Context at) {
            placements->page = at;
            return Interactive{
                .onKey = leaveSelection,
                .child =
                    Stack{.children = {
                              list, Positioned{.left = kPageMargin, .top = 0, .right = kPageMargin, .child = sticky}}}};
        }};
    }

    // Returns a reference to the value held by the memo, which is recomputed when the matrix or
    // the week mode changes.
    const TempiScheduleTotals& totals(const TempiSchedule& matrix) {
        return totals_.get(std::tuple(matrix, in().twoWeeks), [&] { return shownTotals(matrix, in().twoWeeks); });
    }

    View build(Context) override {
        const TempiSchedule shown = narrowed();
        // The key combines the page's cache key, the chosen team and the selected member. The
        // scope's builder receives its own filtered schedule, and everything further down uses
        // that one, not the narrowed schedule passed in.
        return TempiSchedulePeopleScope{
            .key = keys_.people(in().cacheKey, in().chosenTeamId, in().selectedUserUid),
            .schedule = shown,
            .busy = in().loading,
            .loader = in().loadAgentProfiles,
            .builder = [this](const TempiSchedule& filtered, View button) -> View {
                // Presence is scoped to the filtered schedule, so it follows the people filter.
                // The inner builder copies the schedule and the button because it can run after
                // the outer call has returned.
                return TempiScheduleStatusBuilder{
                    .service = in().service,
                    .pageKey = in().cacheKey,
                    .schedule = filtered,
                    .twoWeeks = in().twoWeeks,
                    .presenceScope = keys_.presence(filtered),
                    .loader = in().loadAgentProfiles,
                    .builder = [this, filtered, button](Context, const QSet<QString>& online,
                                                        const TempiScheduleHistory& history) {
                        return page(filtered, button, online, history);
                    }};
            }};
    }

    Memo<std::tuple<TempiSchedule, OptionalText>, TempiSchedule> narrowed_;
    Memo<std::tuple<TempiSchedule, bool>, TempiScheduleTotals> totals_;
    TempiSchedulePanelKeys keys_;
    // Created once and shared with the builders and the heading, so they all read and write the
    // same contexts from one rebuild to the next.
    std::shared_ptr<Placements> placements_ = std::make_shared<Placements>();
};

} // namespace

std::shared_ptr<ViewState> TempiTeamSchedulePanelView::createState() {
    return std::make_shared<PanelViewState>();
}

} // namespace tempi
