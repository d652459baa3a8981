#include "domain/sanctions/tempi_sanction_ledger.h"

#include <algorithm>
#include <cmath>

#include "domain/performance/tempi_v32e_formatters.h"
#include "domain/sanctions/tempi_sanction_labels.h"

namespace tempi {
namespace {

bool passesStatus(const TempiAttendanceSanction& sanction, const QString& filter) {
    const QString s = sanction.status.trimmed().toLower();
    if (filter == u"all") return true;
    if (filter == u"pending") return s == u"draft" || s == u"pending";
    if (filter == u"validated") return sanction.isApplied || s == u"validated" || s == u"applied";
    if (filter == u"cancelled") return sanction.isCancelled || s == u"cancelled";
    return s == filter;
}

bool passesQuery(const TempiAttendanceSanction& sanction, const QString& needle) {
    if (needle.isEmpty()) return true;
    const auto has = [&](const OptionalText& text) { return text && text->contains(needle, Qt::CaseInsensitive); };
    return sanction.displayLabel.contains(needle, Qt::CaseInsensitive) || has(sanction.agentCode) ||
           has(sanction.websiteDomain);
}

bool isLatenessSectionType(const QString& type) {
    return type == u"lateness" || type == u"early_departure" || type == u"unauthorized_absence";
}

double uncancelledSum(const QList<TempiAttendanceSanction>& rows) {
    double sum = 0;
    for (const auto& row : rows)
        if (!row.isCancelled) sum += row.amountFcfa;
    return sum;
}

int uncancelledCount(const QList<TempiAttendanceSanction>& rows, QStringView type) {
    return int(std::ranges::count_if(rows, [&](const auto& row) { return !row.isCancelled && row.type == type; }));
}

} // namespace

QList<TempiAttendanceSanction> tempiFilterSanctions(const QList<TempiAttendanceSanction>& items, const QString& query,
                                                    const QString& status, const QString& type) {
    const QString needle = query.trimmed().toLower();
    const auto passes = [&](const TempiAttendanceSanction& sanction) {
        return passesStatus(sanction, status) && (type == u"all" || sanction.type == type) &&
               passesQuery(sanction, needle);
    };
    // When every row passes, as it does for the first letters of a search, the list is shared rather than copied.
    const auto kept = std::ranges::count_if(items, passes);
    if (kept == items.size()) return items;
    QList<TempiAttendanceSanction> filtered;
    filtered.reserve(kept);
    for (const auto& sanction : items)
        if (passes(sanction)) filtered.append(sanction);
    return filtered;
}

QList<TempiAttendanceSanction> tempiVisibleSanctions(QList<TempiAttendanceSanction> filtered,
                                                     const std::optional<QSet<QString>>& agentIds, bool lateness) {
    filtered.removeIf([&](const TempiAttendanceSanction& sanction) {
        return (agentIds && !agentIds->contains(sanction.agentProfileId)) || !tempiSanctionIsVisible(sanction) ||
               (lateness && !isLatenessSectionType(sanction.type));
    });
    return filtered;
}

TempiSanctionTotals::TempiSanctionTotals(const QList<TempiAttendanceSanction>& sanctions) {
    for (const auto& sanction : sanctions) add(sanction);
}

void TempiSanctionTotals::add(const TempiAttendanceSanction& sanction) {
    if (!tempiSanctionIsVisible(sanction) || sanction.isCancelled) return;
    amounts_[sanction.type] += sanction.amountFcfa;
    ++counts_[sanction.type];
    total_ += sanction.amountFcfa;
}

TempiSanctionMetrics TempiSanctionMetrics::of(const QList<TempiAttendanceSanction>& rows) {
    return {.lateness = uncancelledCount(rows, u"lateness"),
            .earlyDeparture = uncancelledCount(rows, u"early_departure"),
            .unauthorizedAbsence = uncancelledCount(rows, u"unauthorized_absence"),
            .crewpod = uncancelledCount(rows, u"crewpod_no_reply"),
            .totalAmount = uncancelledSum(rows)};
}

double TempiAgentSanctionGroup::total() const {
    return uncancelledSum(rows);
}
int TempiAgentSanctionGroup::lateCount() const {
    return uncancelledCount(rows, u"lateness");
}
int TempiAgentSanctionGroup::earlyCount() const {
    return uncancelledCount(rows, u"early_departure");
}
int TempiAgentSanctionGroup::absenceCount() const {
    return uncancelledCount(rows, u"unauthorized_absence");
}
int TempiAgentSanctionGroup::fraudCount() const {
    return uncancelledCount(rows, u"fraud");
}
int TempiAgentSanctionGroup::crewpodCount() const {
    return uncancelledCount(rows, u"crewpod_no_reply");
}
int TempiAgentSanctionGroup::websiteCount() const {
    return int(std::ranges::count_if(rows, [](const auto& row) { return row.type == u"website_usage"; }));
}

QList<TempiAgentSanctionGroup> tempiGroupSanctionsByAgent(const QList<TempiAttendanceSanction>& rows) {
    QList<TempiAgentSanctionGroup> groups;
    QHash<QString, qsizetype> indexOf;
    for (const auto& row : rows) {
        auto found = indexOf.constFind(row.agentProfileId);
        if (found == indexOf.cend()) {
            found = indexOf.insert(row.agentProfileId, groups.size());
            groups.append({row.displayLabel, row.agentCode.value_or(u"-"_s), {}});
        }
        groups[*found].rows.append(row);
    }
    stableSort(groups, [](const auto& a, const auto& b) { return a.total() > b.total(); });
    return groups;
}

QList<TempiDailySanctionBucket> tempiGroupSanctionsByDay(const QList<TempiAttendanceSanction>& rows) {
    QMap<QDate, TempiDailySanctionBucket> byDay;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const auto& row = rows[index];
        const QDate day = row.date.value_or(kTempiUndatedSanctionDay);
        auto& bucket = byDay[day];
        bucket.day = day;
        bucket.rows.append(index);
        if (!row.isCancelled) bucket.total += row.amountFcfa;
    }
    QList<TempiDailySanctionBucket> buckets;
    for (auto it = byDay.cend(); it != byDay.cbegin();) buckets.append(*--it);
    return buckets;
}

