#include "features/history/tempi_seven_day_history_calendar.h"

#include "domain/activity/tempi_month_history_range.h"
#include "domain/schedule/tempi_planning_models.h"
#include "features/history/tempi_daily_history_card.h"
#include "ui/kit/kit.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

constexpr int kLeastWidth = 1120;
constexpr int kHeaderGap = 6;
constexpr int kCardGap = 8;
constexpr int kWeekdays = 7;

View sevenColumns(Views cells) {
    return Grid{.minItemWidth = 1, .maxColumns = kWeekdays, .gap = kCardGap, .children = std::move(cells)};
}

View weekdayHeader() {
    Views names;
    for (int weekday = Qt::Monday; weekday <= Qt::Sunday; ++weekday) {
        names.append(Text{.name = u"tempi-history-weekday-%1"_s.arg(names.size()),
                          .text = tempiWeekdayLabel(weekday),
                          .style = TempiTextStyles::strong(),
                          .align = Qt::AlignHCenter});
    }
    return sevenColumns(names);
}

TempiDailyHistoryCard cardOf(const Context& context, const TempiDailyHistoryBucket& bucket,
                             const TempiHistoryMonth& month,
                             const QHash<QDate, TempiHistorySanctionTotals>& sanctions) {
    const QDate day = bucket.day();
    const TempiHistoryPerformance performance = month.performanceOf(bucket);
    const TempiDailyHistoryCard card{.keyPrefix = u"tempi-history-data"_s,
                                     .bucket = bucket,
                                     .timezone = month.timezone,
                                     .performance = performance,
                                     .dailySalary = month.salaryOf(bucket, performance),
                                     .sanctionTotals = sanctions.value(day),
                                     .selected = day == month.selectedDay,
                                     .onTap =
                                         month.onSelectDay ? std::bind_front(month.onSelectDay, day) : Callback<>()};
    // By its date: asking what is known of an empty day would read each of its members' days.
    if (!tempiCalendarDayIsToCome(context, day, month.timezone) && tempiHistoryBucketHasObservedFacts(&bucket))
        return card;
    // A day card in either form, so that a day that fills or empties, as the calendar is read or another scope is
    // chosen, keeps its widgets.
    return TempiEmptyHistoryCard{card}.emptied(context);
}

class CalendarState : public StateOf<TempiSevenDayHistoryCalendar> {
    View build(Context context) override {
        const TempiSevenDayHistoryCalendar& calendar = inputs();
        const TempiHistoryMonth& month = calendar.month;
        const auto sanctions = tempiHistorySanctionsByDay(month.sanctions, month.agentProfileIds);
        QList<TempiDailyHistoryCard> days;
        for (const QDate day : tempiMonthHistoryDisplayRangeFor(month.monthAnchor).days())
            days.append(cardOf(context, calendar.buckets.value(day, TempiDailyHistoryBucket(day)), month, sanctions));
        const View weeks = Column{.gap = kHeaderGap, .children = {weekdayHeader(), sevenColumns(cards_.viewsOf(days))}};
        return ByWidth{[weeks](Context, int available) {
            const int width = available < kUnbounded ? std::max(available, kLeastWidth) : kLeastWidth;
            return Scroll{.name = u"tempi-history-calendar"_s,
                          .axis = Qt::Horizontal,
                          .child = Box{.width = width, .padding = {0, 0, 0, kCardGap}, .child = weeks}};
        }};
    }

    TempiKeptHistoryCards cards_;
};

} // namespace

std::shared_ptr<ViewState> TempiSevenDayHistoryCalendar::createState() {
    return std::make_shared<CalendarState>();
}

} // namespace tempi
