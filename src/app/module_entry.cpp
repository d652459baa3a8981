// The entry point of data/app.so: it puts the real platform in place and opens the application's window.
#include <QLabel>
#include <QStandardPaths>

#include "app/system_file_dialogs.h"
#include "app/tempi_app.h"
#include "core/log.h"
#include "platform/assets.h"
#include "platform/clipboard.h"
#include "platform/deployment.h"
#include "platform/host_services.h"
#include "platform/module_interface.h"
#include "platform/preferences.h"
#include "platform/translations.h"

namespace tempi {
namespace {

constexpr int kFailureMargin = 48;

void installPlatform(const ModuleLaunch& launch) {
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    setAssetFolder(launch.assetFolder);
    installHostServices(launch.channels);
    installProcessWide<Preferences>(std::make_shared<FilePreferences>(userData + u"/preferences.json"));
    installProcessWide<Clipboard>(std::make_shared<SystemClipboard>());
    installProcessWide<FileDialogs>(std::make_shared<SystemFileDialogs>());
    processWide<Deployment>() = findDeployment(launch.dataFolder);
}

// A bare widget, as nothing else can be relied on by then.
std::unique_ptr<QWidget> failureWindow(const Failure& failure) {
    auto label = std::make_unique<QLabel>();
    label->setTextFormat(Qt::PlainText);
    label->setText(u"Tempiro ne peut pas démarrer.\n\n" + failure.message());
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMargin(kFailureMargin);
    return label;
}

class TempiModule final : public ApplicationModule {
public:
    explicit TempiModule(const ModuleLaunch& launch) {
        try {
            qtFrench_ = installQtFrench();
            installPlatform(launch);
            window_ = createTempiWindow();
        } catch (...) {
            logFailure(u"[TEMPI] start-up"_s, Failure::current());
            window_ = failureWindow(Failure::current());
        }
    }

    ~TempiModule() override {
        window_.reset();
        resetProcessWide();
    }

    QWidget& window() override { return *window_; }

private:
    /// Qt's standard dialogs and menus in French, for as long as the window lives.
    std::unique_ptr<QTranslator> qtFrench_;
    std::unique_ptr<QWidget> window_;
};

} // namespace

extern "C" Q_DECL_EXPORT ApplicationModule* tempiModuleMain(const ModuleLaunch& launch) {
    return new TempiModule(launch);
}

} // namespace tempi
