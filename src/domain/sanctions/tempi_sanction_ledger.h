// The ledger as the sanctions page shows it: which rows a filter keeps, and the sums by kind, by agent and by day.
#pragma once

#include <QDate>
#include <QSet>

#include "domain/pay/tempi_sanctions.h"
#include "domain/people/tempi_agent_profile.h"

namespace tempi {

inline const QStringList kTempiSanctionStatusFilters{u"all"_s, u"pending"_s, u"validated"_s, u"cancelled"_s,
                                                     u"contested"_s};
inline const QStringList kTempiSanctionTypeFilters{
    u"all"_s,           u"lateness"_s,        u"early_departure"_s, u"fraud"_s, u"unauthorized_absence"_s,
    u"website_usage"_s, u"crewpod_no_reply"_s};

/// The rows of `items` that pass the status, type and search filters, in their order.
QList<TempiAttendanceSanction> tempiFilterSanctions(const QList<TempiAttendanceSanction>& items, const QString& query,
                                                    const QString& status, const QString& type);

/// Of the filtered rows, those of the agents in scope (no set: all) that may be shown; in the lateness section only
/// lateness, early departures and unauthorized absences.
QList<TempiAttendanceSanction> tempiVisibleSanctions(QList<TempiAttendanceSanction> filtered,
                                                     const std::optional<QSet<QString>>& agentIds, bool lateness);

/// The sums of the rows that may be shown; cancelled ones count for nothing.
class TempiSanctionTotals {
public:
    TempiSanctionTotals() = default;
    explicit TempiSanctionTotals(const QList<TempiAttendanceSanction>& sanctions);

    void add(const TempiAttendanceSanction& sanction);

    double amount(const QString& type) const { return amounts_.value(type); }
    int count(const QString& type) const { return counts_.value(type); }
    double total() const { return total_; }

private:
    QHash<QString, double> amounts_;
    QHash<QString, int> counts_;
    double total_ = 0;
};

/// The figures of the strip above the table, from rows already known to be visible.
struct TempiSanctionMetrics {
    int lateness = 0;
    int earlyDeparture = 0;
    int unauthorizedAbsence = 0;
    int crewpod = 0;
    double totalAmount = 0;

    static TempiSanctionMetrics of(const QList<TempiAttendanceSanction>& rows);
    bool operator==(const TempiSanctionMetrics&) const = default;
};

struct TempiAgentSanctionGroup {
    QString agentLabel;
    QString agentCode;
    QList<TempiAttendanceSanction> rows;

    double total() const;
    int lateCount() const;
    int earlyCount() const;
    int absenceCount() const;
    int fraudCount() const;
    int crewpodCount() const;
    /// Cancelled ones too.
    int websiteCount() const;
};

/// By agent in the order they first appear, then the largest total first.
QList<TempiAgentSanctionGroup> tempiGroupSanctionsByAgent(const QList<TempiAttendanceSanction>& rows);

struct TempiDailySanctionBucket {
    /// 1 January 1900 for the rows without a date.
    QDate day;
    /// The places of the day's rows in the list grouped, in their order.
    QList<qsizetype> rows;
    double total = 0;
};

/// The newest day first, so that the rows without a date come last.
QList<TempiDailySanctionBucket> tempiGroupSanctionsByDay(const QList<TempiAttendanceSanction>& rows);

/// The day standing for rows without a date.
inline const QDate kTempiUndatedSanctionDay{1900, 1, 1};

struct TempiSanctionSummaryEntry {
    QString agentProfileId;
    QString label;
    bool operator==(const TempiSanctionSummaryEntry&) const = default;
};

/// The agents of the summary table, by label in plain character order: the active ones in scope that the search
/// accepts, and every one who has a visible row.
QList<TempiSanctionSummaryEntry> tempiSanctionSummaryEntries(const QList<TempiAttendanceSanction>& rows,
                                                             const QList<TempiAgentProfile>& agents,
                                                             const std::optional<QSet<QString>>& agentIds,
                                                             const QString& query);

/// What a deduction is worth in euros, written with the same sign as the deduction: "-15,24 EUR", "0,00 EUR".
QString tempiSanctionEuroDeduction(double amountFcfa);

} // namespace tempi
