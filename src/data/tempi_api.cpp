/*
 * Builds each chain from the client outwards, giving every call its own `TempiApi` and thus its
 * own `workspaceSelection`.
 */
#include "data/tempi_api.h"

#include "access/supabase_ready.h"

namespace tempi {

std::shared_ptr<TempiRepository> TempiRepository::defaultRepository() {
    return std::make_shared<TempiRepository>(std::make_shared<TempiApi>(SupabaseReady::client()));
}

std::shared_ptr<TempiService> TempiService::defaultService() {
    return std::make_shared<TempiService>(TempiRepository::defaultRepository());
}

} // namespace tempi
