#include "viewmodel/page_cache/tempi_scoped_cache_key.h"

#include "access/tempi_access_caches.h"
#include "core/memo.h"

namespace tempi {
namespace {

const QString kProfile = u"access_profile"_s;
const QString kVisibility = u"visibility_scope"_s;
const QString kTeam = u"team_id"_s;
const QString kMembers = u"visible_members"_s;
const QString kRevision = u"access_revision"_s;
const QString kFingerprint = u"access_fingerprint"_s;
const QString kNone = u"none"_s;
const QStringList kAccessKeys{kProfile, kVisibility, kTeam, kMembers, kRevision};

QString barred(const QStringList& parts) {
    return parts.join(u'|');
}

/// The values of those keys, joined; nothing when one is missing.
OptionalText fingerprintOf(const TempiCacheFilters& filters, const QStringList& keys) {
    QStringList values;
    for (const QString& key : keys) {
        if (!filters.contains(key)) return {};
        values.append(filters.value(key));
    }
    return barred(values);
}

/// Whether `fingerprint` is exactly what `fingerprintOf` writes of those keys, read in place: a fingerprint holds the
/// members' text, and it is checked at each build of a page.
bool isFingerprintOf(QStringView fingerprint, const TempiCacheFilters& filters, const QStringList& keys) {
    QStringView rest = fingerprint;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto value = filters.constFind(keys[i]);
        if (value == filters.cend()) return false;
        if (i > 0 && !rest.startsWith(u'|')) return false;
        if (i > 0) rest = rest.sliced(1);
        if (!rest.startsWith(*value)) return false;
        rest = rest.sliced(value->size());
    }
    return rest.isEmpty();
}

QString canonical(const TempiCacheFilters& filters) {
    QStringList entries;
    for (const auto& [key, value] : filters.asKeyValueRange()) entries.append(key + u'=' + value);
    return entries.join(u'&');
}

QString normalizedOr(const OptionalText& value, const QString& fallback) {
    return isBlank(value) ? fallback : normalized(value);
}

} // namespace

TempiScopedCacheKey TempiScopedCacheKey::forPage(TempiPageId page, const TempiCacheFilters& pageFilters,
                                                 std::optional<int> version) const {
    TempiScopedCacheKey key = *this;
    key.pageId = page;
    key.filters.insert(pageFilters);
    key.queryVersion = version.value_or(queryVersion);
    return key;
}

QString TempiScopedCacheKey::canonicalFilters() const {
    return canonical(filters);
}

QString TempiScopedCacheKey::workspaceIdentity() const {
    return barred({actorUid, workspaceId, actorScope, supportMode});
}

QString TempiScopedCacheKey::warmContextIdentity() const {
    return barred({workspaceIdentity(), subjectScope, dateKey(range.start), dateKey(range.end), presetName, timezone});
}

QString TempiScopedCacheKey::baseContextIdentity() const {
    return barred({warmContextIdentity(), toleranceFingerprint});
}

QString TempiScopedCacheKey::contextIdentity() const {
    return barred({baseContextIdentity(), canonicalFilters()});
}

QString TempiScopedCacheKey::warmStateIdentity() const {
    return barred({warmContextIdentity(), canonicalFilters()});
}

bool TempiScopedCacheKey::hasWarmStateOf(const TempiScopedCacheKey& other) const {
    return actorUid == other.actorUid && workspaceId == other.workspaceId && actorScope == other.actorScope &&
           supportMode == other.supportMode && subjectScope == other.subjectScope && range == other.range &&
           presetName == other.presetName && timezone == other.timezone && filters == other.filters;
}

namespace {

/// The hash of the filters as they are written, kept for the last few sets of filters: a page's hold the members' text
/// twice, each build of a section names its state by them, and a click from a page with filters of its own to one
/// without would otherwise write them out again.
size_t writtenFiltersHash(const TempiCacheFilters& filters) {
    constexpr qsizetype kKept = 4;
    thread_local QList<std::pair<TempiCacheFilters, size_t>> kept;
    for (const auto& [held, hash] : std::as_const(kept))
        if (held == filters) return hash;
    if (kept.size() == kKept) kept.removeFirst();
    kept.append({filters, qHash(canonical(filters))});
    return kept.last().second;
}

} // namespace

QString TempiScopedCacheKey::stateScopeHash() const {
    const size_t hash = qHashMulti(0, warmContextIdentity(), writtenFiltersHash(filters), int(pageId));
    return u"%1"_s.arg(quint32(hash), 8, 16, QChar(u'0'));
}

size_t qHash(const TempiScopedCacheKey& key, size_t seed) {
    return qHashMulti(seed, int(key.pageId), key.workspaceId, key.subjectScope, key.range.start, key.queryVersion);
}

