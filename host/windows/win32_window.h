// A plain top-level window that scales with its monitor and is filled by one child window.
#pragma once

#include <string>

#include <windows.h>

namespace tempi {

class Win32Window {
public:
    Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;
    virtual ~Win32Window();

    /// The origin and the size are in logical pixels. The window is hidden until `Show`.
    bool Create(const std::wstring& title, POINT origin, SIZE size);
    /// Whether the window was visible before.
    bool Show();
    void Destroy();

    void SetQuitWhenClosed(bool quit) { quitWhenClosed_ = quit; }
    void AttachChildWindow(HWND child);
    RECT ClientArea() const;

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM word, LPARAM parameter);
    virtual bool OnWindowCreated() { return true; }
    virtual void OnWindowDestroyed() {}

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM word, LPARAM parameter);
    void FitChildToClientArea();

    bool quitWhenClosed_ = false;
    HWND handle_ = nullptr;
    HWND childContent_ = nullptr;
};

/// Gives the window a dark or a light title bar, as the user has chosen for applications.
void ApplyTitleBarTheme(HWND window);

} // namespace tempi
