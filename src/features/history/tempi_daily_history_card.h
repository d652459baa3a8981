// One day of the calendar: its grade, pay, times, input counts and deductions.
#pragma once

#include "data/history/tempi_history_day_availability.h"
#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/pay/tempi_daily_pay.h"
#include "ui/view/view.h"

namespace tempi {

struct TempiDailyHistoryCard {
    /// The card is named by it and its day: "tempi-history-data-2026-3-9".
    QString keyPrefix;
    TempiDailyHistoryBucket bucket;
    TempiHistoryDayAvailability availability = TempiHistoryDayAvailability::known;
    QString timezone;
    TempiHistoryPerformance performance;
    std::optional<TempiDailySalary> dailySalary;
    TempiHistorySanctionTotals sanctionTotals;

    /// Headed by the day's number rather than by its date.
    bool compact = true;
    bool selected = false;
    Callback<> onTap;

    View build(Context context) const;
};

/// `card` without its figures, as a day that is known to be empty, still to come or unavailable.
struct TempiEmptyHistoryCard {
    TempiDailyHistoryCard card;

    View build(Context context) const;
};

/// What the calendar around `context` can say of a day without figures.
TempiHistoryDayAvailability tempiCalendarDayAvailability(const Context& context, QDate day, const QString& timezone);
/// Whether that calendar says `future` of the day, which its date alone tells.
bool tempiCalendarDayIsToCome(const Context& context, QDate day, const QString& timezone);

} // namespace tempi
