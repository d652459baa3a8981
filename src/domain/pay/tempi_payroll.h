// The payroll of a period, one line per agent. Amounts are in FCFA; one that is not known is absent.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tempi {

struct TempiStatTeamRow {
    QString agentProfileId;
    QString displayLabel;
    double salesTotalFcfa = 0;
    std::optional<double> salesBonusFcfa;
    std::optional<double> performanceBonusFcfa;
    double savBonusFcfa = 0;
    double recallBonusFcfa = 0;
    bool recallBonusComplete = false;
    std::optional<double> sanctionsFcfa;
    int rank = 0;
    std::optional<double> salaryNoteFcfa;
    std::optional<double> netFcfa;
    /// Why the member's month could not be calculated; none when it was.
    std::optional<QString> unavailableReason;

    bool operator==(const TempiStatTeamRow&) const = default;
};

struct TempiStatTeamResult {
    QString workspaceId;
    QDate start;
    QDate end;
    bool salesVisible = false;
    QList<TempiStatTeamRow> rows;

    bool operator==(const TempiStatTeamResult&) const = default;
};

} // namespace tempi
