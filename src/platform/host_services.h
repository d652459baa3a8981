// The platform services that the host's plug-ins provide.
#pragma once

#include "platform/module_interface.h"

namespace tempi {

/// Installs a service for each channel that the host has registered.
void installHostServices(const HostChannels& channels);

} // namespace tempi
