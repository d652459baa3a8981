// Names exactly whose view, of what, a piece of cached data belongs to.
#pragma once

#include <QMap>

#include "access/tempi_access_scope.h"
#include "core/date_time.h"
#include "viewmodel/page_cache/tempi_page_id.h"

namespace tempi {

using TempiCacheFilters = QMap<QString, QString>;

struct TempiScopedCacheKey {
    TempiPageId pageId = TempiPageId::overview;
    QString actorUid;
    QString workspaceId;
    /// "team", "group:" and a team's id, or "member:" and a user's.
    QString subjectScope;
    DateRange range;
    QString presetName;
    QString timezone;
    QString actorScope;
    QString supportMode;
    QString toleranceFingerprint;
    TempiCacheFilters filters;
    int queryVersion = 1;

    /// The page's own filters go on top of this key's.
    TempiScopedCacheKey forPage(TempiPageId page, const TempiCacheFilters& pageFilters = {},
                                std::optional<int> version = {}) const;

    QString canonicalFilters() const;

    // Ever narrower: who looks at which workspace; at whom and when; under which tolerance; with which filters.
    QString workspaceIdentity() const;
    QString warmContextIdentity() const;
    QString baseContextIdentity() const;
    QString contextIdentity() const;

    /// As the context, but for the tolerance, whose arrival must not discard a page's state.
    QString warmStateIdentity() const;

    /// Whether the warm state identities of both are the same, compared part by part rather than written out.
    bool hasWarmStateOf(const TempiScopedCacheKey& other) const;

    /// Names a view's state within one run of the program.
    QString stateScopeHash() const;

    bool operator==(const TempiScopedCacheKey&) const = default;
};

size_t qHash(const TempiScopedCacheKey& key, size_t seed = 0);

/// What of the actor's access decides which data they are given.
TempiCacheFilters tempiAccessCacheFilters(const TempiAccessScope& scope, const QStringList& visibleMemberUids);

/// Whether the filters hold every access value, and the fingerprint made of exactly those.
bool tempiHasCompleteAccessFilters(const TempiCacheFilters& filters);

/// Performance is cached by month, whatever the member list and the tolerance.
TempiScopedCacheKey tempiPerformanceCacheScope(const TempiScopedCacheKey& base, std::optional<QDate> month = {},
                                               const OptionalText& timezone = {});

/// The period takes no part in these, so that history survives a change of period.
struct TempiOverviewHistoryScope {
    QString historyDataKey;
    QString historyStateKey;
    QString persistentHistoryKey;
};

TempiOverviewHistoryScope tempiOverviewHistoryScope(const TempiScopedCacheKey& key);

/// Its `historyStateKey` alone, for a key that differs from the overview's own.
QString tempiOverviewHistoryStateKey(const TempiScopedCacheKey& key);

} // namespace tempi
