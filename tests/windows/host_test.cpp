#include <QDir>
#include <QImageReader>
#include <QScopeGuard>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "plugins/plugins.h"
#include "running_console.h"
#include "windows/process.h"

namespace tempi {
namespace {

using Arguments = std::vector<std::string>;

// The command line is the process's own and cannot be replaced, so this test runs again in a child that has one.
TEST(Arguments, QuotesGoAndAnInvalidArgumentKeepsItsPlace) {
    const Arguments expected{"--gtest_filter=Arguments.Quotes*", "--gtest_brief=1", "deux mots é", "", "a\"b", "😀"};
    if (qEnvironmentVariableIsSet("TEMPIRO_TEST_CHILD")) {
        EXPECT_EQ(CommandLineArgumentsUtf8(), expected);
        return;
    }

    qputenv("TEMPIRO_TEST_CHILD", "1");
    const auto restore = qScopeGuard([] { qunsetenv("TEMPIRO_TEST_CHILD"); });
    std::wstring line = L"tests --gtest_filter=Arguments.Quotes* --gtest_brief=1 \"deux mots é\" x\xD800y a\\\"b 😀";
    STARTUPINFOW startup{.cb = sizeof(startup)};
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW((ExecutableFolder() / L"windows_tests.exe").c_str(), line.data(), nullptr, nullptr, TRUE,
                               0, nullptr, nullptr, &startup, &child));
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(eventually([&] { return GetExitCodeProcess(child.hProcess, &code) && code != STILL_ACTIVE; }));
    EXPECT_EQ(code, 0u);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
}

TEST(Arguments, AreCutAtTheSystemsLimit) {
    EXPECT_EQ(WideToUtf8(nullptr), "");
    EXPECT_EQ(WideToUtf8(std::wstring(40'000, L'a').c_str()).size(), 32'767u);
}

struct Secrets : testing::Test {
    // Each call has a plug-in of its own, as after a restart.
    std::shared_ptr<SecureStorageChannel> storage() const {
        HostChannels channels;
        registerSecureStoragePlugin({.name = folder.dirName(), .channels = channels});
        return channels.secureStorage;
    }

    std::optional<QString> read() const {
        ChannelReply answer{.error = u"unanswered"_s};
        storage()->read(key, [&](ChannelReply reply) { answer = std::move(reply); });
        succeeds(answer);
        return answer.value;
    }

    static void succeeds(const ChannelReply& reply) { EXPECT_FALSE(reply.error) << reply.error->toStdString(); }

    QDir folder{QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/test_secrets"};
    QString key = u"../tempi.session|v1"_s;
};

TEST_F(Secrets, SurviveARestartAndAreNeverInTheClear) {
    const QString secret = u"refresh-token-é "_s.repeated(1000);
    storage()->write(key, secret, succeeds);
    EXPECT_EQ(read(), secret);

    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(names.size(), 1);
    QFile file(folder.filePath(names.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_FALSE(file.readAll().contains("refresh-token"));

    file.resize(100);
    file.close();
    EXPECT_FALSE(read()) << "A damaged secret counts as absent.";

    storage()->remove(key, succeeds);
    EXPECT_FALSE(file.exists());
}

TEST(Package, ReadsEveryFormatOfPhotosAndScreenshots) {
    QCoreApplication::setLibraryPaths({packageFolder() + u"/plugins"});
    for (const char* format : {"png", "jpeg", "webp"})
        EXPECT_TRUE(QImageReader::supportedImageFormats().contains(format)) << format;
}

} // namespace
} // namespace tempi
