// The fraud deductions of any range of days, read window by window within one time budget.
#pragma once

#include "backend/backend_client.h"
#include "domain/fraud/tempi_fraud_summary.h"

namespace tempi {

using TempiFraudSummaryWindow = DateRange;

/// An ArgumentError when `to` comes first.
QList<TempiFraudSummaryWindow> tempiFraudSummaryWindows(QDate from, QDate to);

namespace TempiFraudSummaryApi {

struct Query {
    QString workspaceId;
    QDate start;
    QDate end;
    OptionalText userUid;
    OptionalText groupId;
};

/// The whole summary or a failure, never a part of it.
Future<TempiFraudSummary> load(std::shared_ptr<BackendClient> client, Query query);

} // namespace TempiFraudSummaryApi

} // namespace tempi
