/*
 * Moves storage addresses to the backend's origin, which is held process-wide; until setBackendUrl
 * has given one with a host, they are only trimmed.
 */
#include "backend/app_asset_storage.h"

#include "core/process_wide.h"

namespace tempi::AppAssetStorage {
namespace {

struct Backend {
    Uri url;
};

} // namespace

void setBackendUrl(Uri url) {
    processWide<Backend>().url = std::move(url);
}

QString normalizeSupabaseStorageUrl(const QString& address) {
    const QString text = address.trimmed();
    const Uri& backend = processWide<Backend>().url;
    const auto url = Uri::tryParse(text);
    // The path alone marks an address as storage, whatever host it names; a relative path has no
    // authority and stays as it is.
    const bool isStorage = url && url->hasAuthority() && url->path().startsWith(u"/storage/v1/");
    return isStorage && !backend.host().isEmpty() ? url->withOriginOf(backend).toString() : text;
}

} // namespace tempi::AppAssetStorage
