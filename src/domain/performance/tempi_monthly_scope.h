// Which members a month shows, and what stands in for those whose calculation is not ready: the rules of the monthly
// load that need no backend.
#pragma once

#include "core/errors.h"
#include "domain/pay/tempi_performance_row.h"
#include "domain/pay/tempi_salary.h"
#include "domain/people/tempi_agent_profile.h"

#include <QHash>
#include <QSet>

namespace tempi {

/// What the loader throws when it ended with members that are still not calculated. It is a format error, so that
/// every classification of errors counts it as one.
struct TempiMonthlyUnavailableException : FormatError {
    TempiMonthlyUnavailableException() : FormatError(u"Some monthly calculations are unavailable."_s) {}
    QString kind() const override { return u"TempiMonthlyUnavailableException"_s; }
};

/// The month of the rows, its policy, and who the rows belong to.
struct TempiMonthlyPerformanceBundle {
    TempiDateRangeResult<TempiPerformanceRow> rows;
    TempiSalaryPolicy policy;
    /// Agent profile id → user uid, both lower-cased.
    QHash<QString, QString> userUidByAgentProfileId;
    QSet<QString> ownerAgentProfileIds;

    bool operator==(const TempiMonthlyPerformanceBundle&) const = default;
};

/// Whether the role code names one of the workspace's owners, whatever its case, blanks and hyphens.
bool tempiIsPerformanceOwnerRole(const QString& roleCode);
QSet<QString> tempiPerformanceOwnerAgentProfileIds(const TempiAgentProfilesResult& result);
QHash<QString, QString> tempiPerformanceUserUidByAgentProfileId(const TempiAgentProfilesResult& result);

/// Agent profile id → why the member's calculation cannot be made: "Compte non relié", "Salaire manquant" or
/// "Calcul à relancer".
QHash<QString, QString> tempiMonthlyUnavailableReasons(const QList<TempiAgentProfile>& profiles);

/// The rows of the selected members in their order, then a placeholder for each selected member without one:
/// "unavailable", with its reason, when the member is unresolved, else "pending".
QList<TempiPerformanceRow> tempiMonthlyRepairProgressRows(const QStringList& selectedIds,
                                                          const QHash<QString, QString>& labels,
                                                          const QList<TempiPerformanceRow>& rows,
                                                          const QHash<QString, QString>& reasons,
                                                          const QSet<QString>& unresolvedIds);

/// Whether a row was calculated under the policy: its stored threshold is the one that the policy gives its salary.
bool tempiMonthlyPolicyMatches(const TempiSalaryPolicy& policy, const TempiPerformanceRow& row);

/// Fresh, calculated, and under the policy: a row that a load may keep.
bool tempiMonthlyRowIsReusable(const TempiSalaryPolicy& policy, const TempiPerformanceRow& row);

/// The days up to which the fresh rows were calculated; as ISO texts, a fresh row without progress
/// giving "none".
QSet<QString> tempiMonthlyFreshAsOfDates(const QList<TempiPerformanceRow>& rows);

} // namespace tempi
