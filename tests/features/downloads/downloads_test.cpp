/*
 * Drives the downloads panel with version reads prepared by the test, and checks what reaches a
 * fake clipboard and a fake browser. `windowsAt` varies only the link and `panel` wraps the
 * versions as futures. Tapping copy or download first opens a choice of version, and the clipboard
 * or browser is touched only after a version is picked.
 */
#include <gtest/gtest.h>

#include "features/downloads/tempi_downloads_panel.h"
#include "support/core/test_world.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"

namespace tempi {
namespace {

using Version = std::optional<TempiAgentAppVersion>;

TempiAgentAppVersion windowsAt(const QString& url) {
    return {.platform = u"tempiro_agent_windows"_s, .latestVersion = u"2.4.2"_s, .urlLink = url};
}

// Both versions are captured by value, so the loaders stay valid after the arguments are gone. The
// Android read has already finished by default; a test that wants to see the waiting state passes
// a pending future.
View panel(const TempiAgentAppVersion& windows, const Future<Version>& android = Future<Version>::ready()) {
    return TempiDownloadsPanel{.loadWindowsVersion = [=] { return Future<TempiAgentAppVersion>::ready(windows); },
                               .loadAndroidVersion = [=] { return android; }};
}

TEST(Downloads, OpensOrCopiesOnlyTheChosenVersionPicture) {
    ViewDriver window(panel(windowsAt(u"https://get.test/Tempiro-2.4.2-Setup.exe"_s)));
    // `windowsAt` sets no minimum version, which the panel states instead of leaving a gap.
    EXPECT_TRUE(window.shows(u"Version minimale : Non renseignée"));
    takePictures(window, u"downloads"_s);

    window.tap(u"Copier le lien");
    advance(1s);
    // The first tap only opened the choice, so nothing may have been copied yet.
    EXPECT_EQ(fakePlatform().clipboard.text, QString());
    takePictures(window, u"downloads-versions"_s);
    window.tap(u"Copier le lien 2.4.0");
    // The test supplies the 2.4.2 link alone. The link expected for 2.4.0 is the same address with
    // the version number replaced.
    EXPECT_EQ(fakePlatform().clipboard.text, u"https://get.test/Tempiro-2.4.0-Setup.exe"_s);
    EXPECT_TRUE(window.shows(u"Lien de téléchargement copié."));

    window.tap(u"Télécharger l’agent Windows");
    advance(1s);
    window.tap(u"Télécharger 2.4.2");
    EXPECT_EQ(fakePlatform().urlLauncher.launched, QStringList{u"https://get.test/Tempiro-2.4.2-Setup.exe"_s});
    EXPECT_FALSE(window.shows(u"Choisir une version"));
    EXPECT_FALSE(window.showsPart(u"Le navigateur n’a pas pu être ouvert."));
}

TEST(Downloads, TheButtonIsNotBusyWhileTheChoiceOfVersionWaitsForTheUser) {
    ViewDriver window(panel(windowsAt(u"https://get.test/Tempiro-2.4.2-Setup.exe"_s)));
    window.tap(u"Télécharger l’agent Windows");
    ASSERT_TRUE(window.shows(u"Choisir une version"));
    // The dialog stays open for five minutes. If waiting for the user counted as preparing the
    // link, the button would show its busy label all that time.
    advance(5min);
    EXPECT_FALSE(window.shows(u"Préparation du lien..."));
    EXPECT_TRUE(window.shows(u"Télécharger l’agent Windows"));
    window.tap(u"Télécharger 2.4.2");
    EXPECT_EQ(fakePlatform().urlLauncher.launched, QStringList{u"https://get.test/Tempiro-2.4.2-Setup.exe"_s});
}

TEST(Downloads, SaysSoWhenNoBrowserTakesTheLink) {
    fakePlatform().urlLauncher.opens = false;
    ViewDriver window(panel(windowsAt(u"https://get.test/Tempiro-2.4.2-Setup.exe"_s)));
    window.tap(u"Télécharger l’agent Windows");
    window.tap(u"Télécharger 2.4.2");
    EXPECT_TRUE(window.shows(u"Le navigateur n’a pas pu être ouvert. Copiez le lien pour télécharger l’agent."));
    // The button has its normal label back after the refused launch, so the user can try again.
    EXPECT_TRUE(window.shows(u"Télécharger l’agent Windows"));
}

TEST(Downloads, OffersNothingButHttpsWithAHost) {
    // A local file, a network path, a file share and plain http are refused for their form or
    // scheme. The last link has the right scheme but an empty host.
    for (const QString& url : {u"file:///C:/Tempiro-2.4.2-Setup.exe"_s, u"\\\\host\\share\\a.exe"_s,
                               u"smb://host/a.exe"_s, u"http://get.test/a.exe"_s, u"https:///a.exe"_s}) {
        // A new window for each link keeps the message of one round from satisfying the next.
        ViewDriver window(panel(windowsAt(url)));
        window.tap(u"Télécharger l’agent Windows");
        EXPECT_TRUE(window.shows(u"Lien de téléchargement indisponible.")) << qPrintable(url);
        EXPECT_FALSE(window.shows(u"Choisir une version"));
    }
}

TEST(Downloads, KeepsTheBuiltInVersionWhenTheReadFailsAndDisablesAMissingLink) {
    const Completer<Version> android;
    ViewDriver window(panel(windowsAt({}), android.future()));
    EXPECT_TRUE(window.shows(u"Lecture de la version..."));
    android.fail(NetworkError());
    pump();
    EXPECT_FALSE(window.shows(u"Lecture de la version..."));
    // The test gives no such number and the read failed, so 0.3.5 comes from the panel itself.
    EXPECT_TRUE(window.shows(u"Dernière version : 0.3.5"));

    EXPECT_TRUE(window.shows(u"Lien : Indisponible"));
    // With no link at all the button does nothing, not even show the message that a refused link
    // brings.
    window.tap(u"Télécharger l’agent Windows");
    EXPECT_FALSE(window.shows(u"Lien de téléchargement indisponible."));
}

} // namespace
} // namespace tempi