QList<TempiSanctionSummaryEntry> tempiSanctionSummaryEntries(const QList<TempiAttendanceSanction>& rows,
                                                             const QList<TempiAgentProfile>& agents,
                                                             const std::optional<QSet<QString>>& agentIds,
                                                             const QString& query) {
    const QString needle = query.trimmed().toLower();
    QList<TempiSanctionSummaryEntry> entries;
    QHash<QString, qsizetype> indexOf;
    const auto put = [&](const QString& id, const QString& label) {
        if (const auto found = indexOf.constFind(id); found != indexOf.cend()) {
            entries[*found].label = label;
            return;
        }
        indexOf.insert(id, entries.size());
        entries.append({id, label});
    };
    for (const auto& agent : agents) {
        if (!agent.isActive || agent.isArchived) continue;
        if (agentIds && !agentIds->contains(agent.agentProfileId)) continue;
        if (!needle.isEmpty()) {
            const QString haystack =
                agent.agentCode ? agent.displayLabel + u' ' + *agent.agentCode : agent.displayLabel;
            if (!haystack.toLower().contains(needle)) continue;
        }
        put(agent.agentProfileId, agent.displayLabel);
    }
    for (const auto& row : rows) put(row.agentProfileId, row.displayLabel);
    stableSort(entries, [](const auto& a, const auto& b) {
        return QStringView(a.label).compare(b.label, Qt::CaseSensitive) < 0;
    });
    return entries;
}

QString tempiSanctionEuroDeduction(double amountFcfa) {
    const double euros = amountFcfa == 0 ? 0 : -std::abs(amountFcfa) / kTempiFcfaPerEuro;
    return performance::tempiFormatEuro(euros);
}

} // namespace tempi
