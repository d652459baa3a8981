// A workspace's productivity tolerance: its baseline, its future adjustments and what they change.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/policy/tempi_tolerance.h"

namespace tempi {

namespace TempiProductivityToleranceTimelineApi {

/// The policy as it now stands; none when the call failed.
using PolicyAnswer = Future<std::optional<TempiProductivityTolerancePolicy>>;

PolicyAnswer fetchTolerancePolicy(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId);
PolicyAnswer setFutureToleranceMode(const std::shared_ptr<TempiApi>& api, const QString& workspaceId,
                                    bool includeFuture);
/// 0 seconds end the adjustment in force.
PolicyAnswer appendFutureTolerance(const std::shared_ptr<TempiApi>& api, const QString& workspaceId,
                                   int additionalSeconds);
PolicyAnswer setToleranceBaseline(const std::shared_ptr<TempiApi>& api, const QString& workspaceId, int seconds);

/// A change of the tolerance, as the three above send it.
struct ToleranceChange {
    enum class Kind { baseline, future, mode };
    Kind kind;
    /// The baseline or the additional seconds; for the mode, whether the future is included.
    int value = 0;
};

/// The change sent, its failure passed on: an empty answer, or one for another workspace, is taken for a lost one.
Future<TempiProductivityTolerancePolicy> applyToleranceChange(std::shared_ptr<TempiApi> api, QString workspaceId,
                                                              ToleranceChange change);
/// Whether `policy` holds what the change sets.
bool toleranceChangeHolds(const TempiProductivityTolerancePolicy& policy, const ToleranceChange& change);

/// Empty when the read failed, or when any of its rows is malformed.
Future<QList<TempiProductivityToleranceEvent>> fetchToleranceHistory(const std::shared_ptr<TempiApi>& api,
                                                                     const OptionalText& workspaceId);

struct ComparisonQuery {
    QString workspaceId;
    QDate start;
    QDate end;
    OptionalText timezone;
};
Future<std::optional<TempiProductivityToleranceComparison>>
fetchToleranceComparison(const std::shared_ptr<TempiApi>& api, const ComparisonQuery& query);

} // namespace TempiProductivityToleranceTimelineApi

namespace TempiProductivityToleranceTimelineRepository = TempiProductivityToleranceTimelineApi;

} // namespace tempi
