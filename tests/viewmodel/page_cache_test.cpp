/*
 * Pins down how scoped cache keys, the panel cache, the read cache and the stored panel
 * preferences behave under reuse, expiry and invalidation. The key tests build nearly equal keys
 * with keyOf and compare the names derived from them. The PageCache tests bind several controllers
 * to one shared cache, so what one panel loads or loses shows up in the next. Time moves through
 * advance, and a counted load returns its running number, which tells a new load from a kept
 * value.
 */
#include "access/tempi_access_caches.h"
#include "platform/preferences.h"
#include "support/core/test_world.h"
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"
#include "viewmodel/page_cache/tempi_panel_preferences.h"
#include "viewmodel/page_cache/tempi_scoped_read_cache.h"

namespace tempi {
namespace {

using Status = TempiPanelCacheLoadStatus;

// The freshness test counts on the test clock standing on this day: a range ending here is still
// running, while the day before is finished.
const QDate kToday(2026, 3, 18);

// Equal arguments must give equal keys, since tests call this again instead of holding on to a
// key. The members go into the access filters, so another list also means another fingerprint.
TempiScopedCacheKey keyOf(QDate day = kToday, const QStringList& members = {u"a"_s}) {
    return {.actorUid = u"me"_s,
            .workspaceId = u"w"_s,
            .subjectScope = u"team"_s,
            .range = {day, day},
            .timezone = u"Africa/Douala"_s,
            .filters = tempiAccessCacheFilters({.allowed = true, .workspaceId = u"w"_s}, members)};
}

// Every controller from bound is new but shares the fixture's cache, so two of them with equal
// keys act as two panels open on the same data.
struct PageCache : testing::Test {
    std::shared_ptr<TempiPanelCacheController<int>> bound(const TempiScopedCacheKey& key) {
        const auto controller = std::make_shared<TempiPanelCacheController<int>>();
        controller->bind(cache, key);
        return controller;
    }

