#include <filesystem>

#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "running_console.h"

namespace tempi {
namespace {

// The bare X screen is black, and no theme's background is.
bool isPaintedToItsCorner(const RunningConsole& console) {
    const QImage picture = console.picture();
    return picture.pixelColor(picture.rect().bottomRight()) != Qt::black;
}

TEST(Console, OpensWithItsTitleAndSizeAndClosesCleanly) {
    const RunningConsole console;
    wchar_t title[64] = {};
    GetWindowTextW(console.window(), title, std::size(title));
    EXPECT_STREQ(title, L"Tempiro - Consultation et gestion");
    EXPECT_EQ(boundsOf(console.window()), QRect(10, 10, 1280, 720));
    EXPECT_TRUE(console.viewFillsWindow());
    EXPECT_TRUE(eventually([&] { return console.viewHasFocus(); }));
    EXPECT_TRUE(eventually([&] { return isPaintedToItsCorner(console); }));
    console.savePicture(u"start"_s);

    SendMessageW(console.window(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(console.close(), 0u);
}

TEST(Console, TheViewFollowsTheWindowsSize) {
    const RunningConsole console;
    for (const QSize size : {QSize(1701, 1003), QSize(420, 360)}) {
        MoveWindow(console.window(), 40, 30, size.width(), size.height(), TRUE);
        EXPECT_TRUE(eventually([&] { return boundsOf(console.window()).size() == size && console.viewFillsWindow(); }));
        EXPECT_TRUE(eventually([&] { return isPaintedToItsCorner(console); }));
    }
}

TEST(Console, ScalesWithTheMonitor) {
    // Wine reads the monitor's density from here when a process starts.
    const auto setDpi = [](DWORD dpi) {
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
    };
    const auto restore = qScopeGuard([&] { setDpi(USER_DEFAULT_SCREEN_DPI); });
    setDpi(144);

    const RunningConsole console;
    EXPECT_EQ(boundsOf(console.window()), QRect(15, 15, 1920, 1080));
    EXPECT_TRUE(console.viewFillsWindow());
    EXPECT_TRUE(eventually([&] { return isPaintedToItsCorner(console); }));
}

TEST(Console, WithoutItsModuleItFailsUnseenEvenWhenTheWorkingDirectoryHasOne) {
    const QTemporaryDir copy;
    std::filesystem::copy(packageFolder().toStdWString(), copy.path().toStdWString(),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(QFile::remove(copy.filePath(u"data/app.so"_s)));

    const RunningConsole console(copy.path(), packageFolder());
    EXPECT_TRUE(eventually([&] { return console.shownWindow() || console.exitCode(); }));
    EXPECT_EQ(console.exitCode(), 1u);
}

} // namespace
} // namespace tempi
