#include "engine/engine.h"

#include <utility>

#include <QDir>
#include <QFontDatabase>
#include <QLibrary>
#include <QPixmap>
#include <QStackedLayout>
#include <QTimer>

#include "core/literals.h"

namespace tempi {
namespace {

QString toQString(const std::filesystem::path& path) {
    return QDir::fromNativeSeparators(QString::fromStdU16String(path.u16string()));
}

ModuleLaunch launchOf(const EngineProject& project) {
    ModuleLaunch launch;
    launch.dataFolder = toQString(project.module.parent_path());
    launch.assetFolder = toQString(project.assetBundle);
    for (const std::string& argument : project.entryArguments) launch.arguments << QString::fromStdString(argument);
    return launch;
}

} // namespace

std::unique_ptr<Engine> Engine::create(const EngineProject& project) {
    if (!project.module.is_absolute()) return nullptr;

    // The library is never unloaded: Qt may hold pointers into it until the process ends.
    QLibrary library(toQString(project.module));
    auto* entryPoint = reinterpret_cast<ModuleEntryPoint*>(library.resolve(kModuleEntryPointName));
    if (!entryPoint) {
        qWarning("[TEMPI][ENGINE] %s", qUtf8Printable(library.errorString()));
        return nullptr;
    }
    return std::unique_ptr<Engine>(new Engine(entryPoint, launchOf(project)));
}

Engine::Engine(ModuleEntryPoint* entryPoint, ModuleLaunch launch)
    : entryPoint_(entryPoint), launch_(std::move(launch)) {
    QCoreApplication::setOrganizationName(u"Corvana"_s);
    QCoreApplication::setApplicationName(u"Tempiro"_s);
    QApplication::setStyle(u"Fusion"_s); // The same on every system, and it follows the palette.
    (new QStackedLayout(&view_))->setSizeConstraint(QLayout::SetNoConstraint);
}

Engine::~Engine() {
    module_.reset();
    launch_.channels = {};
}

PluginRegistrar Engine::registrar(const QString& name) {
    return {.name = name, .arguments = launch_.arguments, .channels = launch_.channels};
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    nextFrameCallback_ = std::move(callback);
}

void Engine::scheduleFrame() {
    QTimer::singleShot(0, &view_, [this] { produceFrame(); });
}

void Engine::produceFrame() {
    if (!module_) {
        module_.reset(entryPoint_(launch_));
        view_.layout()->addWidget(&module_->window());
    }
    // A hidden window is never asked to paint, so the frame is laid out and drawn off screen.
    view_.grab();
    view_.update();
    if (const auto callback = std::exchange(nextFrameCallback_, nullptr)) callback();
}

void Engine::reloadSystemFonts() {
    // Qt offers no call for this, but it reads the system's fonts again whenever an application font is removed.
    const QDir fonts(launch_.assetFolder + u"/fonts"_s);
    const QStringList names = fonts.entryList({u"*.?tf"_s}, QDir::Files);
    if (names.isEmpty()) return;
    QFontDatabase::removeApplicationFont(QFontDatabase::addApplicationFont(fonts.filePath(names.first())));
    view_.update();
}

void resynchroniseEngineOutput() {
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
}

} // namespace tempi
