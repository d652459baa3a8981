/*
 * Drives the agent hub in a window and checks it by what a user would see: texts on screen,
 * requests counted by name and addresses handed to the launcher. A test sets the backend's answers
 * with faults(), shows hub() or the bare panel, taps by visible label and reads the result. A
 * fault serves one call unless always() is added, so it has to be set just before the action that
 * uses it. Late answers and fading messages are reached with advance().
 */
#include <gtest/gtest.h>

#include "access/tempi_access_scope.h"
#include "features/agent_hub/tempi_agent_hub_panel.h"
#include "features/agent_hub/tempi_scoped_agent_hub.h"
#include "support/core/local_zone.h"
#include "support/dashboard/test_dashboard.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr const char* kTicket = "rpc_issue_agent_auth_ticket_v17b";
constexpr const char* kMemberStatus = "rpc_workspace_runtime_status_r17t";

struct AgentHub : DashboardTest {
    // With no selection the hub stands for the actor. The label stays "Awa Ndiaye" whichever
    // member is passed, so a test that must know whose status was read looks at the request's
    // parameters and not at this name.
    View hub(const OptionalText& selected = {}, Instant lastActivity = now() - 4min) {
        return Page{.children = {TempiScopedAgentHub{.vm = vm,
                                                     .workspaceId = vm->effectiveWorkspaceId(),
                                                     .selectedUserUid = selected,
                                                     .currentUserUid = vm->actorUid(),
                                                     .selectedMemberLabel = u"Awa Ndiaye"_s,
                                                     .deviceCounts = TempiPlatformCounts{6, 5, 1},
                                                     .lastActivityAt = lastActivity,
                                                     .connectionLabel = u"Windows en ligne · heartbeat il y a 12 s"_s,
                                                     .onPlatformChanged = [](TempiAgentPlatformFilter) {},
                                                     .onRefresh = [] { return Future<>::ready(); }}}};
    }

    // Starts on an empty view, so that a test can set its faults before the hub is built and makes
    // its first reads.
    ViewDriver window{View()};
};

TEST_F(AgentHub, StartsAndStopsTheSessionPicture) {
    // The session is stopped first, so that the test begins where activation is offered.
    wait(vm->deactivateProductiveSession());
    window.show(hub());
    EXPECT_TRUE(window.shows(u"Prêt"));
    EXPECT_TRUE(window.shows(u"v2.4.1"));
    takePictures(window, u"agent-hub"_s);

    window.tap(u"Activer maintenant");
    ASSERT_TRUE(window.waitFor(u"Session productive active"));
    EXPECT_TRUE(window.shows(u"Session active"));
    takePictures(window, u"agent-hub-active"_s);

    window.tap(u"Arrêter la session");
    EXPECT_TRUE(window.waitFor(u"Session en cours de développement"));
    EXPECT_TRUE(window.shows(u"Activer maintenant"));
}

TEST_F(AgentHub, AnUnreadableSessionStatusOffersNoWriteAndSaysSo) {
    wait(vm->deactivateProductiveSession());
    // A baseline and not an assumed zero: the checks below compare against it before and after the
    // status becomes readable.
    const int activations = count("rpc_activate_productivity_session");
    // Kept up with always(), so that a repeated read cannot succeed and bring the actions back
    // before clear().
    faults().fail("rpc_productivity_session_status", "57014").always();
    wait(vm->refreshSessionStatus());
    window.show(hub());
    EXPECT_TRUE(window.shows(u"Le statut de la session n’a pas pu être lu. Actualisez pour réessayer."));
    EXPECT_FALSE(window.shows(u"Session active"));
    takePictures(window, u"agent-hub-status-unreadable"_s);
    // With the status unknown neither tap may reach the backend. The activation count must not
    // move, and the one deactivation counted is the call that opened this test.
    window.tap(u"Activer maintenant");
    window.tap(u"Arrêter la session");
    EXPECT_EQ(count("rpc_activate_productivity_session"), activations);
    EXPECT_EQ(count("rpc_deactivate_productivity_session"), 1);

    faults().clear();
    // One successful read lifts the block: the same tap that sent nothing above now sends exactly
    // one activation.
    wait(vm->refreshSessionStatus());
    pump();
    EXPECT_FALSE(window.showsPart(u"n’a pas pu être lu"));
    window.tap(u"Activer maintenant");
    EXPECT_EQ(count("rpc_activate_productivity_session"), activations + 1);
}

