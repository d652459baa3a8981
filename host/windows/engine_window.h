// The top-level window whose client area is the engine's view.
#pragma once

#include <memory>

#include "engine/engine_project.h"
#include "engine/view_controller_windows.h"
#include "windows/win32_window.h"

namespace tempi {

class EngineWindow final : public Win32Window {
public:
    explicit EngineWindow(EngineProject project);
    ~EngineWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM word, LPARAM parameter) override;
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    EngineProject project_;
    std::unique_ptr<ViewController> viewController_;
};

} // namespace tempi