namespace {

/// The visible members as a filter holds them: lower-cased, trimmed, each once, sorted and joined.
QString writtenMembers(const QStringList& visibleMemberUids) {
    QStringList members;
    for (const QString& uid : visibleMemberUids) members.append(uid.toLower());
    return sorted(cleanedList(members)).join(u',');
}

/// Each build of a page asks for them, so the last list of members is written again only when it changes. The shell
/// asks with none between two asks of the page's, which would otherwise make each of them a miss. The text is trimmed
/// and lower-cased already, so it is not lowered a second time; none stands for a list without a member.
QString visibleMembersText(const QStringList& visibleMemberUids) {
    if (visibleMemberUids.isEmpty()) return kNone;
    thread_local Memo<QStringList, QString> last;
    const QString written = last.get(visibleMemberUids, [&] { return writtenMembers(visibleMemberUids); });
    return written.isEmpty() ? kNone : written;
}

/// The access values: profile, visibility, team, members and revision.
using AccessValues = std::tuple<QString, QString, QString, QString, QString>;

TempiCacheFilters accessFiltersOf(const AccessValues& values) {
    const auto& [profile, visibility, team, members, revision] = values;
    TempiCacheFilters filters{{u"team_read_boundary"_s, u"v1"_s},
                              {kProfile, profile},
                              {kVisibility, visibility},
                              {kTeam, team},
                              {kMembers, members},
                              {kRevision, revision}};
    filters.insert(kFingerprint, *fingerprintOf(filters, kAccessKeys));
    return filters;
}

} // namespace

TempiCacheFilters tempiAccessCacheFilters(const TempiAccessScope& scope, const QStringList& visibleMemberUids) {
    const AccessValues values{
        normalizedOr(scope.accessProfile, u"default"_s),
        normalizedOr(scope.visibilityScope, scope.requiresSelfScope() ? u"self"_s : u"workspace"_s),
        normalizedOr(scope.teamId, kNone), visibleMembersText(visibleMemberUids),
        QString::number(TempiScopedAccessCacheRevision::currentFor(scope.workspaceId))};
    // Without members the filters are short, and the shell asks for them between two asks with members. With them,
    // the fingerprint holds the members' text again: the last such filters are made anew only when a value changes,
    // and handed back in the same storage, so that the keys made of them compare at once.
    if (visibleMemberUids.isEmpty()) return accessFiltersOf(values);
    thread_local Memo<AccessValues, TempiCacheFilters> last;
    return last.get(values, [&] { return accessFiltersOf(values); });
}

bool tempiHasCompleteAccessFilters(const TempiCacheFilters& filters) {
    const auto fingerprint = filters.constFind(kFingerprint);
    return fingerprint != filters.cend() && isFingerprintOf(*fingerprint, filters, kAccessKeys);
}

TempiScopedCacheKey tempiPerformanceCacheScope(const TempiScopedCacheKey& base, std::optional<QDate> month,
                                               const OptionalText& timezone) {
    TempiScopedCacheKey key = base.forPage(TempiPageId::performance, {{kMembers, base.filters.value(kMembers, kNone)}});
    const bool ownFingerprint = !key.filters.contains(kFingerprint) || tempiHasCompleteAccessFilters(key.filters);
    key.filters.remove(kMembers);
    if (const auto access = fingerprintOf(key.filters, {kProfile, kVisibility, kTeam, kRevision});
        access && ownFingerprint)
        key.filters.insert(kFingerprint, barred({u"performance-access-v1"_s, *access}));

    key.range = DateRange::monthOf(month.value_or(base.range.start));
    key.presetName = u"performance-month"_s;
    key.timezone = timezone.value_or(base.timezone);
    key.toleranceFingerprint = u"monthly-performance-server"_s;
    return key;
}

namespace {

/// Who looks at whose history, in which zone, whatever the period.
QString historyBaseOf(const TempiScopedCacheKey& key) {
    return barred({key.actorUid, key.workspaceId, key.subjectScope, key.timezone, key.actorScope, key.supportMode});
}

TempiOverviewHistoryScope writtenHistoryScope(const TempiScopedCacheKey& key) {
    // The revision only counts within one run, so what is kept longer must not depend on it.
    TempiCacheFilters lasting = key.filters;
    if (tempiHasCompleteAccessFilters(lasting)) {
        lasting.remove(kRevision);
        lasting.insert(kFingerprint, *fingerprintOf(lasting, {kProfile, kVisibility, kTeam, kMembers}));
    }
    const QString data = barred({historyBaseOf(key), canonical(lasting), key.toleranceFingerprint});
    return {.historyDataKey = barred({u"overview-history-data"_s, data, QString::number(key.queryVersion)}),
            .historyStateKey = tempiOverviewHistoryStateKey(key),
            .persistentHistoryKey = barred({u"overview-persistent-history-data-v2"_s, data, u"1"_s})};
}

} // namespace

TempiOverviewHistoryScope tempiOverviewHistoryScope(const TempiScopedCacheKey& key) {
    // The overview asks at each build, and each of the three holds the members' text: written anew only when the key
    // changes.
    thread_local Memo<TempiScopedCacheKey, TempiOverviewHistoryScope> last;
    return last.get(key, [&] { return writtenHistoryScope(key); });
}

QString tempiOverviewHistoryStateKey(const TempiScopedCacheKey& key) {
    return barred({u"overview-history-state"_s, historyBaseOf(key), key.canonicalFilters()});
}

} // namespace tempi
