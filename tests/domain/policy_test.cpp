/*
 * Pins down how loosely typed settings are brought into a usable form. Tolerances are clamped and
 * stepped, policies are read from JSON with fallbacks, download links for earlier patches are
 * derived from the latest one, and website text is reduced to a domain. Bad input mostly ends in a
 * default, a limit or an empty result; only tolerance history throws.
 */
#include "domain/policy/tempi_agent_app_version.h"
#include "domain/policy/tempi_runtime_policy.h"
#include "domain/policy/tempi_website.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(Tolerance, MovesInStepsOfThreeSeconds) {
    // Values are held between 0 and 300 and brought to a multiple of 3, with 1 going up to 3 and
    // not down to 0.
    for (const auto& [typed, kept] : {std::pair{-4, 0}, {1, 3}, {131, 132}, {400, 300}})
        EXPECT_EQ(tempiClampProductivityToleranceSeconds(typed), kept);
    // The step is applied before the split: 149 becomes 150, and 131 becomes 132, which divides
    // into 120 and 12.
    EXPECT_EQ(tempiProductivityToleranceBaseSeconds(149), 150);
    EXPECT_EQ(tempiProductivityToleranceFineSeconds(131), 12);
    EXPECT_EQ(tempiFormatProductivityTolerance(132), u"2 min 12 s"_s);
}

TEST(Tolerance, OnATimelineTheRevisionAloneIdentifiesIt) {
    TempiRuntimePolicy policy{.productivityToleranceSettingsRevision = 4,
                              .productivityToleranceAlgorithmVersion = u"R32A.fraudnet.v1"_s,
                              .productivityToleranceSettingSource = u"workspace"_s};
    EXPECT_EQ(policy.productivityToleranceFingerprint(), u"timeline:4:r22a.v1"_s);
    policy.productivityToleranceAlgorithmVersion = u"r17p.v1"_s;
    // Outside the timeline form, the fingerprint also spells out the default 132 seconds and the
    // source, so a change to either alters it.
    EXPECT_EQ(policy.productivityToleranceFingerprint(), u"true:132:true:workspace:4:r17p.v1"_s);
}

TEST(Tolerance, HistoryWithoutItsTimesIsRefused) {
    // Each object carries one of its times and lacks the rest. It must be refused, since a guessed
    // time would misplace the entry in the history.
    EXPECT_THROW(TempiProductivityToleranceEvent::fromMap(JsonObject{{"effective_from", now()}}), FormatError);
    EXPECT_THROW(TempiProductivityToleranceComparison::fromMap(JsonObject{{"period_start", now()}}), FormatError);
}

TEST(Policies, FallBackOnTheirUsualValuesAndStayInRange) {
    EXPECT_EQ(TempiRuntimePolicy::fromMap("not an object"), TempiRuntimePolicy());
    EXPECT_EQ(TempiRuntimePolicy().toPayload().size(), 14);
    const TempiRuntimePolicy edited{.screenshotQuality = u"high"_s, .fraudSensitivity = 3, .minVersion = u"1.2.0"_s};
    // Reading back what was written must give an equal policy, so a field added to one direction
    // has to be added to the other.
    EXPECT_EQ(TempiRuntimePolicy::fromMap(edited.toPayload()), edited);

    const auto capture = TempiWorkspaceCapturePolicy::fromMap(Json::parse(R"({"captures_enabled": "NO",
        "android_capture_interval_seconds": 0, "windows_capture_interval_seconds": "5", "idle_timeout_seconds": 1e12})"));
    // The word NO reads as false in capitals too, numbers may arrive as text, and 1e12, more than
    // a 32-bit int can hold, still ends at 7200.
    EXPECT_EQ(capture, (TempiWorkspaceCapturePolicy{{}, false, 180, 60, 7200}));
}

TEST(AgentVersions, OfferEarlierPatchesWhoseAddressCanBeDerived) {
    // Each option is written as version, then a star for the latest or a space, then its address.
    const auto offered = [](const QString& platform, const QString& version, const QString& url) {
        QStringList lines;
        for (const auto& option : TempiAgentAppVersion{platform, version, {}, {}, url}.recentDownloadOptions())
            lines.append(option.versionLabel + (option.isLatest ? u'*' : u' ') + option.url);
        return lines.join(u',');
    };
    // The version text is not a number, so 1.4.1 is read from the file name, and the list goes
    // down to patch 0.
    EXPECT_EQ(offered({}, u"next"_s, u"/Tempiro-1.4.1-Setup.exe"_s),
              u"1.4.1*/Tempiro-1.4.1-Setup.exe,1.4.0 /Tempiro-1.4.0-Setup.exe"_s);
    // The v number falls along with the patch, so the list ends at v1 even though lower patches
    // remain.
    EXPECT_EQ(offered(u"tempiro_agent_android"_s, u"0.2.9"_s, u"Tempiro-Android-0.2.9-v2-internal-test.apk"_s),
              u"0.2.9*Tempiro-Android-0.2.9-v2-internal-test.apk,0.2.8 Tempiro-Android-0.2.8-v1-internal-test.apk"_s);
    // Without a version in the address no earlier one can be derived, and only the latest is
    // offered.
    EXPECT_EQ(offered({}, u"1.4.7"_s, u"/latest"_s), u"1.4.7*/latest"_s);
    EXPECT_EQ(offered({}, u"next"_s, u"/latest"_s), u"next /latest"_s);
    EXPECT_EQ(offered({}, u"1.4.7"_s, {}), QString());
}

TEST(Websites, AreReducedToADomainAndOpenedOnlyOverHttp) {
    // Case, scheme, port, path, final dot and the www and m prefixes in either order are all
    // removed.
    for (const QString& text : {u" HTTP://www.M.shop.test./a "_s, u"//shop.test:8080"_s, u"m.www.shop.test"_s})
        EXPECT_EQ(tempiNormalizeWebsiteDomain(text), u"shop.test"_s);
    // Removing www from the second text leaves a single label, which is not a domain. A blank in
    // the path also spoils the whole text.
    for (const QString& text : {u""_s, u"www.test"_s, u"a..test"_s, u"-a.test"_s, u"shop.test/a b"_s})
        EXPECT_FALSE(tempiNormalizeWebsiteDomain(text)) << text.toStdString();

    EXPECT_EQ(tempiSafeWebsiteUri(u"shop.test/a"_s, {}).value().toString(), u"https://shop.test/a"_s);
    EXPECT_EQ(tempiSafeWebsiteUri({}, u"www.shop.test"_s).value().toString(), u"https://shop.test"_s);
    // An explicit scheme other than http or https is refused; only a missing scheme is completed
    // with https.
    for (const QString& url : {u"file://server/run.exe"_s, u"file:///etc/passwd"_s, u"javascript:alert(1)"_s})
        EXPECT_FALSE(tempiSafeWebsiteUri(url, {})) << url.toStdString();
}

} // namespace
} // namespace tempi
