// Member profiles. Their time zones are stored apart: every read merges them in, and every save writes them after.
#pragma once

#include "data/tempi_api.h"
#include "domain/people/tempi_member_profile.h"

namespace tempi::TempiControlCenterMemberApi {

struct DirectoryQuery {
    /// Without one, the workspace that the user last chose.
    OptionalText workspaceId;
    /// Asks for no time zone but the signed-in user's.
    bool selfOnly = false;
};

/// Failures reach the caller, who must tell an empty workspace from a failed read.
Future<QList<TempiMemberProfile>> fetchMemberDirectory(std::shared_ptr<TempiApi> api, DirectoryQuery query);

/// These two give none after a failure.
Future<std::optional<TempiMemberProfile>> fetchMemberProfile(std::shared_ptr<TempiApi> api, OptionalText userUid = {});
Future<std::optional<TempiMemberProfile>> upsertMemberProfile(std::shared_ptr<TempiApi> api,
                                                              TempiMemberProfile profile);

} // namespace tempi::TempiControlCenterMemberApi
