// The Linux host, for development and for trying the console: the engine's view is itself the top-level window.
#include <cstdlib>
#include <filesystem>

#include <QApplication>

#include "engine/engine.h"
#include "plugins/plugins.h"

namespace {
constexpr QSize kWindowSize(1280, 720);
}

int main(int argc, char* argv[]) {
    tempi::EngineProject project(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data");
    project.entryArguments.assign(argv + 1, argv + argc);

    const auto engine = tempi::Engine::create(project);
    if (!engine) return EXIT_FAILURE;
    tempi::RegisterHostPlugins(*engine);

    QWidget& window = engine->view();
    window.setWindowTitle(QStringLiteral("Tempiro - Consultation et gestion"));
    window.resize(kWindowSize);
    engine->setNextFrameCallback([&window] { window.show(); });
    engine->scheduleFrame();
    return QApplication::exec();
}
