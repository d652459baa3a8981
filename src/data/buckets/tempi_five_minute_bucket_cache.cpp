#include "data/buckets/tempi_five_minute_bucket_cache.h"

#include "core/clock.h"
#include "core/process_wide.h"
#include "data/buckets/tempi_bucket_memory_cache.h"
#include "domain/activity/tempi_cache_freshness.h"
#include "domain/zones/tempi_timezones.h"

#include <QScopeGuard>

#include <unordered_map>
#include <unordered_set>

namespace tempi {
namespace {

using Stamp = TempiBucketMemoryCache::Stamp;

constexpr Duration kRetryBlock = 5s;
const QString kFormatVersion = u"r32c.fraudnet.v1"_s;

/// A team's scope lists all its members. Spelt out in the key of each member's each day, it would make the keys grow
/// with the square of the team, so keys hold a short alias instead.
class ScopeAliases {
public:
    QString aliasOf(const QString& scope) {
        if (scope.size() <= kLongestSpeltScope) return scope;
        // A calendar asks for a few scopes day after day, each in one string: its identity is cheaper than a hash.
        for (const auto& [seen, alias] : recent_)
            if (scope.isSharedWith(seen)) return alias;
        QString alias = aliases_.value(scope);
        if (alias.isEmpty()) {
            alias = u"#scope-%1"_s.arg(aliases_.size());
            aliases_.insert(scope, alias);
            scopes_.insert(alias, scope);
        }
        recent_[nextRecent_++ % recent_.size()] = {scope, alias};
        return alias;
    }

    QString scopeOf(const QString& alias) const { return scopes_.value(alias, alias); }

private:
    static constexpr qsizetype kLongestSpeltScope = 200;

    QHash<QString, QString> aliases_;
    QHash<QString, QString> scopes_;
    std::array<std::pair<QString, QString>, 4> recent_;
    size_t nextRecent_ = 0;
};

struct ViewHash {
    size_t operator()(QStringView text) const { return qHash(text); }
};

/// The ends of the day keys of some members' days, that is their keys without the scope, which an eviction across
/// scopes looks for among the keys that the caches hold of those days (each cache indexes its keys by their day). A
/// key is looked up by a view of its end, and no text is made for it.
class DayKeyEndings {
public:
    explicit DayKeyEndings(const TempiBucketDayEviction& eviction) {
        for (const QString& userUid : eviction.userUids)
            for (const QDate day : eviction.days)
                texts_.append(TempiFiveMinuteBucketCache::dayKey({day, {}, eviction.timezone, userUid}));
        for (const QDate day : eviction.days) {
            days_.append(dateKey(day) + u'|' + kFormatVersion);
            tails_.append(u'|' + days_.last());
        }
        for (const QString& ending : std::as_const(texts_)) {
            endings_.insert(ending);
            if (!lengths_.contains(ending.size())) lengths_.append(ending.size());
        }
    }

    bool isEmpty() const { return endings_.empty(); }
    /// The days and the format that close the keys looked for, by which the caches index their keys.
    const QStringList& days() const { return days_; }

