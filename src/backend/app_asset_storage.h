// Picture addresses are stored whole, so some still name a host that the backend has since left.
#pragma once

#include "core/uri.h"

namespace tempi::AppAssetStorage {

void setBackendUrl(Uri url);

/// An address of the object storage, moved to the configured backend; any other only trimmed.
QString normalizeSupabaseStorageUrl(const QString& address);

} // namespace tempi::AppAssetStorage
