// The packaged console as a process of its own, seen and driven from outside.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QTemporaryDir>

#include <windows.h>

#include "core/literals.h"

namespace tempi {

/// Waits until `condition` holds; false when it still does not after a minute.
bool eventually(const std::function<bool()>& condition);

/// The folder that scripts/windows has built.
QString packageFolder();

/// Where the console keeps its preferences and its secrets.
QString userDataFolder();

QRect boundsOf(HWND window);

class RunningConsole {
public:
    /// Starts the program of `folder`, by default from an empty working directory.
    explicit RunningConsole(const QString& folder = packageFolder(), const QString& workingDirectory = {});
    ~RunningConsole();

    /// The top-level window, null while none is shown.
    HWND shownWindow() const;
    /// Waits for the window; throws when it does not come.
    HWND window() const;
    /// The child window in which the application draws.
    HWND view() const;
    bool viewFillsWindow() const;
    bool viewHasFocus() const;

    /// Sends real key events. A tab and a line feed stand for the Tab and Enter keys.
    void type(const QString& text) const;
    /// What the screen shows of the view.
    QImage picture() const;
    /// Keeps it in build/windows/pictures.
    void savePicture(const QString& name) const;

    std::optional<DWORD> exitCode() const;
    /// Closes the window as its close button does, and gives the exit code.
    std::optional<DWORD> close() const;

private:
    QTemporaryDir elsewhere_;
    PROCESS_INFORMATION process_{};
};

} // namespace tempi