    std::shared_ptr<TempiPageDataCache> cache = std::make_shared<TempiPageDataCache>();
    int loads = 0;
    // Finishes at once with 1, 2, 3 and so on, so an expected value also tells how many loads ran
    // before it.
    Task<int> counting = [this] { return Future<int>::ready(++loads); };
    Completer<int> pending;
    // Stays unfinished until the test completes or fails pending, which leaves room to cancel or
    // invalidate in the middle of a load.
    Task<int> slow = [this] { return pending.future(); };
};

TEST(CacheKeys, DerivedKeysIgnoreWhatTheirDataDoesNotDependOn) {
    // Member names are trimmed, lower-cased, sorted and merged, and blanks are dropped, so these
    // four entries become "a,b".
    EXPECT_EQ(keyOf(kToday, {u" B "_s, u"a"_s, u""_s, u"A"_s}).filters.value(u"visible_members"_s), u"a,b"_s);
    // The members written last are kept: each list asked for in turn still gets its own.
    const std::pair<QStringList, QString> inTurn[] = {{{u"a"_s}, u"a"_s},           {{u"a"_s}, u"a"_s},
                                                      {{u"b"_s, u"a"_s}, u"a,b"_s}, {{}, u"none"_s},
                                                      {{u"a"_s}, u"a"_s},           {{u" "_s, u""_s}, u"none"_s}};
    // A list holding just blanks counts as an empty one and is written as "none".
    for (const auto& [members, written] : inTurn)
        EXPECT_EQ(keyOf(kToday, members).filters.value(u"visible_members"_s), written) << written.toStdString();
    // The performance scope depends neither on the day nor on the visible members, so both may
    // change without a new scope.
    EXPECT_EQ(tempiPerformanceCacheScope(keyOf()), tempiPerformanceCacheScope(keyOf(kToday.addDays(-5), {})));

    // Taken before the invalidation below, to compare what survives it.
    const auto before = tempiOverviewHistoryScope(keyOf());
    // Asked in turn, each key gets its own.
    const auto other = tempiOverviewHistoryScope(keyOf(kToday, {u"b"_s}));
    EXPECT_NE(other.historyDataKey, before.historyDataKey);
    EXPECT_NE(other.persistentHistoryKey, before.persistentHistoryKey);
    EXPECT_EQ(other.historyStateKey, tempiOverviewHistoryStateKey(keyOf(kToday, {u"b"_s})));
    EXPECT_EQ(tempiOverviewHistoryScope(keyOf()).historyStateKey, before.historyStateKey);
    tempiInvalidateAccessCaches(u"w"_s);
    // The history data key survives both an earlier day and the access invalidation, so loaded
    // history can be reused; the state key does not.
    const auto after = tempiOverviewHistoryScope(keyOf(kToday.addDays(-40)));
    EXPECT_EQ(after.historyDataKey, before.historyDataKey);
    EXPECT_NE(after.historyStateKey, before.historyStateKey);
}

TEST(CacheKeys, AViewStateIsNamedApartForEachScopeSectionPeriodMemberFilterAndAccess) {
    const TempiAccessScope access{.allowed = true, .workspaceId = u"w"_s};
    // Starts from a fresh base key and applies one change, so a clash of names points to the one
    // field that was left out of the hash.
    const auto variant = [&](const std::function<void(TempiScopedCacheKey&)>& change) {
        TempiScopedCacheKey key = keyOf();
        change(key);
        return key;
    };
    const auto accessed = [&](TempiAccessScope scope, const QStringList& members = {u"a"_s}) {
        return variant([&](TempiScopedCacheKey& key) { key.filters = tempiAccessCacheFilters(scope, members); });
    };
    const TempiScopedCacheKey base = keyOf();
    const QList<TempiScopedCacheKey> others{
        variant([](auto& key) { key.actorUid = u"other"_s; }),
        variant([](auto& key) { key.workspaceId = u"w2"_s; }),
        variant([](auto& key) { key.subjectScope = u"group:g"_s; }),
        variant([](auto& key) { key.actorScope = u"owner:self"_s; }),
        variant([](auto& key) { key.supportMode = u"support"_s; }),
        variant([](auto& key) { key.pageId = TempiPageId::agents; }),
        variant([](auto& key) { key.range.end = kToday.addDays(1); }),
        variant([](auto& key) { key.presetName = u"week"_s; }),
        variant([](auto& key) { key.timezone = u"Europe/Paris"_s; }),
        keyOf(kToday, {u"a"_s, u"b"_s}),
        keyOf(kToday, {}),
        base.forPage(base.pageId, {{u"grain"_s, u"day"_s}}),
        accessed({.allowed = true, .workspaceId = u"w"_s, .teamId = u"t"_s}),
        accessed({.allowed = true, .workspaceId = u"w"_s, .accessProfile = u"limited"_s}),
        accessed({.allowed = true, .workspaceId = u"w"_s, .visibilityScope = u"team"_s}),
    };
    // The same state made again in other storage keeps its name, whatever the tolerance or the version.
    const TempiScopedCacheKey same = variant([](auto& key) {
        key.toleranceFingerprint = u"t2"_s;
        key.queryVersion = 4;
    });
    EXPECT_EQ(same.stateScopeHash(), base.stateScopeHash());
    // Tolerance and query version are outside the state's identity, so changing them keeps the
    // warm state usable.
    EXPECT_TRUE(same.hasWarmStateOf(base));
    QSet<QString> names{base.stateScopeHash()};
    for (const TempiScopedCacheKey& other : others) {
        names.insert(other.stateScopeHash());
        EXPECT_EQ(other.hasWarmStateOf(base), other.warmStateIdentity() == base.warmStateIdentity());
        // Of all these variants, the one on another page alone shares the base's warm state: the
        // page is part of the hash but not of the warm identity.
        EXPECT_EQ(other.hasWarmStateOf(base), other.pageId != base.pageId) << names.size();
    }
    // Fifteen variants and the base must leave sixteen names in the set; two equal hashes would
    // make it smaller.
    EXPECT_EQ(names.size(), others.size() + 1);
    EXPECT_EQ(base.stateScopeHash(), same.stateScopeHash());

    const QString before = base.stateScopeHash();
    tempiInvalidateAccessCaches(u"w"_s);
    // The key is built anew after the invalidation, and its name differs although its arguments
    // are the same. State kept under the older key is therefore no longer warm for it.
    EXPECT_NE(keyOf().stateScopeHash(), before);
    EXPECT_FALSE(keyOf().hasWarmStateOf(base));
}

TEST(CacheKeys, FiltersAreCompleteOnlyWithTheirOwnFingerprint) {
    // The team id itself holds a "|", the character one case below appends to the fingerprint, so
    // text containing it must still be told apart exactly.
    const TempiCacheFilters complete = tempiAccessCacheFilters({.allowed = true, .teamId = u"a|b"_s}, {u"c"_s});
    const auto with = [&](const QString& name, const std::optional<QString>& value) {
        TempiCacheFilters filters = complete;
        if (value)
            filters.insert(name, *value);
        else
            filters.remove(name);
        return filters;
    };
    // An unrelated filter such as grain may be added. Changing the members or the team without
    // renewing the fingerprint, or altering the fingerprint by a single character, makes the
    // filters incomplete.
    const std::pair<TempiCacheFilters, bool> cases[] = {
        {complete, true},
        {with(u"grain"_s, u"day"_s), true},
        {with(u"access_fingerprint"_s, std::nullopt), false},
        {with(u"visible_members"_s, std::nullopt), false},
        {with(u"visible_members"_s, u"d"_s), false},
        {with(u"access_fingerprint"_s, complete.value(u"access_fingerprint"_s) + u"|"_s), false},
        {with(u"access_fingerprint"_s, complete.value(u"access_fingerprint"_s).chopped(1)), false},
        {with(u"team_id"_s, u"a"_s), false},
        {with(u"access_fingerprint"_s, u""_s), false},
    };
    int index = 0;
    for (const auto& [filters, expected] : cases)
        EXPECT_EQ(tempiHasCompleteAccessFilters(filters), expected) << index++;
}

TEST_F(PageCache, TodayIsFreshFor45SecondsAndAFinishedDayForEver) {
    const auto today = bound(keyOf());
    const auto yesterday = bound(keyOf(kToday.addDays(-1)));
    // Load 1 belongs to today and load 2 to yesterday.
    wait(all(today->refresh(counting), yesterday->refresh(counting)));
    advance(44s);
    EXPECT_EQ(wait(today->refresh(counting)).data, 1);
    advance(1s);
    // At exactly 45 seconds the entry has expired. The value is 3 and not 4 because the call at 44
    // seconds was answered from the cache.
    EXPECT_EQ(wait(today->refresh(counting)).data, 3);
    advance(5h);
    EXPECT_EQ(wait(yesterday->refresh(counting)).data, 2);
}

TEST_F(PageCache, AFailureAfterACancelStillMarksThePartialValue) {
    const auto panel = bound(keyOf());
    wait(panel->refresh(counting));
    // The first value was loaded while its day was still running; a day later that day is over,
    // but the value remains partial.
    advance(24h);
    const auto reload = panel->refresh(slow);
    // A refresh is already under way, so this one is skipped without running its task; otherwise
    // the last load below would return 3.
    EXPECT_EQ(wait(panel->refresh(counting, true)).status, Status::skipped);
    panel->cancel();
    pending.fail(NetworkError());
    EXPECT_EQ(wait(reload).status, Status::stale);

    // A new panel still shows the old value at once, but must load again: the failure may not
    // leave the partial value looking finished.
    const auto reopened = bound(keyOf());
    EXPECT_EQ(reopened->data(), 1);
    EXPECT_EQ(wait(reopened->refresh(counting)).data, 2);
}

TEST_F(PageCache, AWriteOvertakesTheSharedLoadAndGivesTheOtherPagesNewKeys) {
    const auto agents = cache->keyFor(keyOf(), TempiPageId::agents);
    const auto planning = cache->keyFor(keyOf(), TempiPageId::planning);
    // Both controllers have the same key, so the second joins the load of the first and its own
    // task never runs, as loads staying 0 confirms.
    const auto first = bound(agents)->refresh(slow);
    const auto joined = bound(agents)->refresh(counting);
    cache->invalidateMutation(keyOf(), TempiCacheMutation::agent, TempiPageId::agents);
    // The answer arrives after the write, so it may predate it. Both callers get stale and the 7
    // is not stored.
    pending.complete(7);

    EXPECT_EQ(wait(first).status, Status::stale);
    EXPECT_EQ(wait(joined).status, Status::stale);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(cache->read<int>(agents));
    // The page that made the change keeps its key, while planning gets a new one and is marked
    // dirty. Reading that mark clears it, so the second call returns false.
    EXPECT_EQ(cache->keyFor(keyOf(), TempiPageId::agents), agents);
    EXPECT_NE(cache->keyFor(keyOf(), TempiPageId::planning), planning);
    EXPECT_TRUE(cache->consumeDirty(keyOf(), TempiPageId::planning));
    EXPECT_FALSE(cache->consumeDirty(keyOf(), TempiPageId::planning));
}

TEST_F(PageCache, AProductivityChangeTouchesOnlyThePagesThatShowIt) {
    TempiScopedCacheKey otherMember = keyOf();
    otherMember.subjectScope = u"member:b"_s;
    // The version rises from 1 to 2 just where page, subject and dates all match the change;
    // planning, another member's view and a range nine days earlier stay at 1.
    cache->invalidateProductivityChange({.workspaceId = u"w"_s, .userUid = u"a"_s, .serviceDate = kToday}, u"me"_s);
    EXPECT_EQ(cache->keyFor(keyOf(), TempiPageId::performance).queryVersion, 2);
    EXPECT_EQ(cache->keyFor(keyOf(), TempiPageId::planning).queryVersion, 1);
    EXPECT_EQ(cache->keyFor(otherMember, TempiPageId::performance).queryVersion, 1);
    EXPECT_EQ(cache->keyFor(keyOf(kToday.addDays(-9)), TempiPageId::performance).queryVersion, 1);
}

TEST_F(PageCache, TheReadCacheIsBoundedAndForgetsALoadThatWasCleared) {
    const auto reads = std::make_shared<TempiScopedReadCache<int>>();
    // The loop runs to kCapacity inclusive, one entry too many, so the oldest key "0" is pushed
    // out and "1" keeps the second load's value.
    for (int i = 0; i <= TempiScopedReadCache<int>::kCapacity; ++i) wait(reads->load(QString::number(i), counting));
    EXPECT_FALSE(reads->read(u"0"_s));
    EXPECT_EQ(reads->read(u"1"_s), 2);

    const auto before = reads->load(u"k"_s, slow);
    // The caller still receives its 7, but a load started before clear must not put its result
    // back into the emptied cache.
    reads->clear();
    pending.complete(7);
    EXPECT_EQ(wait(before), 7);
    EXPECT_FALSE(reads->read(u"k"_s));
}

TEST(PanelPreferences, KeepTextsAndSurviveWhatIsNotOne) {
    const QMap<QString, QString> values{{u"a"_s, u"x"_s}};
    TempiPanelPreferences::save(u"w"_s, u"agents"_s, values);
    EXPECT_EQ(TempiPanelPreferences::load(u"w"_s, u"agents"_s), values);
    // An entry that is not a text is dropped on its own, leaving one; an array or broken JSON
    // gives an empty map instead of an error.
    for (const auto& [stored, size] : {std::pair{uR"({"a":"x","b":2})"_s, 1}, {u"[1]"_s, 0}, {u"{"_s, 0}}) {
        // The raw key puts the page before the workspace, the reverse of the argument order of
        // save and load.
        processWide<Preferences>().setString(u"tempi.presentation.v1.agents.w"_s, stored);
        EXPECT_EQ(TempiPanelPreferences::load(u"w"_s, u"agents"_s).size(), size);
    }
}

} // namespace
} // namespace tempi
