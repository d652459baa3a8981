// Opens an address in the application that the system has registered for its scheme.
#include <QDesktopServices>
#include <QUrl>

#include "plugins/plugins.h"

namespace tempi {
namespace {

class DesktopUrlLauncher final : public UrlLauncherChannel {
public:
    bool launch(const QString& address) override {
        const QUrl url(address);
        // The system would run a path, a drive ("c:") or a share; no link of ours is one.
        if (!url.isValid() || url.scheme().size() < 2 || url.isLocalFile()) return false;
        return QDesktopServices::openUrl(url);
    }
};

} // namespace

void registerUrlLauncherPlugin(const PluginRegistrar& registrar) {
    registrar.channels.urlLauncher = std::make_shared<DesktopUrlLauncher>();
}

} // namespace tempi
