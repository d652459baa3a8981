// The services that look suspicious, and what the owners decided about them.
#pragma once

#include "core/date_time.h"
#include "sandbox/frame/call.h"

namespace tempi::sandbox {

enum class FraudKind { arrivalActivity, excessBreak };

struct FraudVerdict {
    /// "proposed", "validated", "dismissed" or "restored".
    QString status = u"proposed"_s;
    int revision = 1;
    QString reason;
    int minutes = 0;
    double amountFcfa = 0;
};

struct FraudCase {
    QString id;
    const Member* member = nullptr;
    QDate day;
    FraudKind kind = FraudKind::excessBreak;
    Shift shift;
    Epoch arrival = 0;
    int proposedMinutes = 0;
    QList<Span> interruptions;
    FraudVerdict verdict;

    bool isPending() const { return verdict.status == u"proposed"; }
    bool isConfirmed() const { return verdict.status == u"validated"; }
    /// What that many minutes of the service are paid, to the franc.
    double priceOf(int minutes) const;
};

/// One policy serves every workspace.
struct FraudReview {
    JsonObject policy{{"enabled", true},
                      {"revision", 1},
                      {"best_days_pct", 30},
                      {"daily_pct", 50},
                      {"arrival_pct", 25},
                      {"arrival_consistency_pct", 60},
                      {"arrival_click_blocks_pct", 60},
                      {"minimum_reference_days", 5},
                      {"settling_minutes", 15}};
    QHash<QString, FraudVerdict> verdicts; // by case id
};

/// Of the services that have ended, by day.
QList<FraudCase> fraudCasesOf(const Call& call, const Member& member, DateRange days);

} // namespace tempi::sandbox
