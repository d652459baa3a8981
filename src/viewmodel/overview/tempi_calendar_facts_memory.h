// The certified day totals that a calendar has been given, kept for as long as it is about the same people and month.
#pragma once

#include <QMap>

#include <memory>

#include "core/text.h"
#include "domain/activity/tempi_compact_period.h"

namespace tempi {

class TempiCalendarFactsMemory {
public:
    /// Null when there are none. It stays the very same map until a day changes.
    using Facts = std::shared_ptr<const QMap<QDate, TempiCompactTotals>>;

    struct Update {
        OptionalText identity;
        DateRange range;
        /// Some may be null.
        QList<std::shared_ptr<const TempiCompactPeriodSummary>> summaries;
        /// The buckets have arrived, and take the place of the facts.
        bool seal = false;
        /// The period's summary is certified, which lifts a seal or a denial.
        bool reset = false;
    };

    Facts update(const Update& change);

    /// Forgets everything, a denial included, unless this is the identity remembered.
    void follow(const OptionalText& identity);
    void deny();
    bool denied() const { return denied_; }

private:
    void clear();
    void seal();
    /// Whether any day's totals changed.
    bool absorb(const TempiCompactPeriodSummary& summary, DateRange range);

    OptionalText identity_;
    bool sealed_ = false;
    bool denied_ = false;
    QMap<QDate, TempiCompactTotals> totals_;
    QMap<QDate, std::optional<Instant>> asOf_;
    Facts published_;
};

} // namespace tempi
