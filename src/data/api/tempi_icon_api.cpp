/*
 * Reads the icon catalogue, then has storage sign an address for each entry with a stored picture,
 * one at a time.
 */
#include "data/api/tempi_icon_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi::TempiIconApi {
namespace {

constexpr auto kIconValidity = 1h;

} // namespace

Future<QList<TempiIconCatalogEntry>> fetchAppIconsCatalog(std::shared_ptr<TempiApi> api) {
    const auto answer = TempiRpc::call(api, u"rpc_app_icons_catalog"_s);
    auto entries =
        co_await TempiRpc::orEmpty(u"fetchAppIconsCatalog"_s, TempiRpc::rows(answer, TempiIconCatalogEntry::fromMap));
    for (TempiIconCatalogEntry& entry : entries) {
        if (!entry.storagePath) continue;
        // Settled, so that one picture that cannot be signed leaves its own entry as it was and
        // does not lose the list.
        const auto address = co_await settle(TempiRpc::files(api).createSignedUrl(*entry.storagePath, kIconValidity));
        if (address.ok()) entry.iconUrl = address.value();
    }
    co_return entries;
}

} // namespace tempi::TempiIconApi
