/*
 * Runs a top-level Win32 window that keeps one child window fitted to its client area. `Create`
 * passes the object to CreateWindowExW, and the window procedure stores it with the window, then
 * routes later messages to the virtual `HandleMessage`. Whether the user or the code closes the
 * window, the end passes through `Destroy`, which tells the derived class first. The window class
 * is shared and goes with the last object.
 */
#include "windows/win32_window.h"

#include <cstdint>
#include <utility>

#include <dwmapi.h>

#include "engine/view_controller_windows.h"
#include "windows/resource.h"

namespace tempi {
namespace {

constexpr wchar_t kWindowClassName[] = L"TEMPIRO_HOST_WINDOW";
constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
// The window attribute of a dark title bar, which the MinGW headers lack.
constexpr DWORD DWMWA_USE_IMMERSIVE_DARK_MODE = 20;

// Keeps the window class registered while there are windows. Only the main thread touches it.
class WindowClassRegistrar {
public:
    static WindowClassRegistrar& Instance() {
        static WindowClassRegistrar registrar;
        return registrar;
    }

    void Register(WNDPROC procedure) {
        if (std::exchange(registered_, true)) return;
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClassName;
        RegisterClassW(&windowClass);
    }

    void UnregisterIfUnused() {
        if (liveWindows != 0) return;
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
        registered_ = false;
    }

    // Counts Win32Window objects, not open windows: a closed window whose object still exists
    // keeps the class registered.
    std::int32_t liveWindows = 0;

private:
    bool registered_ = false;
};

// Looked up at run time, because the first versions of Windows 10 do not have it.
void enableNonClientDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryExW(L"User32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!user32) return;
    if (void* address = reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling"))) {
        reinterpret_cast<BOOL(WINAPI*)(HWND)>(address)(window);
    }
    FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window() {
    ++WindowClassRegistrar::Instance().liveWindows;
}

Win32Window::~Win32Window() {
    // Comes before `Destroy`, which for the last object must find a count of zero to unregister
    // the class. The derived part is already gone, so `Destroy` reaches only the base version of
    // `OnWindowDestroyed`.
    --WindowClassRegistrar::Instance().liveWindows;
    Destroy();
}

bool Win32Window::Create(const std::wstring& title, POINT origin, SIZE size) {
    Destroy();
    WindowClassRegistrar::Instance().Register(WindowProcedure);

    // At 144 dpi the scale is 1.5, so a width of 1280 becomes 1920 and an origin of 10 becomes 15.
    // The divisor is a double because integer division would give 1.
    const double scale =
        dpiOfMonitor(MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST)) / double{USER_DEFAULT_SCREEN_DPI};
    const auto scaled = [scale](LONG logical) { return static_cast<int>(logical * scale); };
    HWND window =
        CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x), scaled(origin.y),
                        scaled(size.cx), scaled(size.cy), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    ApplyTitleBarTheme(window);
    return OnWindowCreated();
}

bool Win32Window::Show() {
    // ShowWindow tells whether the window was visible before, so the first successful showing
    // returns false.
    return ShowWindow(handle_, SW_SHOWNORMAL);
}

void Win32Window::Destroy() {
    // Runs before the handle goes, so that the derived class can release its content while the
    // window exists. It must tolerate repeated calls, and calls without a window: `Create` begins
    // with `Destroy`.
    OnWindowDestroyed();
    childContent_ = nullptr;
    if (handle_) {
        // Sends WM_DESTROY before it returns. `HandleMessage` then clears `handle_` and enters
        // `Destroy` again, and that inner call skips this block.
        DestroyWindow(handle_);
        handle_ = nullptr;
    }
    WindowClassRegistrar::Instance().UnregisterIfUnused();
}

void Win32Window::AttachChildWindow(HWND child) {
    childContent_ = child;
    SetParent(child, handle_);
    FitChildToClientArea();
    SetFocus(child);
}

RECT Win32Window::ClientArea() const {
    RECT area{};
    GetClientRect(handle_, &area);
    return area;
}

void Win32Window::FitChildToClientArea() {
    const RECT area = ClientArea();
    MoveWindow(childContent_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM word, LPARAM parameter) {
    // Messages that precede this one find no stored object and get the default handling. `handle_`
    // is set here because further messages arrive before CreateWindowExW returns.
    if (message == WM_NCCREATE) {
        auto* created = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(parameter)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        enableNonClientDpiScaling(window);
        created->handle_ = window;
    } else if (auto* object = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return object->HandleMessage(window, message, word, parameter);
    }
    return DefWindowProcW(window, message, word, parameter);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM word, LPARAM parameter) {
    switch (message) {
    case WM_DESTROY:
        // The system is already destroying the window, so `Destroy` must not do it again.
        handle_ = nullptr;
        Destroy();
        if (quitWhenClosed_) PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        // Sizes also arrive during creation, before a child is attached.
        if (childContent_) FitChildToClientArea();
        return 0;
    case WM_ACTIVATE:
        if (childContent_) SetFocus(childContent_);
        return 0;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(parameter);
        // Takes the rectangle that Windows proposes for the new scale. The resulting WM_SIZE
        // refits the child.
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED: ApplyTitleBarTheme(window); return 0;
    default: return DefWindowProcW(window, message, word, parameter);
    }
}

void ApplyTitleBarTheme(HWND window) {
    DWORD usesLightTheme = 0;
    DWORD size = sizeof(usesLightTheme);
    // When the setting cannot be read, the title bar stays as it is.
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr,
                     &usesLightTheme, &size) != ERROR_SUCCESS) {
        return;
    }
    // A setting of 0 gives a dark title bar, 1 a light one.
    const BOOL dark = usesLightTheme == 0;
    DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark));
}

} // namespace tempi
