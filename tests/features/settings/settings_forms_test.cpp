/*
 * Checks the plain functions behind the settings forms, which turn stored values into text and
 * typed text back into values, with no window or backend. Each table pairs a typed text with the
 * value expected from it. Unreadable or emptied input keeps the stored or fallback value in the
 * policy and fraud forms, while the duration readers answer nullopt so that their caller can
 * refuse.
 */
#include <gtest/gtest.h>

#include "features/settings/tempi_admin_settings_forms.h"
#include "features/settings/tempi_owner_reference_card.h"
#include "features/settings/tempi_workspace_capture_policy_panel.h"

namespace tempi {
namespace {

TEST(SettingsForms, ReadsNumbersInTheCLocaleAndRefusesWhatIsNoNumber) {
    struct Case {
        QString text;
        double expected;
    };
    // The fallback 9 is not the value of any valid case, so a 9 means the text was refused. Comma
    // and point both work as decimal mark, while 1e400 exceeds the range of a double and is
    // refused like "inf".
    for (const Case& c : {Case{u" 2,5 "_s, 2.5},
                          {u"2.5"_s, 2.5},
                          {u"-3"_s, -3},
                          {u"nan"_s, 9},
                          {u"inf"_s, 9},
                          {u"-inf"_s, 9},
                          {u"1e400"_s, 9},
                          {u"2.5x"_s, 9},
                          {u""_s, 9}})
        EXPECT_EQ(tempiSettingsToDouble(c.text, 9), c.expected) << qPrintable(c.text);
    // A whole number is never cut out of a longer text: "1,5" and "12 min" both give the fallback
    // 7.
    for (const auto& [text, expected] : QList<std::pair<QString, int>>{
             {u" -3 "_s, -3}, {u"+4"_s, 4}, {u"1,5"_s, 7}, {u"abc"_s, 7}, {u"12 min"_s, 7}, {u""_s, 7}})
        EXPECT_EQ(tempiSettingsToInt(text, 7), expected) << qPrintable(text);
    // At most two decimals are kept and trailing zeros dropped, so 33.333 becomes "33,33" and
    // 0.004 becomes "0".
    for (const auto& [value, expected] : QList<std::pair<double, QString>>{
             {25, u"25"_s}, {2.5, u"2,5"_s}, {1.25, u"1,25"_s}, {33.333, u"33,33"_s}, {2.0, u"2"_s}, {0.004, u"0"_s}})
        EXPECT_EQ(tempiSettingsFormatDecimal(value), expected);
}

TEST(SettingsForms, KeepsWhatTheRuntimeFormCannotReadOrWasEmptied) {
    TempiRuntimePolicy stored{.screenshotIntervalMinutes = 15,
                              .idleCutoffMinutes = 45,
                              .productivityToleranceSeconds = 90,
                              .latestVersion = u"2.4.2"_s,
                              .minVersion = u"2.0.0"_s,
                              .downloadUrl = u"https://get.test/a.exe"_s};
    TempiRuntimePolicyForm form = TempiRuntimePolicyForm::of(&stored);
    EXPECT_EQ(form.interval, u"15"_s);
    // "dix" cannot be read, so the stored 15 stays, whereas "-3" is a number and goes through
    // without a bound. The blank version keeps "2.4.2", and the spaces around "2.1.0" are trimmed.
    form.interval = u"dix"_s;
    form.idleCutoff = u"-3"_s;
    form.latestVersion = u"   "_s;
    form.minVersion = u" 2.1.0 "_s;
    form.screenshotQuality = u"ultra"_s;
    const TempiRuntimePolicy saved = form.appliedTo(stored);
    EXPECT_EQ(saved.screenshotIntervalMinutes, 15);
    EXPECT_EQ(saved.idleCutoffMinutes, -3);
    EXPECT_EQ(saved.latestVersion, u"2.4.2"_s);
    EXPECT_EQ(saved.minVersion, u"2.1.0"_s);
    EXPECT_EQ(saved.downloadUrl, u"https://get.test/a.exe"_s);
    EXPECT_EQ(saved.screenshotQuality, u"ultra"_s);
    EXPECT_EQ(saved.productivityToleranceSeconds, 90);

    // With no stored policy the form starts from its own defaults, so a null pointer is valid
    // input.
    const TempiRuntimePolicyForm empty = TempiRuntimePolicyForm::of(nullptr);
    EXPECT_TRUE(empty.screenshotsEnabled && empty.urlTrackingEnabled && empty.activityTrackingEnabled);
    EXPECT_FALSE(empty.screenshotBlurEnabled);
    EXPECT_EQ(QStringList({empty.interval, empty.idleCutoff, empty.maxActivations, empty.ticketTtl}),
              QStringList({u"5"_s, u"60"_s, u"2"_s, u"10"_s}));
}

TEST(SettingsForms, DraftsTheFraudSettingsAsTyped) {
    const TempiFraudSettings stored{.bucketMinutes = 5,
                                    .suspicionDropPctMin = 33.333,
                                    .confirmedRatio = 2,
                                    .severeRatio = 2.5,
                                    .benchmarkEmails = {u"b@x.test"_s, u"a@x.test"_s}};
    TempiFraudSettingsForm form = TempiFraudSettingsForm::of(&stored);
    // The form shows the rounded text, so the third decimal of 33.333 is not visible to the user.
    EXPECT_EQ(form.suspicionDropPctMin, u"33,33"_s);
    EXPECT_EQ(form.confirmedRatio, u"2"_s);
    EXPECT_EQ(form.severeRatio, u"2,5"_s);
    EXPECT_EQ(form.benchmarkEmails, u"b@x.test, a@x.test"_s);

    // The bucket is a whole number, so "1,5" is refused and 5 stays, while the ratio below accepts
    // "3,5" as 3.5.
    form.bucketMinutes = u"1,5"_s;
    form.severeRatio = u"3,5"_s;
    form.suspicionDropPctMax = u"nan"_s;
    // Addresses are split at commas only, then trimmed, lowercased, sorted and freed of blanks and
    // duplicates. Both spellings of zed merge into one, and the line break keeps alpha and beta
    // together as one entry.
    form.benchmarkEmails = u"Zed@X.test, ,zed@x.test,alpha@x.test\nbeta@x.test"_s;
    const TempiFraudSettings draft = form.draftFrom(stored);
    EXPECT_EQ(draft.bucketMinutes, 5);
    EXPECT_EQ(draft.severeRatio, 3.5);
    EXPECT_EQ(draft.suspicionDropPctMax, stored.suspicionDropPctMax);
    EXPECT_EQ(draft.benchmarkEmails, QStringList({u"alpha@x.test\nbeta@x.test"_s, u"zed@x.test"_s}));

    const TempiFraudSettingsForm empty = TempiFraudSettingsForm::of(nullptr);
    EXPECT_TRUE(empty.detectionEnabled && empty.ownerOnlyVisibility);
    EXPECT_EQ(empty.suspicionDropPctMin, u"25"_s);
}

TEST(SettingsForms, BoundsTheTypedDurations) {
    struct Case {
        QString hours;
        QString minutes;
        std::optional<int> expected;
    };
    // The bounds hold for each field as well as for the sum: -1 h 90 would add up to 30 minutes
    // but is refused, and so is 1 h 60. The last case does not fit in a 32-bit int.
    for (const Case& c : {Case{u"0"_s, u"0"_s, {}},
                          {u"24"_s, u"1"_s, {}},
                          {u"0"_s, u"1"_s, 1},
                          {u"24"_s, u"0"_s, 1440},
                          {u"1"_s, u"60"_s, {}},
                          {u"25"_s, u"0"_s, {}},
                          {u"8"_s, u" 30 "_s, 510},
                          {u""_s, u"5"_s, {}},
                          {u"-1"_s, u"90"_s, {}},
                          {u"99999999999"_s, u"0"_s, {}}})
        EXPECT_EQ(tempiOwnerReferenceTypedMinutes(c.hours, c.minutes), c.expected)
            << qPrintable(c.hours + u" h " + c.minutes);
    // 485 is 8 * 60 + 5, and the minutes are shown without a leading zero.
    EXPECT_EQ(tempiOwnerReferenceDayValue(485), u"8 h 5 min"_s);
    EXPECT_EQ(tempiOwnerReferenceDayValue(std::nullopt), u"indisponible"_s);

    // Minutes are typed and seconds returned, with the limit included: 120 under a limit of 120
    // gives 7200, and 121 gives nothing.
    for (const auto& [typed, most, expected] :
         QList<std::tuple<QString, int, std::optional<int>>>{{u"1"_s, 60, 60},
                                                             {u"60"_s, 60, 3600},
                                                             {u"61"_s, 60, {}},
                                                             {u"120"_s, 120, 7200},
                                                             {u"121"_s, 120, {}},
                                                             {u"0"_s, 120, {}},
                                                             {u""_s, 60, {}},
                                                             {u"2.5"_s, 60, {}}})
        EXPECT_EQ(tempiCaptureTypedSeconds(typed, most), expected) << qPrintable(typed);
    // Seconds are rounded to the nearest minute, so 90 goes up to 2 while 89 goes down to 1.
    EXPECT_EQ(tempiCaptureMinutesText(90), u"2"_s);
    EXPECT_EQ(tempiCaptureMinutesText(89), u"1"_s);
}

} // namespace
} // namespace tempi
