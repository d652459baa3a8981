// The UI engine: Qt, the application module and the one view in which the module shows itself.
#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QWidget>

#include "engine/engine_project.h"
#include "engine/plugin_registrar.h"
#include "platform/module_interface.h"

namespace tempi {

class Engine {
public:
    /// None when the module cannot be loaded. A process has one engine at a time.
    static std::unique_ptr<Engine> create(const EngineProject& project);
    ~Engine();

    QWidget& view() { return view_; }

    /// The module starts with the first frame, so the host registers its plug-ins before it runs its loop.
    PluginRegistrar registrar(const QString& name);

    /// Called once, when the next frame has been produced.
    void setNextFrameCallback(std::function<void()> callback);
    void scheduleFrame();
    void reloadSystemFonts();

private:
    Engine(ModuleEntryPoint* entryPoint, ModuleLaunch launch);
    void produceFrame();

    ModuleEntryPoint* entryPoint_;
    ModuleLaunch launch_;
    std::function<void()> nextFrameCallback_;

    // The command line is the module's: none of it reaches Qt, for which it could name a plug-in to load.
    int argumentCount_ = 1;
    char programName_[8] = "Tempiro";
    char* arguments_[2] = {programName_, nullptr};
    QApplication application_{argumentCount_, arguments_};

    QWidget view_;
    std::unique_ptr<ApplicationModule> module_;
};

/// Makes the engine's output follow the standard streams after the host has reopened them.
void resynchroniseEngineOutput();

} // namespace tempi
