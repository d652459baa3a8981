/*
 * Keeps the client in one process-wide slot; replacing it does not destroy a client that a caller
 * still holds.
 */
#include "access/tempi_backend_client.h"

#include "core/process_wide.h"

namespace tempi {

namespace {

struct CurrentClient {
    std::shared_ptr<BackendClient> client;
};

} // namespace

std::shared_ptr<BackendClient> tempiBackendClient() {
    return processWide<CurrentClient>().client;
}

void tempiSetBackendClient(std::shared_ptr<BackendClient> client) {
    processWide<CurrentClient>().client = std::move(client);
}

} // namespace tempi
