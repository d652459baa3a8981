/*
 * Runs the packaged console as a child process and works it through the Win32 API: it finds the
 * window by its thread, sends key events and copies pictures off the screen. The other process
 * answers in its own time, so whatever has to wait polls through `eventually`. The process handle
 * stays open from constructor to destructor, which keeps the exit code readable after the console
 * has ended.
 */
#include "running_console.h"

#include <stdexcept>

#include <QDeadlineTimer>
#include <QDir>

namespace tempi {
namespace {

constexpr auto kPatience = 60s;
constexpr DWORD kPollMilliseconds = 20;

std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

void sendKey(WORD key, DWORD flags) {
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki = {.wVk = key, .wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)), .dwFlags = flags};
    SendInput(1, &input, sizeof(input));
}

} // namespace

// The condition is tried before the first sleep, so one that already holds costs no time.
bool eventually(const std::function<bool()>& condition) {
    for (const QDeadlineTimer limit(kPatience); !limit.hasExpired(); Sleep(kPollMilliseconds))
        if (condition()) return true;
    return false;
}

QString packageFolder() {
    return qEnvironmentVariable("TEMPIRO_PACKAGE");
}

QString userDataFolder() {
    return qEnvironmentVariable("LOCALAPPDATA") + u"/Corvana/Tempiro";
}

QRect boundsOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // The right and bottom edges lie just outside the window: from 10 to 1290 is a width of 1280.
    return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

RunningConsole::RunningConsole(const QString& folder, const QString& workingDirectory) {
    STARTUPINFOW startup{.cb = sizeof(startup)};
    const std::wstring from = nativePath(workingDirectory.isEmpty() ? elsewhere_.path() : workingDirectory);
    // If this throws, the destructor does not run, and there is no process for it to end.
    if (!CreateProcessW(nativePath(folder + u"/Tempiro.Client.exe").c_str(), nullptr, nullptr, nullptr, FALSE, 0,
                        nullptr, from.c_str(), &startup, &process_))
        throw std::runtime_error("The console could not be started.");
}

RunningConsole::~RunningConsole() {
    TerminateProcess(process_.hProcess, ERROR_PROCESS_ABORTED);
    // TerminateProcess does not wait for the end. The process may have `elsewhere_` as its working
    // directory, which Windows does not let go while it runs, and that member is removed right
    // after this body.
    eventually([this] { return exitCode().has_value(); });
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND RunningConsole::shownWindow() const {
    // Each call goes on from the window found before. Only windows of the process's first thread
    // count.
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, nullptr, nullptr));)
        if (GetWindowThreadProcessId(window, nullptr) == process_.dwThreadId && IsWindowVisible(window)) return window;
    return nullptr;
}

HWND RunningConsole::window() const {
    HWND window = nullptr;
    // An exit ends the wait too, so a console that fails at its start is reported without the full
    // minute.
    eventually([&] { return (window = shownWindow()) || exitCode(); });
    if (!window) throw std::runtime_error("The console shows no window.");
    return window;
}

HWND RunningConsole::view() const {
    return GetWindow(window(), GW_CHILD);
}

bool RunningConsole::viewFillsWindow() const {
    RECT area{};
    POINT origin{};
    GetClientRect(window(), &area);
    ClientToScreen(window(), &origin);
    // The client area starts at 0, 0, so its right and bottom are its width and height; its origin
    // is moved to the screen's coordinates, which boundsOf uses.
    return boundsOf(view()) == QRect(origin.x, origin.y, area.right, area.bottom);
}

bool RunningConsole::viewHasFocus() const {
    GUITHREADINFO info{.cbSize = sizeof(info)};
    return GetGUIThreadInfo(process_.dwThreadId, &info) && info.hwndFocus == view();
}

void RunningConsole::type(const QString& text) const {
    SetForegroundWindow(window());
    // SendInput delivers to whatever has the focus, so no key may go out before the view has it.
    if (!eventually([this] { return viewHasFocus(); })) throw std::runtime_error("The view does not get the focus.");
    for (const QChar character : text) {
        const SHORT keys = character == u'\n' ? VK_RETURN : VkKeyScanW(character.unicode());
        // VkKeyScanW gives the key in the low byte and the modifiers in the high one, where bit 1
        // is Shift. On a US layout `A` gives 0x0141: Shift with key 0x41.
        const bool shifted = HIBYTE(keys) & 1;
        if (shifted) sendKey(VK_SHIFT, 0);
        sendKey(LOBYTE(keys), 0);
        sendKey(LOBYTE(keys), KEYEVENTF_KEYUP);
        if (shifted) sendKey(VK_SHIFT, KEYEVENTF_KEYUP);
    }
}

QImage RunningConsole::picture() const {
    const QRect area = boundsOf(view());
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.width(), area.height());
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.width(), area.height(), screen, area.x(), area.y(), SRCCOPY);
    // Deleting the context releases the bitmap, which must not be selected in one while it is read
    // or deleted.
    DeleteDC(memory);
    // RGB32 has no transparency, so pixels compare equal to the opaque colours of the tests.
    QImage image = QImage::fromHBITMAP(bitmap).convertToFormat(QImage::Format_RGB32);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    return image;
}

void RunningConsole::savePicture(const QString& name) const {
    const QDir folder(qEnvironmentVariable("TEMPIRO_PICTURES"));
    if (!folder.mkpath(u"."_s) || !picture().save(folder.filePath(name + u".png")))
        throw std::runtime_error("The picture could not be saved.");
}

std::optional<DWORD> RunningConsole::exitCode() const {
    DWORD code = STILL_ACTIVE;
    // Asks the handle and not the code, since a process may itself exit with the value of
    // STILL_ACTIVE.
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) return std::nullopt;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

std::optional<DWORD> RunningConsole::close() const {
    // Posted, not sent, so the wait below has its limit even if the console does not respond.
    PostMessageW(window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    eventually([this] { return exitCode().has_value(); });
    return exitCode();
}

} // namespace tempi
