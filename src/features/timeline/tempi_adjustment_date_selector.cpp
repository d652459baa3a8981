/*
 * Lets the user choose the days an addition is repeated on, by a preset or by a range picked in a
 * calendar dialog. The selector holds no state: it draws the plan it is given and reports a new
 * one through `onChanged`, while the dialog keeps its own draft range until it is applied. The
 * list's custom entry and the date button both lead to that dialog.
 */
#include "features/timeline/tempi_adjustment_date_selector.h"

#include "ui/kit/kit.h"
#include "ui/kit/tempi_month_day_grid_picker.h"

namespace tempi {
namespace {

using Plan = TempiTimelineAdjustmentDatePlan;
using Preset = TempiTimelineAdjustmentDatePreset;

// Shared by the button and the dialog's subtitle, so that a range whose ends are equal reads as a
// single date in both.
QString labelOf(DateRange days) {
    return days.start == days.end ? u"Date : " + formatDate(days.start)
                                  : u"Du %1 au %2"_s.arg(formatDate(days.start), formatDate(days.end));
}

/// A first tap starts a range, a second one on or after that day ends it.
struct RangePicker {
    DateRange initial;
    Close<DateRange> close;

    static std::shared_ptr<ViewState> createState();
};

class RangePickerState : public StateOf<RangePicker> {
    void started() override {
        range_ = inputs().initial;
        month_ = startOfMonth(range_.start);
    }

    // Starting on the 15th then tapping the 18th gives 15 to 18, and the next tap starts afresh.
    // Tapping the 12th instead of the 18th restarts at 12 and still waits for an end, so the start
    // is never after the end. Tapping the 15th twice completes a one-day range.
    void pick(QDate day) {
        // Worked out before `awaitingEnd_` is changed, since it depends on the former value.
        const bool ends = awaitingEnd_ && day >= range_.start;
        awaitingEnd_ = !ends;
        set(range_, DateRange{ends ? range_.start : day, day});
    }

    // The calendar runs from 1 January 2020 to 31 December ten years after the current year:
    // during 2030, up to the end of 2040.
    View build(Context) override {
        return DialogBody{.title = u"Plage personnalisée"_s,
                          .subtitle = labelOf(range_),
                          .content =
                              TempiMonthDayGridPicker{.visibleMonth = month_,
                                                      .range = range_,
                                                      .bounds = {{2020, 1, 1}, {localToday().year() + 10, 12, 31}},
                                                      .onMonthChanged = [this](QDate month) { set(month_, month); },
                                                      .onDayTap = [this](QDate day) { pick(day); }},
                          .actions = {Button{.label = u"Annuler"_s, .onTap = inputs().close},
                                      Button{.label = u"Appliquer"_s, .kind = ButtonKind::filled, .onTap = [this] {
                                                 // May be tapped at any point: with no day tapped it
                                                 // returns the initial range, and after a first tap
                                                 // that single day.
                                                 inputs().close(range_);
                                             }}}};
    }

    DateRange range_;
    QDate month_;
    bool awaitingEnd_ = false;
};

std::shared_ptr<ViewState> RangePicker::createState() {
    return std::make_shared<RangePickerState>();
}

// The selector is taken by value because the coroutine outlives the call that starts it, and a
// reference could dangle while the dialog is open.
Future<void> pickRange(Context context, TempiTimelineAdjustmentDateSelector selector) {
    const DateRange current{selector.plan.firstDay, selector.plan.lastDay};
    const auto picked = co_await tempiShowDialog<DateRange>(
        context, {.maxWidth = 420},
        [current](Context, const Close<DateRange>& close) { return RangePicker{current, close}; });
    // Cancelling gives no range and leaves the plan as it was. The context is checked as well,
    // since the selector may have left the screen during the wait.
    if (picked && context.mounted()) selector.onChanged(Plan::custom(picked->start, picked->end));
}

} // namespace

View TempiTimelineAdjustmentDateSelector::build(Context context) const {
    // Copies the selector, as the callback runs after this `build()` has returned. A preset is
    // applied at once from the plan's current first day, whereas the custom entry changes nothing
    // until the dialog is applied.
    const auto choose = [context, selector = *this](int index) {
        if (Preset(index) == Preset::custom)
            pickRange(context, selector);
        else
            selector.onChanged(Plan::fromPreset(Preset(index), selector.plan.firstDay));
    };
    // The entries must keep the order of the preset enum, because an entry's position is converted
    // to a preset and back. Inserting one in the middle would shift the meaning of those after it.
    const View presets = Dropdown{.name = u"tempi-adjustment-date-preset"_s,
                                  .label = u"Dates à appliquer"_s,
                                  .choices = {{u"Jour sélectionné"_s},
                                              {u"48 prochaines heures (2 jours)"_s},
                                              {u"72 prochaines heures (3 jours)"_s},
                                              {u"7 prochains jours"_s},
                                              {u"14 prochains jours"_s},
                                              {u"Plage personnalisée"_s}},
                                  .selected = int(plan.preset),
                                  .onChanged = choose};
    const View days = Button{.name = u"tempi-adjustment-date-picker"_s,
                             .label = labelOf({plan.firstDay, plan.lastDay}),
                             .icon = Icons::calendar_month,
                             .onTap = [choose] { choose(int(Preset::custom)); }};
    const QString count = plan.dayCount() == 1 ? u"1 intervalle sera ajouté."_s
                                               : u"%1 intervalles seront ajoutés."_s.arg(plan.dayCount());
    return Column{.gap = 8,
                  .children = {presets, Wrap{.gap = 10,
                                             .children = {days, Muted{.name = u"tempi-adjustment-date-count"_s,
                                                                      .text = count}}}}};
}

} // namespace tempi
