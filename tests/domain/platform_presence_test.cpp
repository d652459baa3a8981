/*
 * Checks how reported devices become presence. A registry remembers devices from one call to the
 * next within a scope, a counter works on a plain list, and a freshness function turns ages into a
 * French label. Times come from now() and are moved with advance(), so ages such as 120 or 121
 * seconds can be tested exactly at the limit.
 */
#include "domain/activity/tempi_platform_presence.h"
#include "support/core/test_world.h"
#include "support/domain/activity_samples.h"

namespace tempi {
namespace {

using Platform = TempiAgentPlatformFilter;

// An empty secondsAgo leaves the device without an age; a test may then set an absolute lastSeenAt
// instead.
TempiOnlineUser device(const char* member, const char* platform, std::optional<int> secondsAgo) {
    return {.userUid = QString::fromUtf8(member),
            .platform = QString::fromUtf8(platform),
            .isActive = true,
            .secondsSinceLastSeen = secondsAgo};
}

TEST(PlatformPresence, ADeviceThatDropsOutTurnsOfflineAndKeepsItsTimes) {
    TempiPlatformPresenceRegistry registry;
    const QString scope = u"w"_s;
    registry.updateAndSelect({device("a", "win32", 10), device("b", "Android 14", 10)}, Platform::all, scope, {});

    // The new list is empty, so this answer comes from what the registry kept. The wanted member
    // is matched after trimming, which leaves b out.
    const auto dropped = registry.updateAndSelect({}, Platform::all, scope, {u" a "_s});
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_FALSE(dropped[0].online);
    // The raw platform text win32 is reduced to its family in the key. This is what lets the
    // Windows 11 report below find the same device.
    EXPECT_EQ(dropped[0].deviceKey, u"windows|device"_s);

    const auto back = registry.updateAndSelect({device("a", "Windows 11", 90)}, Platform::windows, scope, {});
    ASSERT_EQ(back.size(), 1);
    EXPECT_TRUE(back[0].online);
    // The returning report is 90 seconds old, but the registry already knew of a sighting 10
    // seconds ago; an older report must not move the time back.
    EXPECT_EQ(back[0].lastSeen, now() - 10s);
    // Another scope starts with nothing, so devices do not leak between workspaces.
    EXPECT_TRUE(registry.updateAndSelect({}, Platform::all, u"other"_s, {}).isEmpty());
}

TEST(PlatformPresence, TheSameListAskedAgainAnswersAsBeforeUnlessTheClockTimesADevice) {
    TempiPlatformPresenceRegistry registry;
    const QString scope = u"w"_s;
    TempiOnlineUser dated = device("a", "win32", {});
    dated.lastSeenAt = now() - 30s;
    // The first device carries a fixed time and the second only an age. The fixed one gives the
    // same answer after the clock moves, while an age is counted back from the present at each
    // call.
    const QList listed{dated, device("b", "android", 10)};
    const auto first = registry.updateAndSelect({dated}, Platform::all, scope, {});
    advance(5s);
    EXPECT_EQ(registry.updateAndSelect({dated}, Platform::all, scope, {}), first);
    // Filtering by platform affects the answer only; the device is still there on the next call.
    EXPECT_TRUE(registry.updateAndSelect({dated}, Platform::android, scope, {}).isEmpty());
    EXPECT_EQ(registry.updateAndSelect({dated}, Platform::all, scope, {u"a"_s}), first);

    const auto timed = registry.updateAndSelect(listed, Platform::android, scope, {});
    advance(5s);
    const auto again = registry.updateAndSelect(listed, Platform::android, scope, {});
    ASSERT_EQ(again.size(), 1);
    // The list is unchanged, yet its age of 10 seconds is measured from a clock 5 seconds further
    // on, so a stored answer cannot be reused here.
    EXPECT_EQ(*again[0].lastSeen, *timed[0].lastSeen + 5s);
}

TEST(PlatformPresence, CountsEachOnlineDeviceOnce) {
    const QList devices{device("a", "windows", 120), device("a", "windows", 5),   device("a", "android", 5),
                        device("b", "windows", 5),   device("c", "windows", 121), device("d", "windows", {})};
    // The three are a on Windows, a on Android and b. The repeated entry counts once, 120 seconds
    // is still online, 121 is not, and a device without an age is left out.
    EXPECT_EQ(tempiOnlinePlatformDeviceCount(Platform::all, devices, {}), 3);
    EXPECT_EQ(tempiOnlinePlatformDeviceCount(Platform::windows, devices, {u"a"_s, u"c"_s}), 1);
    // The single member takes precedence over the set: the result is a's two devices, where b
    // alone would give 1 and both together 3.
    EXPECT_EQ(tempiOnlinePlatformDeviceCount(Platform::all, devices, {u"b"_s}, u"a"_s), 2);
}

TEST(PlatformPresence, SaysHowFreshThePlatformIs) {
    struct Case {
        bool online;
        std::optional<Duration> heartbeat, silence;
        const char* label;
        bool fresh = false;
    };
    const auto ago = [](std::optional<Duration> span) { return span ? std::optional(now() - *span) : std::nullopt; };
    // Heartbeat and silence are ages, turned into times by ago. A heartbeat stays fresh up to and
    // including 120 seconds, and silence is mentioned at 15 minutes but not at 10. An age of -5
    // seconds lies in the future and reads as 0.
    for (const Case& c : std::initializer_list<Case>{
             {true, {}, {}, "en ligne · heartbeat non daté"},
             {true, 120s, {}, "en ligne · heartbeat actuel · aucun segment reçu", true},
             {true, 30s, 10min, "en ligne · heartbeat actuel", true},
             {true, 30s, 15min, "en ligne · heartbeat actuel · suivi silencieux depuis 15 min", true},
             {true, 187min, {}, "en ligne · heartbeat il y a 3 h 7 min"},
             {false, {}, {}, "déconnecté · aucun heartbeat"},
             {false, -5s, {}, "déconnecté depuis 0 s"},
             {false, 26h, {}, "déconnecté depuis 1 j 2 h"}}) {
        const auto freshness = tempiPlatformActivityFreshness(
            {}, Platform::android,
            {{.lastSeen = ago(c.heartbeat), .lastSegmentEnd = ago(c.silence), .online = c.online}});
        EXPECT_EQ(freshness.label, QString(u"Android " + QString::fromUtf8(c.label)));
        EXPECT_EQ(freshness.fresh, c.fresh) << c.label;
    }

    EXPECT_EQ(tempiPlatformActivityFreshness({}, Platform::all, {{.lastSeen = now() - 2min, .online = false}}).label,
              u"Tous appareils déconnectés depuis 2 min"_s);

    const QList buckets{sampleBucket("a", kSampleToday, 120, 40), sampleBucket("a", kSampleToday, 121),
                        sampleBucket("a", kSampleToday, 280, 300)};
    // With no device given, the segment end comes from the buckets: the first one's start plus its
    // 40 seconds. The other two must not change it.
    EXPECT_EQ(tempiPlatformActivityFreshness(buckets, Platform::all, {}).lastSegmentEnd, buckets[0].start + 40s);
}

} // namespace
} // namespace tempi
