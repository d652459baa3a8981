#include "data/tempi_api.h"

#include "access/tempi_backend_client.h"

namespace tempi {

std::shared_ptr<TempiRepository> TempiRepository::defaultRepository() {
    const auto client = tempiBackendClient();
    if (!client) throw StateError(u"The backend client is not initialised."_s);
    return std::make_shared<TempiRepository>(std::make_shared<TempiApi>(client));
}

std::shared_ptr<TempiService> TempiService::defaultService() {
    return std::make_shared<TempiService>(TempiRepository::defaultRepository());
}

} // namespace tempi
