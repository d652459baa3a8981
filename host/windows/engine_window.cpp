/*
 * Joins the top-level window to the engine. Once the window exists, it creates the view
 * controller, registers the plug-ins, attaches the view and schedules the first frame. Messages go
 * to the controller first, and those it leaves unanswered go on to the base class.
 */
#include "windows/engine_window.h"

#include <utility>

#include "plugins/plugins.h"

namespace tempi {

EngineWindow::EngineWindow(EngineProject project) : project_(std::move(project)) {}

// Ending the view sends messages to this window, which must by then find no controller.
EngineWindow::~EngineWindow() {
    viewController_.reset();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM word, LPARAM parameter) {
    if (viewController_) {
        if (const auto result = viewController_->handleTopLevelMessage(window, message, word, parameter))
            return *result;
        if (message == WM_FONTCHANGE) viewController_->engine().reloadSystemFonts();
    }
    return Win32Window::HandleMessage(window, message, word, parameter);
}

bool EngineWindow::OnWindowCreated() {
    if (!Win32Window::OnWindowCreated()) return false;

    const RECT area = ClientArea();
    viewController_ = ViewController::create(area.right - area.left, area.bottom - area.top, project_);
    if (!viewController_) return false;

    // The first frame starts the module with the channels as they then stand, so this comes before
    // the redraw. Attaching does too, as the redraw adopts whatever parent the view has.
    RegisterHostPlugins(viewController_->engine());
    AttachChildWindow(viewController_->nativeWindow());
    viewController_->engine().setNextFrameCallback([this] { Show(); });
    viewController_->forceRedraw();
    return true;
}

void EngineWindow::OnWindowDestroyed() {
    viewController_.reset();
}

} // namespace tempi