    /// Whether the key ends with one of them, after a scope that `acceptsScope` is given the key's part of.
    bool endsWithOne(QStringView key, const std::function<bool(QStringView scope)>& acceptsScope) const {
        // Every ending closes on one of the days: most keys are of another day, and are told apart without a hash.
        if (!std::ranges::any_of(tails_, [&](const QString& tail) { return key.endsWith(tail); })) return false;
        return std::ranges::any_of(lengths_, [&](qsizetype length) {
            return key.size() >= length && endings_.contains(key.last(length)) &&
                   acceptsScope(key.first(key.size() - length));
        });
    }

private:
    QStringList texts_;
    QStringList days_;
    /// The same after a '|'.
    QStringList tails_;
    std::unordered_set<QStringView, ViewHash> endings_;
    QList<qsizetype> lengths_;
};

TempiBucketMemoryCache& memory() {
    return processWide<TempiBucketMemoryCache>();
}

std::optional<TempiSavedBuckets> savedUnder(const QString& key) {
    const TempiBucketMemoryCache::Entry* entry = memory().find(key);
    return entry ? entry->day : std::nullopt;
}

void store(const QString& key, const TempiSavedBuckets& day) {
    memory().entry(key).day = day;
    TempiPersistentBucketRecords::write(key, day.buckets, day.savedAt);
}

/// The buckets count as captured when they were asked for: what happened during the call may be missing from them.
Future<TempiSavedBuckets> capture(Stamp stamp, Task<QList<TempiFiveMinuteBucket>> loader) {
    memory().requireCurrent(stamp);
    const Instant askedAt = now();
    co_return {tempiShareBuckets(co_await loader()), askedAt};
}

/// Stores the day unless a newer one was written during its load, and gives whichever is kept.
TempiBucketList keepNewest(const QString& key, const TempiSavedBuckets& loaded) {
    if (const auto written = savedUnder(key); written && written->savedAt > loaded.savedAt) return written->buckets;
    store(key, loaded);
    memory().entry(key).retryAfter.reset();
    return loaded.buckets;
}

Future<TempiBucketList> runLoad(Stamp stamp, TempiBucketDayLoad load, TempiProductivityRequestCancellationToken token) {
    // Whatever takes a load's place also moves its stamp.
    const auto leave = qScopeGuard([&] {
        if (memory().isCurrent(stamp)) memory().entry(stamp.key).inFlight.reset();
    });
    const auto outcome = co_await settle(TempiProductivityRequestScheduler::run(
        [stamp, loader = load.loader] { return capture(stamp, loader); }, load.priority, {load.requestScope, token}));
    if (outcome.ok()) {
        memory().requireCurrent(stamp);
        co_return keepNewest(stamp.key, outcome.value());
    }
    if (!outcome.failure().is<TempiProductivityRequestSuperseded>() && memory().isCurrent(stamp))
        memory().entry(stamp.key).retryAfter = now() + kRetryBlock;
    outcome.failure().rethrow();
}

Future<TempiBucketList> joinOrStartLoad(const QString& key, const TempiBucketDayLoad& load) {
    if (const std::optional<TempiBucketInFlightRequest> running = memory().entry(key).inFlight) {
        if (running->scope == load.requestScope && running->priority <= load.priority) return running->future;
        memory().overtake(key);
    }
    const TempiProductivityRequestCancellationToken token;
    const Future<TempiBucketList> future = runLoad(memory().stamp(key), load, token);
    memory().entry(key).inFlight = {future, load.priority, load.requestScope, token};
    return future;
}

} // namespace

QList<TempiBucketDay> TempiBucketDays::each() const {
    QList<TempiBucketDay> all;
    const QList<QDate> days = range.days();
    all.reserve(userUids.size() * days.size());
    for (const QString& userUid : userUids)
        for (const QDate day : days) all.append({day, scope, timezone, userUid});
    return all;
}

TempiBucketDays TempiBucketDays::untilToday() const {
    return over({range.start, std::min(range.end, tempiTodayForTimezone(timezone))});
}

QString TempiFiveMinuteBucketCache::dayKey(const TempiBucketDay& day) {
    return DayKeyMaker(day.scope, day.timezone).of(day.userUid, day.day);
}

TempiFiveMinuteBucketCache::DayKeyMaker::DayKeyMaker(const QString& scope, const QString& timezone)
    : scope_(processWide<ScopeAliases>().aliasOf(scope)), timezone_(timezone) {}

QString TempiFiveMinuteBucketCache::DayKeyMaker::of(const QString& userUid, QDate day) const {
    int year = 0, month = 0, date = 0;
    day.getDate(&year, &month, &date);
    constexpr qsizetype kDateSize = 10;
    if (year < 0 || year > 9999)
        return scope_ + u'|' + userUid + u'|' + timezone_ + u'|' + dateKey(day) + u'|' + kFormatVersion;
    QString key(scope_.size() + userUid.size() + timezone_.size() + kDateSize + kFormatVersion.size() + 4,
                Qt::Uninitialized);
    QChar* out = key.data();
    const auto text = [&](const QString& part) { out = std::copy(part.cbegin(), part.cend(), out); };
    const auto digits = [&](int value, int width) {
        for (int index = width - 1; index >= 0; --index, value /= 10) out[index] = QChar(u'0' + value % 10);
        out += width;
    };
    const auto bar = [&](char16_t mark) { *out++ = QChar(mark); };
    for (const QString* part : {&scope_, &userUid, &timezone_}) {
        text(*part);
        bar(u'|');
    }
    digits(year, 4);
    bar(u'-');
    digits(month, 2);
    bar(u'-');
    digits(date, 2);
    bar(u'|');
    text(kFormatVersion);
    return key;
}

QStringList TempiFiveMinuteBucketCache::dayKeys(const TempiBucketDays& days) {
    const DayKeyMaker maker(days.scope, days.timezone);
    const QList<QDate> dates = days.range.days();
    QStringList keys;
    keys.reserve(days.userUids.size() * dates.size());
    for (const QString& userUid : days.userUids)
        for (const QDate day : dates) keys.append(maker.of(userUid, day));
    return keys;
}

int TempiFiveMinuteBucketCache::generation() {
    return memory().generation();
}

int TempiFiveMinuteBucketCache::revisionFor(const QString& dayKey) {
    return memory().entry(dayKey).revision;
}

/// A team that is widened registers thousands of keys at once: the table makes room for them in one go rather than
/// growing several times over.
QList<int> TempiFiveMinuteBucketCache::revisionsFor(const QStringList& dayKeys) {
    QList<int> revisions;
    revisions.reserve(dayKeys.size());
    QList<qsizetype> unknown;
    for (const QString& key : dayKeys) {
        const TempiBucketMemoryCache::Entry* entry = memory().find(key);
        if (!entry) unknown.append(revisions.size());
        revisions.append(entry ? entry->revision : 0);
    }
    memory().makeRoom(unknown.size());
    for (const qsizetype index : std::as_const(unknown)) memory().entry(dayKeys[index]);
    return revisions;
}

qint64 TempiFiveMinuteBucketCache::changeCount() {
    return memory().changeCount();
}

TempiBucketList TempiFiveMinuteBucketCache::readDay(const TempiBucketDay& day, bool allowStale) {
    const TempiBucketMemoryCache::Entry* entry = memory().find(dayKey(day));
    if (!entry || !entry->day) return nullptr;
    if (!allowStale && tempiBucketNeedsRefresh(day.day, entry->day->savedAt, day.timezone)) return nullptr;
    return entry->day->buckets;
}

TempiFiveMinuteBucketCache::Held TempiFiveMinuteBucketCache::heldUnder(const QString& dayKey) {
    const TempiBucketMemoryCache::Entry* entry = memory().find(dayKey);
    if (!entry) return {};
    const bool failed = entry->retryAfter.has_value();
    if (!entry->day) return {.revision = entry->revision, .failed = failed};
    return {entry->day->buckets, entry->day->savedAt, entry->revision, failed};
}

std::optional<Instant> TempiFiveMinuteBucketCache::capturedAt(const TempiBucketDay& day) {
    const std::optional<TempiSavedBuckets> saved = savedUnder(dayKey(day));
    return saved ? std::optional(saved->savedAt) : std::nullopt;
}

bool TempiFiveMinuteBucketCache::hasFailed(const TempiBucketDay& day) {
    const TempiBucketMemoryCache::Entry* entry = memory().find(dayKey(day));
    return entry && entry->retryAfter;
}

void TempiFiveMinuteBucketCache::writeDay(const TempiBucketDay& day, QList<TempiFiveMinuteBucket> buckets,
                                          Instant capturedAt) {
    store(dayKey(day), {tempiShareBuckets(std::move(buckets)), capturedAt});
}

Future<void> TempiFiveMinuteBucketCache::hydrateDay(TempiBucketDay day) {
    return memory().hydrate(dayKey(day));
}

Future<TempiBucketList> TempiFiveMinuteBucketCache::loadDay(TempiBucketDay day, TempiBucketDayLoad load) {
    const int startGeneration = generation();
    co_await hydrateDay(day);
    if (generation() != startGeneration) throw TempiProductivityRequestSuperseded();
    if (const TempiBucketList fresh = readDay(day, false)) co_return fresh;

    const QString key = dayKey(day);
    if (memory().entry(key).retryAfter > now())
        throw StateError(u"Canonical Tempi metrics are temporarily unavailable."_s);
    co_return co_await joinOrStartLoad(key, load);
}

void TempiFiveMinuteBucketCache::evictDay(const TempiBucketDay& day) {
    const QString key = dayKey(day);
    TempiPersistentBucketRecords::remove(key);
    memory().evict(key);
}

void TempiFiveMinuteBucketCache::evictDaysAcrossScopes(const TempiBucketDayEviction& eviction) {
    const DayKeyEndings endings(eviction);
    if (endings.isEmpty()) return;

    // The keys of a day share a few scopes, and a team's scope is long: each is judged once.
    const ScopeAliases& aliases = processWide<ScopeAliases>();
    QStringList judgedScopes;
    std::unordered_map<QStringView, bool, ViewHash> judged;
    const auto acceptsScope = [&](QStringView scope) {
        if (!eviction.matchesScope) return true;
        if (const auto known = judged.find(scope); known != judged.end()) return known->second;
        judgedScopes.append(scope.toString());
        const bool accepted = eviction.matchesScope(aliases.scopeOf(judgedScopes.last()));
        judged.emplace(judgedScopes.last(), accepted);
        return accepted;
    };
    const auto matches = [&](QStringView key) { return endings.endsWithOne(key, acceptsScope); };
    TempiPersistentBucketRecords::removeMatching(endings.days(), matches);
    memory().evictWhere(endings.days(), matches);
}

void TempiFiveMinuteBucketCache::clear(bool persistent) {
    if (persistent) TempiPersistentBucketRecords::clear();
    memory().clear();
}

void tempiEvictCachedBucketRange(const QString& scope, const QList<QDate>& days, const QString& timezone,
                                 const QStringList& userUids) {
    for (const QString& userUid : userUids)
        for (const QDate day : days) TempiFiveMinuteBucketCache::evictDay({day, scope, timezone, userUid});
}

void tempiEvictCurrentPlatformBucketDay(const QString& scope, QDate day, const QString& timezone,
                                        const QStringList& userUids) {
    QStringList members = distinct(userUids);
    members.removeIf(isBlank);
    tempiEvictCachedBucketRange(scope, {day}, timezone, members);
}

void tempiAllowRangeBucketRetryForUsers(const TempiBucketDays& days) {
    for (const TempiBucketDay& day : days.each())
        memory().entry(TempiFiveMinuteBucketCache::dayKey(day)).retryAfter.reset();
}

} // namespace tempi
