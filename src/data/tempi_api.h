// The roots of data access. Each dashboard page makes its own chain; the feature groups take a link of it.
#pragma once

#include "backend/backend_client.h"
#include "domain/workspace/tempi_workspace.h"

#include <memory>

namespace tempi {

struct TempiApi {
    explicit TempiApi(std::shared_ptr<BackendClient> client) : client(std::move(client)) {}

    const std::shared_ptr<BackendClient> client;
    TempiWorkspaceSelectionContext workspaceSelection;
};

struct TempiRepository {
    explicit TempiRepository(std::shared_ptr<TempiApi> api) : api(std::move(api)) {}

    // A new chain on the process-wide backend client.
    static std::shared_ptr<TempiRepository> defaultRepository();

    const std::shared_ptr<TempiApi> api;
};

struct TempiService {
    explicit TempiService(std::shared_ptr<TempiRepository> repository) : repository(std::move(repository)) {}

    // A new chain on the process-wide backend client.
    static std::shared_ptr<TempiService> defaultService();

    const std::shared_ptr<TempiApi>& api() const { return repository->api; }
    const std::shared_ptr<BackendClient>& client() const { return api()->client; }

    const std::shared_ptr<TempiRepository> repository;
};

} // namespace tempi