TEST_F(AgentHub, OpensOnlyTheAgentsSchemesAndHttps) {
    // Null stands for an address the ticket does not carry. An empty `opened` means that nothing
    // may reach the launcher.
    struct Case {
        Json launch;
        Json download;
        QString opened;
        /// An address that cannot be read is neither opened nor told of.
        bool readable = true;
    };
    // The two fields have separate rules: the agent's schemes count only as launch address, https
    // is taken as download. A refused launch address does not fall back on the download:
    // "ms-msdt:/id" beside a good https address opens nothing. The last two rows, with a backslash
    // in the host and with two @ signs, cannot be read as addresses, so the message is not
    // expected either.
    const Case cases[] = {
        {"tempiro-agent://auth?ticket=t", {}, u"tempiro-agent://auth?ticket=t"_s},
        {"tempiro-android://auth", {}, u"tempiro-android://auth"_s},
        {{}, "https://get.test/a.exe", u"https://get.test/a.exe"_s},
        {"ms-msdt:/id", "https://get.test/a.exe"},
        {"http://get.test/"},
        {{}, "tempiro-agent://auth"},
        {{}, "smb://host/share/a.exe"},
        {{}, "https://get\\test/a.exe", {}, false},
        {"tempiro-agent://a@b@c/auth", {}, {}, false},
    };
    window.show(hub());
    for (const Case& each : cases) {
        SCOPED_TRACE(Json(JsonArray{each.launch, each.download}));
        // Set again on each turn, because the answer is used up by one tap.
        faults().answer(kTicket, JsonArray{JsonObject{
                                     {"ticket", "t"}, {"launch_url", each.launch}, {"download_url", each.download}}});
        window.tap(u"Ouvrir Tempiro");
        // The exchange empties the launcher's list, so each case sees only its own launches.
        EXPECT_EQ(std::exchange(fakePlatform().urlLauncher.launched, {}).join(u' '), each.opened);
        EXPECT_EQ(window.shows(u"Tempiro ne peut pas être ouvert."), each.opened.isEmpty() && each.readable);
        // Lets the message of this case go before the next one is judged. The "smb:" case shows it
        // and the unreadable address right after must not, so without the pause that case would
        // fail.
        advance(5s);
    }

    // A refused ticket is not reported as a failure to open. The second tap gets a ticket again,
    // but now the platform declines the address, and that is reported.
    faults().fail(kTicket, "42501");
    window.tap(u"Ouvrir Tempiro");
    EXPECT_FALSE(window.shows(u"Tempiro ne peut pas être ouvert."));
    fakePlatform().urlLauncher.opens = false;
    window.tap(u"Ouvrir Tempiro");
    EXPECT_TRUE(window.shows(u"Tempiro ne peut pas être ouvert."));
}

TEST_F(AgentHub, ShowsAnotherMemberReadOnlyAndNeverALateStatus) {
    // Both faults fall on the first member's read: it comes three seconds late and says suspended.
    faults().delay(kMemberStatus, 3s);
    faults().answer(kMemberStatus, JsonArray{JsonObject{{"blocked", true}, {"runtime_status", "user_suspended"}}});
    window.show(hub(member(0).userUid));
    EXPECT_TRUE(window.shows(u"Actualisation en cours"));
    EXPECT_TRUE(window.shows(u"Statut en lecture seule — Awa Ndiaye"));
    EXPECT_FALSE(window.shows(u"Ouvrir Tempiro"));

    window.show(hub(member(2).userUid));
    // Five seconds outlast the delay, so the suspended answer has arrived by now and must not have
    // replaced the status of the member shown since.
    advance(5s);
    EXPECT_TRUE(window.shows(u"Prêt"));

    // A failed refresh turns the status to unknown instead of leaving "Prêt" standing, and the
    // request must name the member now in sight.
    faults().fail(kMemberStatus, "42501");
    window.tap(u"Actualiser les données");
    EXPECT_EQ(lastParameters(kMemberStatus)["p_user_uid"], member(2).userUid);
    EXPECT_TRUE(window.shows(u"Statut inconnu"));

    // The actor's own id passed as selection counts as no other member: the action returns, and
    // the unknown status of the member before is not carried over.
    window.show(hub(vm->actorUid()));
    EXPECT_TRUE(window.shows(u"Prêt"));
    EXPECT_TRUE(window.shows(u"Ouvrir Tempiro"));
}

TEST_F(AgentHub, ReadsTheLastActivityOnTheDashboardsClock) {
    // 13:20 UTC is 14:20 on the dashboard's clock, one hour ahead, but 10:20 on this computer's,
    // so a conversion with the local zone would show.
    const LocalZone computer("America/Sao_Paulo");
    ASSERT_EQ(vm->effectiveTimezone(), kTempiDefaultTimezone);
    window.show(hub({}, *parseInstant(u"2026-03-18T13:20:00Z")));
    EXPECT_TRUE(window.shows(u"18/03/2026 14:20"));
}

TEST_F(AgentHub, OffersNoActionToASelfViewer) {
    // Access is allowed here, so the read-only view follows from the kind of actor alone.
    window.show(Provide{TempiAccessScope{.allowed = true, .actor = TempiAccessActor::identitySelfViewer}, hub()});
    EXPECT_TRUE(window.shows(u"tempi-read-only-member-status"));
    EXPECT_FALSE(window.shows(u"Ouvrir Tempiro"));
}

TEST_F(AgentHub, WordsTheBlockMessageAndAnUnknownVersion) {
    // Holds for both panels shown below. With no version row in the answer, the wording has to
    // come from the status that is passed in.
    faults().answer("rpc_public_agent_app_version", JsonArray()).always();
    const auto show = [&](const TempiRuntimeStatus& status) { window.show(TempiAgentHubPanel{api, status}); };

    // The message without accents is recognised despite its capitals and replaced by a full
    // sentence. The accented one below is only trimmed and shown as it came.
    show({.blockMessageFr = u"SUIVI AUTOMATIQUE pas autorise aujourd'hui"_s, .versionStatus = u"update_available"_s});
    EXPECT_TRUE(window.shows(u"Le suivi automatique n'est pas autorisé aujourd'hui pour ce membre."));
    EXPECT_TRUE(window.shows(u"MAJ disponible"));

    show({.blockMessageFr = u" Suivi automatique pas autorisé aujourd'hui "_s});
    EXPECT_TRUE(window.shows(u"Suivi automatique pas autorisé aujourd'hui"));
    EXPECT_TRUE(window.shows(u"Version à vérifier"));
}

TEST_F(AgentHub, PutsTheActionsBesideFrom940) {
    window.show(hub());
    for (const int width : {939, 940}) {
        // The limit applies to the content, so the page's padding is added on both sides: at 939
        // the actions are not yet right of the information, at 940 they are.
        window.resize({width + 2 * kPagePadding, 600});
        EXPECT_EQ(window.bounds(u"tempi-agent-hub-actions").left() > window.bounds(u"tempi-agent-hub-info").right(),
                  width == 940);
    }
}

} // namespace
} // namespace tempi
