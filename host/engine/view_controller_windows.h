// Presents the engine's view as a Win32 child window.
#pragma once

#include <memory>
#include <optional>

#include <QWindow>

#include <windows.h>

#include "engine/engine.h"

namespace tempi {

class ViewController {
public:
    /// The size is in physical pixels. None when the engine cannot be created.
    static std::unique_ptr<ViewController> create(int width, int height, const EngineProject& project);
    ~ViewController();

    Engine& engine() { return *engine_; }
    HWND nativeWindow() const;

    /// The result when the message is handled here, else none: the host goes on with it.
    std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM word, LPARAM parameter);
    void forceRedraw();

private:
    ViewController(int width, int height, std::unique_ptr<Engine> engine);
    void adoptHostWindow();
    void followMonitor(HMONITOR monitor);

    std::unique_ptr<Engine> engine_;
    // Qt's picture of the view's parent: a hidden window at first, then the one to which the host has attached it.
    std::unique_ptr<QWindow> parent_;
};

/// Dots per inch; 96 is a scale of 100 %.
UINT dpiOfMonitor(HMONITOR monitor);

} // namespace tempi
