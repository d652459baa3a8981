#include "features/downloads/tempi_downloads_panel.h"

#include "data/api/tempi_settings_api.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

Future<std::optional<TempiAgentAppVersion>> optionally(Task<TempiAgentAppVersion> load) {
    co_return co_await load();
}

} // namespace

View TempiDownloadsPanel::build(Context) const {
    const View windows = TempiAgentDownloadCard{.name = u"tempi-download-windows"_s,
                                                .title = u"Agent Windows"_s,
                                                .downloadLabel = u"Télécharger l’agent Windows"_s,
                                                .fallbackVersion = tempiBuiltInWindowsAgentVersion(),
                                                .version = windowsVersion,
                                                .icon = Icons::download,
                                                .loadVersion = std::bind_front(optionally, loadWindowsVersion)};
    const View android = TempiAgentDownloadCard{
        .name = u"tempi-download-android"_s,
        .title = u"Agent Android APK"_s,
        .downloadLabel = u"Télécharger l’agent Android APK"_s,
        .fallbackVersion = tempiBuiltInAndroidAgentVersion(),
        .note = u"Sur Android, l’installation directe peut demander d’autoriser l’installation depuis le navigateur ou "
                u"le gestionnaire de fichiers."_s,
        .icon = Icons::android,
        .loadVersion = loadAndroidVersion};
    return Page{.children = {windows, android}};
}

} // namespace tempi
