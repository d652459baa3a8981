// The employment facts and the accompaniment code that an agent's profile shows.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_employment.h"

#include <QHash>

namespace tempi {

namespace TempiAgentEmploymentApi {

using FactsByAgent = QHash<QString, TempiAgentEmploymentFacts>;

/// Read once for each account and workspace. A failure reaches the caller, and the next call reads again.
Future<FactsByAgent> fetchAgentEmploymentFacts(const std::shared_ptr<TempiApi>& api, const QString& workspaceId);

} // namespace TempiAgentEmploymentApi

namespace TempiAgentAccompanimentCodeApi {

struct Agent {
    QString workspaceId;
    QString agentProfileId;
};

Future<std::optional<TempiAccompanimentCode>> fetchAgentAccompanimentCode(const std::shared_ptr<TempiApi>& api,
                                                                          const Agent& agent);

/// An empty code clears it. Failures reach the caller.
Future<> saveAgentAccompanimentCode(std::shared_ptr<TempiApi> api, Agent agent, QString code);

/// As above: none on success, else what to tell the user.
Future<OptionalText> setAgentAccompanimentCode(std::shared_ptr<TempiApi> api, Agent agent, QString code);

/// Why the backend refused a code, as the end of a sentence, where it named a rule of its own; empty otherwise.
QString accompanimentCodeRefusalCause(const Failure& failure);

} // namespace TempiAgentAccompanimentCodeApi
} // namespace tempi
