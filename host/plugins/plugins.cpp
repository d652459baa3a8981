/*
 * Gives four plug-ins a registrar each; through its reference they fill the engine's channels,
 * which the module receives at the first frame.
 */
#include "plugins/plugins.h"

#include "core/literals.h"
#include "engine/engine.h"

namespace tempi {

void RegisterHostPlugins(Engine& engine) {
    registerDeepLinksPlugin(engine.registrar(u"deep_links"_s));
    registerSecureStoragePlugin(engine.registrar(u"secure_storage"_s));
    registerPrintingPlugin(engine.registrar(u"printing"_s));
    registerUrlLauncherPlugin(engine.registrar(u"url_launcher"_s));
}

} // namespace tempi
