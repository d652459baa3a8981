#include "engine/view_controller_windows.h"

#include <utility>

#include <QDir>
#include <QScreen>

#include <shellscalingapi.h>

namespace tempi {
namespace {

// Qt tells its top-level windows when the application's font or palette changes, and the view is not one of them.
class LookForwarder final : public QObject {
public:
    explicit LookForwarder(QWidget& view) : QObject(&view) { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (receiver == qApp && (type == QEvent::ApplicationFontChange || type == QEvent::ApplicationPaletteChange))
            QCoreApplication::postEvent(parent(), new QEvent(type));
        return false;
    }
};

} // namespace

std::unique_ptr<ViewController> ViewController::create(int width, int height, const EngineProject& project) {
    // Qt's own plug-ins come from beside the data folder, not from where Qt was built.
    const std::filesystem::path plugins = project.module.parent_path().parent_path() / "plugins";
    // Without its window system Qt would end the process, and show a message box first.
    if (!std::filesystem::exists(plugins / "platforms" / "qwindows.dll")) return nullptr;
    QCoreApplication::setLibraryPaths({QDir::fromNativeSeparators(QString::fromStdWString(plugins.wstring()))});

    // FreeType measures and draws text as in the tests, so a layout that fits there fits here.
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    auto engine = Engine::create(project);
    qunsetenv("QT_QPA_PLATFORM"); // A program that we open must not inherit it.
    if (!engine) return nullptr;
    return std::unique_ptr<ViewController>(new ViewController(width, height, std::move(engine)));
}

ViewController::ViewController(int width, int height, std::unique_ptr<Engine> engine)
    : engine_(std::move(engine)), parent_(std::make_unique<QWindow>()) {
    QWidget& view = engine_->view();
    view.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    view.setGeometry(QRect(QPoint(0, 0), QSize(width, height) / view.devicePixelRatioF()));
    new LookForwarder(view);
    view.winId();
    parent_->create();
    view.windowHandle()->setParent(parent_.get());
}

ViewController::~ViewController() {
    QWidget& view = engine_->view();
    view.hide();
    view.windowHandle()->setParent(nullptr); // A QWindow would delete its children, and this one is the widget's.
    parent_.reset();
}

HWND ViewController::nativeWindow() const {
    return reinterpret_cast<HWND>(engine_->view().winId());
}

std::optional<LRESULT> ViewController::handleTopLevelMessage(HWND window, UINT message, WPARAM, LPARAM parameter) {
    switch (message) {
    case WM_DPICHANGED:
        followMonitor(MonitorFromRect(reinterpret_cast<const RECT*>(parameter), MONITOR_DEFAULTTONEAREST));
        return std::nullopt;
    case WM_MOVE: followMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); return std::nullopt;
    case WM_ERASEBKGND: return TRUE; // The view covers the whole client area.
    default: return std::nullopt;
    }
}

void ViewController::forceRedraw() {
    adoptHostWindow();
    engine_->scheduleFrame();
}

void ViewController::adoptHostWindow() {
    HWND host = GetParent(nativeWindow());
    if (reinterpret_cast<WId>(host) == parent_->winId()) return;

    std::unique_ptr<QWindow> adopted(QWindow::fromWinId(reinterpret_cast<WId>(host)));
    engine_->view().windowHandle()->setParent(adopted.get());
    parent_ = std::move(adopted);
    followMonitor(MonitorFromWindow(host, MONITOR_DEFAULTTONEAREST));
    engine_->view().show();

    // Qt has placed the view in logical pixels, which can fall a physical one short.
    RECT area{};
    GetClientRect(host, &area);
    MoveWindow(nativeWindow(), 0, 0, area.right, area.bottom, TRUE);
}

// Qt takes a child's scale from the screen of its top-level window, and does not track one that is not its own.
void ViewController::followMonitor(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().topLeft() == QPoint(info.rcMonitor.left, info.rcMonitor.top)) parent_->setScreen(screen);
    }
}

UINT dpiOfMonitor(HMONITOR monitor) {
    UINT horizontal = 0;
    UINT vertical = 0;
    const HRESULT result = GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &horizontal, &vertical);
    return SUCCEEDED(result) ? horizontal : USER_DEFAULT_SCREEN_DPI;
}

} // namespace tempi
