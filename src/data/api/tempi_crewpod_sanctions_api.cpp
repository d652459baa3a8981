#include "data/api/tempi_crewpod_sanctions_api.h"

#include "data/api/tempi_rpc.h"
#include "data/api/tempi_sanctions_api.h"

namespace tempi {
namespace {

/// One answer holds the reply rule and the absence limits.
Future<Json> readSettings(const std::shared_ptr<TempiApi>& api, const QString& workspaceId) {
    return TempiRpc::call(api, u"rpc_get_crewpod_reply_sanction_settings"_s, {{"p_workspace_id", workspaceId}});
}

} // namespace

namespace TempiCrewpodReplySanctionApi {

Future<std::optional<TempiCrewpodReplySanctionSettings>>
fetchCrewpodReplySanctionSettings(const std::shared_ptr<TempiApi>& api, const QString& workspaceId) {
    return TempiRpc::orNone(
        u"fetchCrewpodReplySanctionSettings"_s,
        TempiRpc::object(readSettings(api, workspaceId), TempiCrewpodReplySanctionSettings::fromMap));
}

Future<std::optional<TempiCrewpodReplySanctionSettings>>
saveCrewpodReplySanctionSettings(const std::shared_ptr<TempiApi>& api, const ReplyRule& rule) {
    return TempiRpc::orNone(u"saveCrewpodReplySanctionSettings"_s, applyCrewpodReplySanctionSettings(api, rule));
}

Future<TempiCrewpodReplySanctionSettings> applyCrewpodReplySanctionSettings(std::shared_ptr<TempiApi> api,
                                                                            ReplyRule rule) {
    const auto answer = TempiRpc::callWithNulls(api, u"rpc_set_crewpod_reply_sanction_settings_v4"_s,
                                                {{"p_workspace_id", rule.workspaceId},
                                                 {"p_enabled", rule.enabled},
                                                 {"p_delay_minutes", rule.values.delayMinutes},
                                                 {"p_amount_percent", rule.values.amountPercent},
                                                 {"p_warnings", rule.values.warningsBeforeSanction},
                                                 {"p_unassign_minutes", rule.values.unassignAfterMinutes},
                                                 {"p_credit_every_minutes", rule.values.creditEveryMinutes},
                                                 {"p_credit_max", rule.values.creditMaxPerShift}});
    return TempiRpc::object(answer, TempiCrewpodReplySanctionSettings::fromMap);
}

Future<> cancelCrewpodReplySanction(const std::shared_ptr<TempiApi>& api, const Cancellation& cancellation) {
    return TempiSanctionsApi::applySanctionChange(api, u"cancelCrewpodReplySanction"_s,
                                                  u"rpc_cancel_crewpod_reply_sanction"_s,
                                                  {{"p_workspace_id", cancellation.workspaceId},
                                                   {"p_sanction_id", cancellation.sanctionId},
                                                   {"p_reason", cancellation.reason}});
}

} // namespace TempiCrewpodReplySanctionApi

namespace TempiCrewpodAbsenceApi {

Future<std::optional<TempiCrewpodAbsenceLimits>> fetchCrewpodAbsenceLimits(const std::shared_ptr<TempiApi>& api,
                                                                           const QString& workspaceId) {
    return TempiRpc::orNone(u"fetchCrewpodAbsenceLimits"_s,
                            TempiRpc::object(readSettings(api, workspaceId), TempiCrewpodAbsenceLimits::fromMap));
}

Future<std::optional<TempiCrewpodAbsenceLimits>> saveCrewpodAbsenceLimits(const std::shared_ptr<TempiApi>& api,
                                                                          const QString& workspaceId,
                                                                          const TempiCrewpodAbsenceLimits& limits) {
    return TempiRpc::orNone(u"saveCrewpodAbsenceLimits"_s, applyCrewpodAbsenceLimits(api, workspaceId, limits));
}

Future<TempiCrewpodAbsenceLimits> applyCrewpodAbsenceLimits(std::shared_ptr<TempiApi> api, QString workspaceId,
                                                            TempiCrewpodAbsenceLimits limits) {
    const auto answer = TempiRpc::call(api, u"rpc_set_crewpod_absence_settings_v1"_s,
                                       {{"p_workspace_id", workspaceId},
                                        {"p_after", limits.absenceAfterMinutes},
                                        {"p_pause", limits.pauseMaxPerShift},
                                        {"p_toilet", limits.toiletMaxPerShift},
                                        {"p_client", limits.clientMaxPerShift}});
    return TempiRpc::object(answer, TempiCrewpodAbsenceLimits::fromMap);
}

Future<std::optional<QList<TempiCrewpodAbsenceDay>>>
fetchCrewpodAbsenceSummary(const std::shared_ptr<TempiApi>& api, const QString& workspaceId, const DateRange& days) {
    return TempiRpc::orNone(u"fetchCrewpodAbsenceSummary"_s, readCrewpodAbsenceSummary(api, workspaceId, days));
}

Future<QList<TempiCrewpodAbsenceDay>> readCrewpodAbsenceSummary(std::shared_ptr<TempiApi> api, QString workspaceId,
                                                                DateRange days) {
    const auto answer = TempiRpc::call(api, u"rpc_crewpod_absence_summary_v1"_s,
                                       {{"p_workspace_id", workspaceId}, {"p_from", days.start}, {"p_to", days.end}});
    return TempiRpc::rows(answer, TempiCrewpodAbsenceDay::fromMap);
}

} // namespace TempiCrewpodAbsenceApi
} // namespace tempi
