/*
 * Installs one platform plugin at a time and calls it through the process-wide service it
 * provides. Each test passes a registration function to install, which hands the filled channels
 * to installHostServices, and later calls then reach that plugin.
 */
#include "plugins/plugins.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "platform/deep_links.h"
#include "platform/host_services.h"
#include "platform/printing.h"
#include "platform/secure_storage.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

// Installing again puts a new service in place of the earlier one, on which the tests with several
// installs rely.
void install(void (*registerPlugin)(const PluginRegistrar&), const QStringList& arguments = {}) {
    HostChannels channels;
    registerPlugin({.name = u"test"_s, .arguments = arguments, .channels = channels});
    installHostServices(channels);
}

// The keyring's client runs on Qt's own timers, which the virtual clock does not drive.
template <class T>
T waitInRealTime(const Future<T>& future) {
    for (const QDeadlineTimer limit(30s); !future.isDone() && !limit.hasExpired();) QCoreApplication::processEvents();
    return wait(future);
}

TEST(Plugins, WithoutAKeyringSecretsLastAsLongAsTheProcess) {
    // Leaves the session bus unreachable, and so the keyring; it must come before the plugin is
    // installed.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    install(registerSecureStoragePlugin);
    EXPECT_FALSE(waitInRealTime(processWide<SecureStorage>().read(u"session"_s)));
    waitInRealTime(processWide<SecureStorage>().write(u"session"_s, u"secret"_s));
    EXPECT_EQ(waitInRealTime(processWide<SecureStorage>().read(u"session"_s)), u"secret"_s);

    // A second install starts with an empty memory, as a new process would.
    install(registerSecureStoragePlugin);
    EXPECT_FALSE(waitInRealTime(processWide<SecureStorage>().read(u"session"_s)));
}

TEST(Plugins, ADocumentsNameCannotLeaveItsFolderOrNameAProgram) {
    install(registerPrintingPlugin);
    for (const QString& name : {u"../bulletin.pdf"_s, u"bulletin.exe"_s})
        EXPECT_EQ(failureOf(processWide<Printing>().sharePdf("%PDF", name)).message(),
                  u"Not the name of a PDF file."_s);
}

TEST(Plugins, OnlyALoneRouteOrAddressIsADeepLink) {
    const auto linkOf = [](const QStringList& arguments) {
        install(registerDeepLinksPlugin, arguments);
        // No link becomes an empty Uri, whose text is empty.
        return processWide<DeepLinks>().initialLink().value_or(Uri()).toString();
    };
    EXPECT_EQ(linkOf({u"tempiro://my?a=1"_s}), u"tempiro://my?a=1"_s);
    EXPECT_EQ(linkOf({u"/planning"_s}), u"/planning"_s);
    EXPECT_EQ(linkOf({u"C:/Users"_s}), QString());
    EXPECT_EQ(linkOf({u"tempiro://my"_s, u"--other"_s}), QString());
}

} // namespace
} // namespace tempi
