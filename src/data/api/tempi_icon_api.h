// The catalogue of application and site icons.
#pragma once

#include "data/tempi_api.h"
#include "domain/activity/tempi_icon_catalog.h"

namespace tempi {

namespace TempiIconApi {

/// Each entry with the signed address of its picture, where there is one. Empty after a failure.
Future<QList<TempiIconCatalogEntry>> fetchAppIconsCatalog(std::shared_ptr<TempiApi> api);

} // namespace TempiIconApi

namespace TempiIconRepository = TempiIconApi;

} // namespace tempi
