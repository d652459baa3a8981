// The writes of the team-inbox settings cards, each with the read that tells, after a lost answer, whether it landed.
#pragma once

#include "data/api/tempi_crewpod_sanctions_api.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {

TempiWriteAttempt tempiReplyRuleWrite(std::shared_ptr<TempiApi> api, TempiCrewpodReplySanctionApi::ReplyRule rule,
                                      TempiStoredSetting<TempiCrewpodReplySanctionSettings> stored);

TempiWriteAttempt tempiAbsenceLimitsWrite(std::shared_ptr<TempiApi> api, QString workspaceId,
                                          TempiCrewpodAbsenceLimits limits,
                                          TempiStoredSetting<TempiCrewpodAbsenceLimits> stored);

/// Whether the stored reply rule holds every value that was sent.
bool tempiReplyRuleHolds(const TempiCrewpodReplySanctionSettings& stored,
                         const TempiCrewpodReplySanctionApi::ReplyRule& sent);

} // namespace tempi
