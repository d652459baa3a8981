// The fraud deductions of a scope and period, one item per member and service day.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

/// `hidden`: the deductions are of members whose pay the viewer may not see, so nothing was asked for.
enum class TempiFraudSummaryStatus { loading, ready, unavailable, hidden };

struct TempiFraudSummaryItem {
    QDate day;
    QString userUid;
    std::optional<double> provisionalFraudFcfa; // absent when it is not known
    double confirmedAmountFcfa = 0;
    // These two are for those who may review.
    int pendingCount = 0;
    std::optional<Instant> connectionTime;

    // Strict: throws a FormatError with a "fraud_summary_…" code.
    static TempiFraudSummaryItem fromMap(const Json& row, bool canReview);
    bool operator==(const TempiFraudSummaryItem&) const = default;
};

struct TempiFraudSummary {
    TempiFraudSummaryStatus status = TempiFraudSummaryStatus::loading;
    bool canReview = false;
    QList<TempiFraudSummaryItem> items;

    // Strict, as the items are.
    static TempiFraudSummary fromMap(const Json& answer);

    TempiFraudSummary forRange(QDate from, QDate to) const;
    double confirmedAmountFcfa() const;
    std::optional<double> provisionalFraudFcfa() const; // unknown as soon as one item's is
    std::optional<Instant> connectionTime() const;      // only when the summary is of one member's day
    bool operator==(const TempiFraudSummary&) const = default;
};

} // namespace tempi
