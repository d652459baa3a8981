// The workspaces that the signed-in user may open.
#pragma once

#include "data/tempi_api.h"

namespace tempi {

namespace TempiWorkspaceApi {

struct Query {
    bool force = false;
};

/// Keeps the remembered choice of workspace within the list. Failures reach the caller; a change of user meanwhile is
/// TempiWorkspaceDirectoryInvalidated.
Future<QList<TempiWorkspaceOption>> fetchAccessibleWorkspaces(std::shared_ptr<TempiApi> api, Query query = {});

/// Remembers the choice, and tells whether the backend recorded it.
Future<bool> logAppOwnerWorkspaceSwitch(std::shared_ptr<TempiApi> api, QString workspaceId);

} // namespace TempiWorkspaceApi

namespace TempiWorkspaceRepository = TempiWorkspaceApi;

} // namespace tempi
