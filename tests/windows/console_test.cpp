/*
 * Starts the packaged console as a separate process and judges it by its window, its exit code,
 * the pixels on screen and the files it leaves. The helpers that look at the screen take a new
 * picture at each call, so the tests poll them through `eventually` until the drawing has caught
 * up. What outlives the process, the user data and the monitor's density, is put back by scope
 * guards.
 */
#include <filesystem>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "running_console.h"

namespace tempi {
namespace {

constexpr QColor kFilledButton{0xD9, 0x26, 0x5C};
constexpr QColor kPanel{0x15, 0x19, 0x22};

// The bare X screen is black, and no theme's background is.
bool isPaintedToItsCorner(const RunningConsole& console) {
    const QImage picture = console.picture();
    return picture.pixelColor(picture.rect().bottomRight()) != Qt::black;
}

// Its one filled button lies in the right half.
bool showsSignInForm(const RunningConsole& console) {
    const QImage picture = console.picture();
    // One column is enough: in a picture 1200 wide it is x = 800, and a single pixel of the exact
    // colour settles it.
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixelColor(picture.width() * 2 / 3, y) == kFilledButton) return true;
    return false;
}

// Only a signed-in user has the bar along the top.
bool showsChrome(const RunningConsole& console) {
    const QImage picture = console.picture();
    // Looks near both ends, so that a bar that stops short of the full width does not pass.
    return picture.pixelColor(2, 2) == kPanel && picture.pixelColor(picture.width() - 3, 2) == kPanel;
}

QByteArray storedBytes() {
    QByteArray bytes;
    for (QDirIterator files(userDataFolder(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        if (QFile file(files.next()); file.open(QFile::ReadOnly)) bytes += file.readAll();
    return bytes;
}

TEST(Console, SignsInFromTheKeyboardAndStaysSignedInAfterARestart) {
    // Declared before both consoles, so it runs after their destructors, when neither process can
    // hold a file open or write a new one.
    const auto forget = qScopeGuard([] { QDir(userDataFolder()).removeRecursively(); });
    {
        const RunningConsole console;
        ASSERT_TRUE(eventually([&] { return showsSignInForm(console); }));
        console.savePicture(u"sign-in"_s);
        console.type(u"owner@demo.test\ttempiro-demo\n"_s);
        ASSERT_TRUE(eventually([&] { return showsChrome(console); }));
        console.savePicture(u"signed-in"_s);
        EXPECT_EQ(console.close(), 0u);
    }
    const QByteArray stored = storedBytes();
    // Without this, a folder with nothing in it would pass the next check unexamined.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains("refresh_token") || stored.contains("tempiro-demo"));

    // Nothing is typed this time, so the bar has to come from what the first process stored.
    const RunningConsole console;
    EXPECT_TRUE(eventually([&] { return showsChrome(console); }));
    console.savePicture(u"restored"_s);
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

    // SendMessageW returns once the window has handled the message, so the exit code below is that
    // of a console that has been through a font change.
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
    // 144 is one and a half times the default of 96, so 10 becomes 15, 1280 becomes 1920 and 720
    // becomes 1080.
    EXPECT_EQ(boundsOf(console.window()), QRect(15, 15, 1920, 1080));
    EXPECT_TRUE(console.viewFillsWindow());
    EXPECT_TRUE(eventually([&] { return isPaintedToItsCorner(console); }));
}

// The working directory is a whole package, and is never searched.
TEST(Console, WithoutItsModuleOrItsPlugInsItFailsUnseen) {
    for (const QString& removed : {u"data/app.so"_s, u"plugins"_s}) {
        const QTemporaryDir copy;
        std::filesystem::copy(packageFolder().toStdWString(), copy.path().toStdWString(),
                              std::filesystem::copy_options::recursive);
        // remove_all gives the number of entries removed. Zero would mean that the package has no
        // such path, and the copy would still be whole.
        ASSERT_TRUE(std::filesystem::remove_all(copy.filePath(removed).toStdWString()));

        const RunningConsole console(copy.path(), packageFolder());
        // A window that does appear ends the wait at once; there is then no exit code and the next
        // line fails.
        EXPECT_TRUE(eventually([&] { return console.shownWindow() || console.exitCode(); }));
        EXPECT_EQ(console.exitCode(), 1u) << removed.toStdString();
    }
}

} // namespace
} // namespace tempi
