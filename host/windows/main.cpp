// Tempiro.Client: prepares the process, opens the window and runs its message loop.
#include <cstdlib>

#include <windows.h>

#include <objbase.h>

#include "engine/engine_project.h"
#include "windows/engine_window.h"
#include "windows/process.h"

namespace {

constexpr wchar_t kWindowTitle[] = L"Tempiro - Consultation et gestion";
// Logical units at 96 dpi; `Create` scales them to the monitor.
constexpr POINT kWindowOrigin{10, 10};
constexpr SIZE kWindowSize{1280, 720};

void runMessageLoop() {
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, so either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    // Comes first, as it affects only libraries loaded afterwards.
    tempi::RestrictLibrarySearch();

    // Started from a terminal, the process joins that console. Otherwise it allocates one only
    // under a debugger.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) tempi::AttachDebugConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    tempi::EngineProject project(tempi::ExecutableFolder() / L"data");
    project.entryArguments = tempi::CommandLineArgumentsUtf8();

    tempi::EngineWindow window(project);
    if (!window.Create(kWindowTitle, kWindowOrigin, kWindowSize)) return EXIT_FAILURE;
    window.SetQuitWhenClosed(true);
    runMessageLoop();

    CoUninitialize();
    return EXIT_SUCCESS;
}
