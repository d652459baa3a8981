// How slow replies and absences in the Crewpod team inbox are sanctioned. A failed call gives none or false.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_crewpod_sanctions.h"

namespace tempi {

namespace TempiCrewpodReplySanctionApi {

Future<std::optional<TempiCrewpodReplySanctionSettings>>
fetchCrewpodReplySanctionSettings(const std::shared_ptr<TempiApi>& api, const QString& workspaceId);

struct ReplyRule {
    QString workspaceId;
    bool enabled = false;
    /// Sent as they are: the caller validates them.
    TempiCrewpodReplySanctionDraft values;
};
Future<std::optional<TempiCrewpodReplySanctionSettings>>
saveCrewpodReplySanctionSettings(const std::shared_ptr<TempiApi>& api, const ReplyRule& rule);
/// As `saveCrewpodReplySanctionSettings`, its failure passed on.
Future<TempiCrewpodReplySanctionSettings> applyCrewpodReplySanctionSettings(std::shared_ptr<TempiApi> api,
                                                                            ReplyRule rule);

struct Cancellation {
    QString workspaceId;
    QString sanctionId;
    QString reason;
};
/// Counts as a write in TempiSanctionMutationState.
Future<> cancelCrewpodReplySanction(const std::shared_ptr<TempiApi>& api, const Cancellation& cancellation);

} // namespace TempiCrewpodReplySanctionApi

namespace TempiCrewpodAbsenceApi {

Future<std::optional<TempiCrewpodAbsenceLimits>> fetchCrewpodAbsenceLimits(const std::shared_ptr<TempiApi>& api,
                                                                           const QString& workspaceId);

Future<std::optional<TempiCrewpodAbsenceLimits>> saveCrewpodAbsenceLimits(const std::shared_ptr<TempiApi>& api,
                                                                          const QString& workspaceId,
                                                                          const TempiCrewpodAbsenceLimits& limits);
/// As `saveCrewpodAbsenceLimits`, its failure passed on.
Future<TempiCrewpodAbsenceLimits> applyCrewpodAbsenceLimits(std::shared_ptr<TempiApi> api, QString workspaceId,
                                                            TempiCrewpodAbsenceLimits limits);

Future<std::optional<QList<TempiCrewpodAbsenceDay>>>
fetchCrewpodAbsenceSummary(const std::shared_ptr<TempiApi>& api, const QString& workspaceId, const DateRange& days);
/// As `fetchCrewpodAbsenceSummary`, its failure passed on, so that a refusal is told from a lost answer.
Future<QList<TempiCrewpodAbsenceDay>> readCrewpodAbsenceSummary(std::shared_ptr<TempiApi> api, QString workspaceId,
                                                                DateRange days);

} // namespace TempiCrewpodAbsenceApi

namespace TempiCrewpodReplySanctionRepository = TempiCrewpodReplySanctionApi;
namespace TempiCrewpodAbsenceRepository = TempiCrewpodAbsenceApi;

} // namespace tempi
