/*
 * Turns agent profiles and performance rows into the lookups and row lists of a month's load. The
 * profile functions sort out owners, map profiles to user accounts and name the reason that keeps
 * a member from being calculated. Those reasons then feed the repair step, which completes a list
 * of rows with placeholders. The last functions compare a row with the salary policy to tell
 * whether it can be kept, and collect the dates of the fresh ones. Each works only from its
 * arguments, so there is no order of calls beyond passing one result to the next.
 */
#include "domain/performance/tempi_monthly_scope.h"

#include <QRegularExpression>

#include <cmath>

namespace tempi {

bool tempiIsPerformanceOwnerRole(const QString& roleCode) {
    // A run of blanks and hyphens becomes a single underscore: "Workspace - Owner" reads
    // "workspace_owner". Trimming comes first, or outer blanks would turn into underscores and
    // miss the set.
    static const QRegularExpression kSeparators(u"[-\\s]+"_s);
    // Normalising keeps accents, so the accented and the plain spelling each need their own entry.
    static const QSet<QString> kOwnerRoles{u"owner"_s,       u"workspace_owner"_s, u"client_owner"_s, u"super_owner"_s,
                                           u"ceo"_s,         u"founder"_s,         u"fondateur"_s,    u"proprietaire"_s,
                                           u"propriétaire"_s};
    QString normal = roleCode.trimmed().toLower();
    normal.replace(kSeparators, u"_"_s);
    return kOwnerRoles.contains(normal);
}

QSet<QString> tempiPerformanceOwnerAgentProfileIds(const TempiAgentProfilesResult& result) {
    QSet<QString> owners;
    // The id is stored as the profile spells it, whereas the uid map below trims and lower-cases
    // its keys.
    for (const TempiAgentProfile& profile : result.agents)
        if (tempiIsPerformanceOwnerRole(profile.roleCode)) owners.insert(profile.agentProfileId);
    return owners;
}

QHash<QString, QString> tempiPerformanceUserUidByAgentProfileId(const TempiAgentProfilesResult& result) {
    QHash<QString, QString> uids;
    for (const TempiAgentProfile& profile : result.agents) {
        const QString key = profile.agentProfileId.trimmed().toLower();
        const QString value = profile.userUid.value_or(QString()).trimmed().toLower();
        // A profile without an id or an account gets no entry, so a failed lookup means that no
        // account is linked. If two ids fold to the same key, the later profile wins.
        if (!key.isEmpty() && !value.isEmpty()) uids.insert(key, value);
    }
    return uids;
}

QHash<QString, QString> tempiMonthlyUnavailableReasons(const QList<TempiAgentProfile>& profiles) {
    QHash<QString, QString> reasons;
    for (const TempiAgentProfile& profile : profiles) {
        // An absent salary counts as 0 and ends as "Salaire manquant", as does a negative one. NaN
        // fails every comparison, so it is tested by itself and counts as a calculation to run
        // again. The account is checked first: a member with neither account nor salary reads
        // "Compte non relié".
        const double salary = profile.salaryFcfa.value_or(0);
        if (profile.userUid.value_or(QString()).trimmed().isEmpty())
            reasons.insert(profile.agentProfileId, u"Compte non relié"_s);
        else if (salary > 0 || std::isnan(salary))
            reasons.insert(profile.agentProfileId, u"Calcul à relancer"_s);
        else
            reasons.insert(profile.agentProfileId, u"Salaire manquant"_s);
    }
    return reasons;
}

namespace {

TempiPerformanceRow placeholderRow(const QString& id, const QHash<QString, QString>& labels,
                                   const QHash<QString, QString>& reasons, bool unresolved) {
    TempiPerformanceRow row;
    row.agentProfileId = id;
    row.displayLabel = labels.value(id);
    row.productivityAlgorithmVersion = u"legacy"_s;
    row.reviewState = u"unknown"_s;
    row.cacheState = unresolved ? u"unavailable"_s : u"pending"_s;
    // A pending member gets no reason even when one is known. An unresolved member without a known
    // reason keeps the field unset, and the table then falls back to its own wording.
    if (unresolved && reasons.contains(id)) row.unavailableReason = reasons.value(id);
    return row;
}

} // namespace

QList<TempiPerformanceRow> tempiMonthlyRepairProgressRows(const QStringList& selectedIds,
                                                          const QHash<QString, QString>& labels,
                                                          const QList<TempiPerformanceRow>& rows,
                                                          const QHash<QString, QString>& reasons,
                                                          const QSet<QString>& unresolvedIds) {
    const QSet<QString> selected(selectedIds.cbegin(), selectedIds.cend());
    QList<TempiPerformanceRow> repaired;
    repaired.reserve(selectedIds.size());
    QSet<QString> present;
    present.reserve(rows.size());
    for (const TempiPerformanceRow& row : rows) {
        // Rows of unselected members are dropped and the first row of a member wins. With A, B and
        // C selected and rows C, A, C, the result is C, A, then a placeholder for B.
        if (!selected.contains(row.agentProfileId) || present.contains(row.agentProfileId)) continue;
        present.insert(row.agentProfileId);
        repaired.append(row);
    }
    for (const QString& id : selectedIds)
        if (!present.contains(id)) repaired.append(placeholderRow(id, labels, reasons, unresolvedIds.contains(id)));
    return repaired;
}

bool tempiMonthlyPolicyMatches(const TempiSalaryPolicy& policy, const TempiPerformanceRow& row) {
    const auto expected = tempiMonthlySalaryThreshold({.monthlySalaryFcfa = row.monthlySalaryFcfa,
                                                       .traineeSalaryCeilingFcfa = policy.traineeSalaryCeilingFcfa,
                                                       .normalThresholdNote = policy.normalThresholdNote});
    // A row without a monthly calculation counts as having no stored threshold. It matches only if
    // the policy gives its salary none either.
    const auto stored = row.monthlyPerformance ? row.monthlyPerformance->thresholdNote : std::nullopt;
    if (!expected && !stored) return true;
    if (!expected || !stored) return false;
    // Both are computed doubles, so a tiny tolerance stands in for equality.
    return std::abs(*stored - *expected) <= 1e-9;
}

bool tempiMonthlyRowIsReusable(const TempiSalaryPolicy& policy, const TempiPerformanceRow& row) {
    // Freshness alone is not enough: a row cached before the policy's threshold changed is still
    // marked fresh, and only the last test rejects it.
    return row.cacheState == u"fresh" && row.hasKnownCalculation() && tempiMonthlyPolicyMatches(policy, row);
}

QSet<QString> tempiMonthlyFreshAsOfDates(const QList<TempiPerformanceRow>& rows) {
    QSet<QString> dates;
    for (const TempiPerformanceRow& row : rows) {
        if (row.cacheState != u"fresh") continue;
        const auto& month = row.monthlyPerformance;
        // More than one entry in the set means that the fresh rows do not all stop at the same
        // day.
        dates.insert(month && month->progress ? month->progress->asOfDate.toString(Qt::ISODate) : u"none"_s);
    }
    return dates;
}

} // namespace tempi
