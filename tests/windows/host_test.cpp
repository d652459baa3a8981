/*
 * Calls the Windows host's code directly, without the console: the command line, the library
 * search, the secret store and the package's image plug-ins. The first two have tests in two
 * halves, told apart by an environment variable. The parent half starts the test program with a
 * filter that names the same test, the child half makes the checks, and their outcome comes back
 * as the exit code.
 */
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "plugins/plugins.h"
#include "running_console.h"
#include "windows/process.h"

namespace tempi {
namespace {

using Arguments = std::vector<std::string>;

// Some tests need a command line of their own, or change the process for good: they run again in a child.
bool isChild() {
    return qEnvironmentVariableIsSet("TEMPIRO_TEST_CHILD");
}

// Takes the line by value, because CreateProcessW may write into the buffer that it gets. The
// variable is set before the start, since the child inherits a copy of this environment.
DWORD exitCodeOfChild(std::wstring line) {
    qputenv("TEMPIRO_TEST_CHILD", "1");
    const auto restore = qScopeGuard([] { qunsetenv("TEMPIRO_TEST_CHILD"); });
    STARTUPINFOW startup{.cb = sizeof(startup)};
    PROCESS_INFORMATION child{};
    if (!CreateProcessW((ExecutableFolder() / L"windows_tests.exe").c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                        nullptr, nullptr, &startup, &child))
        return ERROR_FILE_NOT_FOUND;
    // A child that outlasts the wait leaves STILL_ACTIVE here, which is not zero and so fails the
    // caller's comparison.
    DWORD code = STILL_ACTIVE;
    eventually([&] { return GetExitCodeProcess(child.hProcess, &code) && code != STILL_ACTIVE; });
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return code;
}

TEST(Arguments, QuotesGoAndAnInvalidArgumentKeepsItsPlace) {
    // The program's name, `tests`, is not in the list. The lone surrogate in the fourth argument
    // has no UTF-8 form, so an empty string stands in its place and the two after it do not move
    // up.
    const Arguments expected{"--gtest_filter=Arguments.Quotes*", "--gtest_brief=1", "deux mots é", "", "a\"b", "😀"};
    if (isChild()) {
        EXPECT_EQ(CommandLineArgumentsUtf8(), expected);
        return;
    }
    EXPECT_EQ(
        exitCodeOfChild(L"tests --gtest_filter=Arguments.Quotes* --gtest_brief=1 \"deux mots é\" x\xD800y a\\\"b 😀"),
        0u);
}

// A file mapped as data, which the default search finds wherever it looks.
bool isFound(const wchar_t* name) {
    HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (library) FreeLibrary(library);
    return library != nullptr;
}

bool loads(const wchar_t* name) {
    HMODULE library = LoadLibraryW(name);
    if (library) FreeLibrary(library);
    return library != nullptr;
}

TEST(Libraries, AreLoadedFromTheProgramsFolderAndTheSystemsOnly) {
    if (!isChild()) {
        EXPECT_EQ(exitCodeOfChild(L"tests --gtest_filter=Libraries.* --gtest_brief=1"), 0u);
        return;
    }
    const QTemporaryDir workingDirectory;
    const QTemporaryDir onPath;
    const QString library = packageFolder() + u"/libwinpthread-1.dll";
    ASSERT_TRUE(QFile::copy(library, workingDirectory.filePath(u"planted.dll"_s)));
    ASSERT_TRUE(QFile::copy(library, onPath.filePath(u"on-path.dll"_s)));
    ASSERT_TRUE(SetCurrentDirectoryW(QDir::toNativeSeparators(workingDirectory.path()).toStdWString().c_str()));
    ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", QDir::toNativeSeparators(onPath.path()).toStdWString().c_str()));
    // Shows that both copies can be found beforehand; otherwise a wrong path would make the
    // refusals below pass.
    ASSERT_TRUE(isFound(L"planted.dll") && isFound(L"on-path.dll"));

    RestrictLibrarySearch();
    EXPECT_FALSE(loads(L"planted.dll"));
    EXPECT_FALSE(loads(L"on-path.dll"));
    // A system library still loads, so the refusals do not come from a search that finds nothing
    // at all.
    EXPECT_TRUE(loads(L"dwmapi.dll"));
}

struct Secrets : testing::Test {
    // Each call has a plug-in of its own, as after a restart.
    std::shared_ptr<SecureStorageChannel> storage() const {
        HostChannels channels;
        registerSecureStoragePlugin({.name = folder.dirName(), .channels = channels});
        return channels.secureStorage;
    }

    std::optional<QString> read() const {
        // This error stands until the callback replaces it, so a read that has not replied when
        // the call returns fails the test.
        ChannelReply answer{.error = u"unanswered"_s};
        storage()->read(key, [&](ChannelReply reply) { answer = std::move(reply); });
        succeeds(answer);
        return answer.value;
    }

    static void succeeds(const ChannelReply& reply) { EXPECT_FALSE(reply.error) << reply.error->toStdString(); }

    QDir folder{QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/test_secrets"};
    // As a path this would lead out of the folder, and Windows allows no `|` in a file name. The
    // test below expects one file inside `folder` all the same.
    QString key = u"../tempi.session|v1"_s;
};

TEST_F(Secrets, SurviveARestartAndAreNeverInTheClear) {
    // 16 characters a thousand times over, so 16,000, with one outside ASCII in each round.
    const QString secret = u"refresh-token-é "_s.repeated(1000);
    storage()->write(key, secret, succeeds);
    EXPECT_EQ(read(), secret);

    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(names.size(), 1);
    QFile file(folder.filePath(names.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_FALSE(file.readAll().contains("refresh-token"));

    // Cuts the file short and closes it, so that the next read meets a damaged one. That read must
    // still reply without an error, only with no value.
    file.resize(100);
    file.close();
    EXPECT_FALSE(read()) << "A damaged secret counts as absent.";

    storage()->remove(key, succeeds);
    EXPECT_FALSE(file.exists());
}

TEST(Package, ReadsEveryFormatOfPhotosAndScreenshots) {
    // Replaces the whole list of paths, so that plug-ins come from the package and not from a Qt
    // installed on the machine.
    QCoreApplication::setLibraryPaths({packageFolder() + u"/plugins"});
    for (const char* format : {"png", "jpeg", "webp"})
        EXPECT_TRUE(QImageReader::supportedImageFormats().contains(format)) << format;
}

} // namespace
} // namespace tempi
