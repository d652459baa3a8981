// The four plug-ins through which the application module reaches the operating system.
#pragma once

#include "engine/plugin_registrar.h"

namespace tempi {

class Engine;

void RegisterHostPlugins(Engine& engine);

void registerDeepLinksPlugin(const PluginRegistrar& registrar);
void registerSecureStoragePlugin(const PluginRegistrar& registrar);
void registerPrintingPlugin(const PluginRegistrar& registrar);
void registerUrlLauncherPlugin(const PluginRegistrar& registrar);

} // namespace tempi
