#include <gtest/gtest.h>

#include "access/corvana_explicit_logout_marker.h"
#include "features/agent_connect/tempi_employee_otp_card.h"
#include "features/agent_connect/tempi_employee_otp_service.h"
#include "platform/web_storage.h"
#include "sandbox/procedures/employee_codes.h"
#include "support/backend/test_backend.h"

namespace tempi {
namespace {

TEST(EmployeeOtpTexts, KeepDigitsAndCheckAddresses) {
    EXPECT_EQ(tempiOtpDigitsOnly(u" 123 - 456\u00a0٧"_s), u"123456"_s);
    for (const auto* good : {u"a@b.co", u"  Awa.Ndiaye@demo.test "})
        EXPECT_TRUE(tempiEmployeeEmailLooksValid(QString::fromUtf16(good)));
    for (const auto* bad : {u"", u"a@b", u"a b@c.d", u"a@@b.c", u"@b.c"})
        EXPECT_FALSE(tempiEmployeeEmailLooksValid(QString::fromUtf16(bad)));

    const QString unavailable = u"Connexion employé Tempiro indisponible. Vérifiez l'adresse transmise à votre "
                                "employeur ou contactez votre responsable."_s;
    EXPECT_EQ(tempiEmployeeOtpPreflightErrorMessage(u" DENIED "_s), unavailable);
    EXPECT_EQ(tempiEmployeeOtpPreflightErrorMessage(u""_s), unavailable);
    EXPECT_EQ(tempiEmployeeOtpPreflightErrorMessage(u" Invitation révoquée. "_s), u"Invitation révoquée."_s);
    EXPECT_EQ(tempiEmployeeOtpInviteLabel(u" "_s), u"Lien employé Tempiro"_s);
    EXPECT_EQ(nameOf(TempiEmployeeOtpStep::codeEntry), u"TempiEmployeeOtpStep.codeEntry"_s);
}

TEST(EmployeeOtpPendingStep, LastsTenMinutesForItsOwnInvitation) {
    tempiRememberPendingEmployeeOtpStep(u" awa@demo.test "_s, u" inv-1 "_s);
    advance(600'000ms);
    EXPECT_EQ(tempiRestorePendingEmployeeOtpStep(u"inv-1"_s), TempiEmployeeOtpPendingStep{u"awa@demo.test"_s});

    EXPECT_FALSE(tempiRestorePendingEmployeeOtpStep(u"inv-2"_s));
    EXPECT_TRUE(WebStorage::getItem(u"tempi.employeeOtpPendingEmail"_s)) << "another invitation's step is kept";

    advance(1ms);
    EXPECT_FALSE(tempiRestorePendingEmployeeOtpStep(u"inv-1"_s));
    EXPECT_FALSE(WebStorage::getItem(u"tempi.employeeOtpPendingEmail"_s)) << "an expired step is removed";
}

TEST(EmployeeOtpCountdown, TicksDownOncePerSecond) {
    TempiOtpResendCountdown countdown;
    QList<int> ticks;
    countdown.start(3, [&](int seconds) { ticks.append(seconds); });
    advance(10s);
    EXPECT_EQ(ticks, (QList<int>{3, 2, 1, 0}));
    countdown.start(60, [&](int seconds) { ticks.append(seconds); });
    countdown.cancel();
    advance(10s);
    EXPECT_EQ(ticks.last(), 60);
}

TEST(EmployeeOtpSession, OnlyTheInvitedEmployeeWhoSignedInHereCounts) {
    const QString route = u"/agent/connect?mode=employee&invite="_s + sandbox::kEmployeeInvite;
    TestBackend backend(Account::employee);
    const auto require = [&](const QString& onRoute) {
        return wait(tempiRequireEmployeeOtpSessionForRoute({.route = onRoute, .client = backend.client()}));
    };
    const auto allowed = require(route);
    ASSERT_TRUE(allowed.resolution);
    EXPECT_TRUE(allowed.resolution->isWorkspaceEmployee());
    EXPECT_EQ(allowed.resolution->defaultRoute, u"/my"_s);

    EXPECT_EQ(require(u"/agent/connect?mode=employee&invite=unknown"_s).message,
              u"Lien employé Tempiro invalide ou expiré."_s);
    EXPECT_EQ(require(u"/agent/connect?invite=x"_s).message, u"Lien employé Tempiro invalide ou expiré."_s);

    CorvanaExplicitLogoutMarker::mark();
    EXPECT_EQ(require(route).message, u"Session employé Tempiro requise."_s);
    CorvanaExplicitLogoutMarker::clear();

    backend.signInAs(Account::owner);
    const auto other = require(route);
    EXPECT_FALSE(other.resolution);
    EXPECT_TRUE(other.message->contains(u"employé invité"));

    backend.signInAs(Account::employee);
    backend.faults().fail("tempi_employee_otp_session_v1", "57014");
    EXPECT_EQ(require(route).message,
              u"La vérification de la session est temporairement indisponible. Réessayez la connexion."_s);
}

TEST(EmployeeOtpSession, WaitsForASessionThatIsNotThereYet) {
    const QString route = u"/agent/connect?mode=employee&invite="_s + sandbox::kEmployeeInvite;
    TestBackend backend(Account::employee);
    const JsonObject pending{{"ok", true}, {"status", "employee_session_required"}};
    backend.faults().answer("tempi_employee_otp_session_v1", pending).times(2);
    auto requirement = tempiRequireEmployeeOtpSessionForRoute(
        {.route = route, .client = backend.client(), .pendingRetries = 2, .pendingRetryDelay = 500ms});
    advanceUntil([&] { return requirement.isDone(); });
    EXPECT_EQ(backend.count("tempi_employee_otp_session_v1"), 3);
    EXPECT_TRUE(wait(requirement).resolution) << "the third answer is the ready session";
}

} // namespace
} // namespace tempi
