#include "features/history/tempi_seven_day_history_calendar.h"

#include "core/memo.h"
#include "core/process_wide.h"
#include "domain/activity/tempi_month_history_range.h"
#include "domain/schedule/tempi_planning_models.h"
#include "features/history/tempi_calendar_facts.h"
#include "features/history/tempi_daily_history_card.h"
#include "features/history/tempi_history_sanctions_builder.h"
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

/// The month's fraud items by day. Each card of a build takes its day's from the same list, which is split once for
/// them all rather than read through by each.
class FraudItemsByDay {
public:
    TempiFraudSummary of(const TempiFraudSummary& summary, QDate day) {
        const auto& byDay = last_.get(summary.items, [&] {
            QHash<QDate, QList<TempiFraudSummaryItem>> split;
            for (const TempiFraudSummaryItem& item : summary.items) split[item.day].append(item);
            return split;
        });
        return {.status = summary.status, .canReview = summary.canReview, .items = byDay.value(day)};
    }

private:
    Memo<QList<TempiFraudSummaryItem>, QHash<QDate, QList<TempiFraudSummaryItem>>> last_;
};

/// What a month's cards are set against besides their own day.
struct MonthFacts {
    const TempiHistoryMonth& month;
    QHash<QDate, TempiHistorySanctionTotals> sanctions;
    /// Read here for every card, so that a new reading of the review builds again only the cards whose day it changes.
    std::shared_ptr<const TempiFraudSummaryScope> fraud;
    /// Likewise, so that new days of the calendar's facts or a new ledger build again only the cards that they change.
    bool sanctionsReady = true;
    bool provisional = false;
};

TempiDailyHistoryCard cardOf(const Context& context, const TempiDailyHistoryBucket& bucket, const MonthFacts& facts) {
    const TempiHistoryMonth& month = facts.month;
    const QDate day = bucket.day();
    const TempiHistoryPerformance performance = month.performanceOf(bucket);
    const auto& fraud = facts.fraud;
    const TempiDailyHistoryCard card{
        .keyPrefix = u"tempi-history-data"_s,
        .bucket = bucket,
        .timezone = month.timezone,
        .performance = performance,
        .dailySalary = month.salaryOf(bucket, performance),
        .sanctionTotals = facts.sanctions.value(day),
        .fraud = fraud ? processWide<FraudItemsByDay>().of(fraud->summary, day) : kTempiUnavailableFraudSummary,
        .sanctionsReady = facts.sanctionsReady,
        .calendarIsProvisional = facts.provisional,
        .selected = day == month.selectedDay,
        .onTap = month.onSelectDay ? std::bind_front(month.onSelectDay, day) : Callback<>(),
        .onReview = fraud && fraud->review ? std::bind_front(fraud->review, day) : Callback<>()};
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
        const MonthFacts facts{.month = month,
                               .sanctions = sanctions_.get(
                                   {month.sanctions, month.agentProfileIds},
                                   [&] { return tempiHistorySanctionsByDay(month.sanctions, month.agentProfileIds); }),
                               .fraud = TempiFraudSummaryScope::maybeOf(context),
                               .sanctionsReady = TempiHistorySanctionsReadiness::of(context),
                               .provisional = tempiCompactCalendarIsProvisional(context)};
        QList<TempiDailyHistoryCard> days;
        for (const QDate day : tempiMonthHistoryDisplayRangeFor(month.monthAnchor).days())
            days.append(cardOf(context, calendar.buckets.value(day, TempiDailyHistoryBucket(day)), facts));
        const View weeks = Column{.gap = kHeaderGap, .children = {weekdayHeader(), sevenColumns(cards_.viewsOf(days))}};
        return ByWidth{[weeks](Context, int available) {
            const int width = available < kUnbounded ? std::max(available, kLeastWidth) : kLeastWidth;
            return Scroll{.name = u"tempi-history-calendar"_s,
                          .axis = Qt::Horizontal,
                          .child = Box{.width = width, .padding = {0, 0, 0, kCardGap}, .child = weeks}};
        }};
    }

    TempiKeptHistoryCards cards_;
    /// The ledger is the same list from one build to the next until it is read again.
    Memo<std::tuple<QList<TempiAttendanceSanction>, std::optional<QSet<QString>>>,
         QHash<QDate, TempiHistorySanctionTotals>>
        sanctions_;
};

} // namespace

std::shared_ptr<ViewState> TempiSevenDayHistoryCalendar::createState() {
    return std::make_shared<CalendarState>();
}

} // namespace tempi
