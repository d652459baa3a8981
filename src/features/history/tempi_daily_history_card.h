// One day of the calendar: its grade, pay, times, input counts and deductions.
#pragma once

#include "data/history/tempi_history_day_availability.h"
#include "domain/activity/tempi_daily_history_bucket.h"
#include "domain/pay/tempi_daily_pay.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "ui/view/view.h"

namespace tempi {

/// What it shows is all in its fields, besides the theme: a field added here is compared in `showsTheSameAs`.
struct TempiDailyHistoryCard {
    /// The card is named by it and its day: "tempi-history-data-2026-3-9".
    QString keyPrefix;
    TempiDailyHistoryBucket bucket;
    TempiHistoryDayAvailability availability = TempiHistoryDayAvailability::known;
    QString timezone;
    TempiHistoryPerformance performance;
    std::optional<TempiDailySalary> dailySalary;
    TempiHistorySanctionTotals sanctionTotals;
    /// What the fraud review has made of its day alone.
    TempiFraudSummary fraud = kTempiUnavailableFraudSummary;
    /// Whether the ledger is known, so that its sanctions show; else a dash.
    bool sanctionsReady = true;
    /// Whether the calendar's figures may still change.
    bool calendarIsProvisional = false;

    /// Headed by the day's number rather than by its date.
    bool compact = true;
    bool selected = false;
    Callback<> onTap;
    /// Opens the day's fraud review, where the fraud figure is tapped; else that opens the day.
    Callback<> onReview;

    /// The same day, figures, state and look, and a tap where `other` has one, wherever it leads.
    bool showsTheSameAs(const TempiDailyHistoryCard& other) const;

    View build(Context context) const;
};

/// The view of each day's card as last built, handed back as it stands while the card shows the same, so that a month
/// built again builds only the cards that change. A tap leads where the newest card's does.
class TempiKeptHistoryCards {
public:
    /// One for each card, in their order. Days that are not among them are let go.
    Views viewsOf(const QList<TempiDailyHistoryCard>& cards);

private:
    struct Taps {
        Callback<> open;
        Callback<> review;
    };
    /// The view of the card last built, whose taps lead through `taps`.
    struct Kept {
        std::shared_ptr<Taps> taps;
        View view;
    };

    QHash<QDate, Kept> kept_;
};

/// `card` without its figures, as a day that is known to be empty, still to come or unavailable.
struct TempiEmptyHistoryCard {
    TempiDailyHistoryCard card;

    /// The card that it builds to.
    TempiDailyHistoryCard emptied(const Context& context) const;
    View build(Context context) const;
};

/// What the calendar around `context` can say of a day without figures.
TempiHistoryDayAvailability tempiCalendarDayAvailability(const Context& context, QDate day, const QString& timezone);
/// Whether that calendar says `future` of the day, which its date alone tells.
bool tempiCalendarDayIsToCome(const Context& context, QDate day, const QString& timezone);

} // namespace tempi
