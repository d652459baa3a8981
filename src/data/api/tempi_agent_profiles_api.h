// The roster of agents and their portraits. A read that fails is logged and gives none; a write's failure is logged
// and reaches the caller, which tells what became of it.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_agent_profile.h"

namespace tempi {

namespace TempiAgentProfilesApi {

struct Query {
    OptionalText workspaceId;
    bool includeOwnerArchived = false;
};

/// None, too, for someone who may only see themself, and for an answer that is not a roster.
Future<std::optional<TempiAgentProfilesResult>> fetchAgentProfiles(std::shared_ptr<TempiApi> api, Query query);

struct Profile {
    QString workspaceId;
    OptionalText agentProfileId;
    OptionalText civility;
    OptionalText displayFirstName;
    OptionalText agentCode;
    OptionalText roleCode;
    std::optional<double> salaryFcfa;
    std::optional<double> salaryThresholdNote;
    OptionalText billRef;
    std::optional<int> addOrder;
    bool isActive = true;
};

/// Failures reach the caller, as with the writes below.
Future<> upsertAgentProfile(std::shared_ptr<TempiApi> api, Profile profile);

struct PublicName {
    QString workspaceId;
    QString agentProfileId;
    OptionalText publicDisplayName;
    std::optional<int> expectedRevision;
};

Future<> upsertAgentCodeAlias(std::shared_ptr<TempiApi> api, PublicName name);

struct AvatarUpload {
    QString workspaceId;
    QString agentProfileId;
    QByteArray bytes;
    QString contentType;
    QString extension;
};

/// The picture's public address, which setAgentAvatarUrl then gives to the agent.
Future<QString> uploadAgentAvatar(std::shared_ptr<TempiApi> api, AvatarUpload upload);

struct Avatar {
    QString workspaceId;
    QString agentProfileId;
    QString avatarUrl;
};

Future<> setAgentAvatarUrl(std::shared_ptr<TempiApi> api, Avatar avatar);

} // namespace TempiAgentProfilesApi

namespace TempiAgentProfilesRepository = TempiAgentProfilesApi;

} // namespace tempi
