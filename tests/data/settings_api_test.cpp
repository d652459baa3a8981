/*
 * Checks how policies, tolerance, fraud settings and agent versions are read and saved through the
 * settings API. A fault is set on a procedure or table by name, and the next read shows what the
 * client makes of it. A runtime policy joins two answers, its own and the tolerance procedure's,
 * and the tolerance has a write of its own.
 */
#include "core/process_wide.h"
#include "data/api/tempi_settings_api.h"
#include "platform/deployment.h"
#include "support/data/test_api.h"

namespace tempi {
namespace {

using namespace TempiSettingsApi;

constexpr auto kTolerance = "rpc_productivity_tolerance_settings_r17p";

struct SettingsApi : ApiTest {};

TEST_F(SettingsApi, APolicyNeverComesWithoutItsCanonicalTolerance) {
    const PolicyQuery query{.timezone = u"Pacific/Auckland"_s, .workspaceId = workspaceId()};
    EXPECT_EQ(wait(fetchRuntimePolicy(api, query)).value().productivityToleranceFingerprint(), u"timeline:1:r22a.v1"_s);
    // The day sent is the date in the query's timezone: Auckland is 13 hours ahead of UTC in
    // March, so its date is often a day later.
    EXPECT_EQ(lastParameters(kTolerance)["p_local_day"], "2026-03-19");

    // Seconds are clamped to 0 and 300, a numeric string is parsed and null gives 132. The flag is
    // stricter: the string "true" does not count as true.
    for (const auto& [sent, read] : {std::pair<Json, int>{450, 300}, {-5, 0}, {"120", 120}, {nullptr, 132}}) {
        faults().answer(kTolerance, JsonObject{{"configured_tolerance_seconds", sent}, {"apply_to_history", "true"}});
        const auto policy = wait(fetchRuntimePolicy(api, query)).value();
        EXPECT_EQ(policy.productivityToleranceSeconds, read);
        EXPECT_FALSE(policy.productivityToleranceApplyHistory);
    }

    // The projection's rows are compared with this revision, so it must keep all its digits.
    faults().answer(kTolerance, JsonObject{{"settings_revision", "1773830000000"}, {"algorithm_version", "r22a.v1"}});
    EXPECT_EQ(wait(fetchRuntimePolicy(api, query)).value().productivityToleranceFingerprint(),
              u"timeline:1773830000000:r22a.v1"_s);

    // Without a tolerance row the whole policy fails, whereas a null field above merely read as
    // 132.
    faults().answer(kTolerance, JsonArray());
    EXPECT_FALSE(wait(fetchRuntimePolicy(api, query)));
    EXPECT_TRUE(logged(u"canonical tolerance settings error=StateError"_s));
}

TEST_F(SettingsApi, OnlyThePlatformsOwnerChangesItsPolicyAndTolerance) {
    TempiRuntimePolicy policy{.idleCutoffMinutes = 45, .productivityToleranceSeconds = 60};
    EXPECT_FALSE(wait(upsertProductivityTolerance(api, policy, kCompanyZone)));

    signInAs(Account::internalOwner);
    // This write leaves the tolerance alone: 60 goes in, but the answer still has 132 until the
    // next call saves it.
    EXPECT_EQ(wait(upsertRuntimePolicy(api, policy, kCompanyZone)).value().productivityToleranceSeconds, 132);
    policy = wait(upsertProductivityTolerance(api, policy, kCompanyZone)).value();
    EXPECT_EQ(policy.productivityToleranceSeconds, 60);
    EXPECT_EQ(policy.idleCutoffMinutes, 45);
    EXPECT_EQ(wait(fetchGlobalRuntimePolicy(api, kCompanyZone)), policy);
}

TEST_F(SettingsApi, ReadsOwnSettingsAndSavesFraudSettings) {
    TempiFraudSettings settings = wait(fetchFraudSettings(api)).value();
    settings.severeRatio = 4.5;
    EXPECT_EQ(wait(saveFraudSettings(api, settings)), settings);
    EXPECT_EQ(wait(fetchFraudSettings(api)), settings);

    EXPECT_EQ(wait(fetchSettings(api)).value().timezone, kCompanyZone);
    // PostgreSQL's code for insufficient privilege gives an empty result here, without a log line.
    faults().fail("settings", "42501");
    EXPECT_FALSE(wait(fetchSettings(api)));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(SettingsApi, AVersionComesFromTheProcedureElseTheTableElseIsBuiltIn) {
    processWide<Deployment>().downloadHost = u"files.test"_s;
    const auto published = wait(fetchWindowsAgentAppVersion(api));
    EXPECT_EQ(published.latestVersion, u"2.4.1"_s);
    EXPECT_EQ(count("app_versions"), 0);

    // PostgREST uses this code for a function it cannot find; the table must then give the same
    // version.
    faults().fail("rpc_public_agent_app_version", "PGRST202").always();
    EXPECT_EQ(wait(fetchWindowsAgentAppVersion(api)), published);

    // One empty answer serves each read below: Windows falls back on its built-in version, Android
    // gives nothing. Android's built-in version appears when the request itself fails.
    faults().answer("app_versions", JsonArray()).times(2);
    EXPECT_EQ(wait(fetchWindowsAgentAppVersion(api)).urlLink,
              u"https://files.test/downloads/tempiro-agent/Tempiro-1.0.40-Setup.exe"_s);
    EXPECT_FALSE(wait(fetchAndroidAgentAppVersion(api)));
    faults().drop("app_versions").always();
    EXPECT_EQ(wait(fetchAndroidAgentAppVersion(api)), tempiBuiltInAndroidAgentVersion());
}

} // namespace
} // namespace tempi
