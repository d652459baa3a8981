/*
 * Names the cached monthly panel by its scope and loads it. tempiMonthlyPanelCacheKey adds to the
 * scope key what changes a result over time; tempiLoadMonthlyPanel takes a key from its caller,
 * refreshes through the controller and hands bundles over by callback. A load that has been
 * overtaken, by its owner or by a new revision of the key, delivers no bundle. The last function
 * narrows loaded rows to the selected user's agents.
 */
#include "viewmodel/tempi_monthly_panel_load.h"

#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

OptionalText normalizedText(const OptionalText& text) {
    const QString normal = text.value_or(QString()).trimmed().toLower();
    return normal.isEmpty() ? OptionalText() : OptionalText(normal);
}

} // namespace

QString tempiPerformanceCalendarRevision(Instant instant, QDate month, const QString& timezone) {
    const QDate today = tempiTodayForTimezone(timezone, instant);
    // For March 2025 this gives the date itself on 14 March and closed from 1 April, so a key
    // built with it changes daily only while the month runs.
    if (today < startOfMonth(month)) return u"future"_s;
    if (today > endOfMonth(month)) return u"closed"_s;
    return today.toString(Qt::ISODate);
}

TempiScopedCacheKey tempiMonthlyPanelScopeKey(const TempiMonthlyPanelScope& scope) {
    const QDate first = startOfMonth(scope.month);
    // No restriction is written as a star, which keeps it apart from an empty set of members.
    QString members = u"*"_s;
    if (scope.teamUserUids) {
        QStringList uids(scope.teamUserUids->cbegin(), scope.teamUserUids->cend());
        // Sorted, so that the same members give the same key in whatever order they come.
        uids.sort();
        members = uids.join(u',');
    }
    return tempiPerformanceCacheScope(scope.baseKey, first, scope.timezone)
        .forPage(TempiPageId::performance, {{u"month"_s, first.startOfDay().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s)},
                                            {u"selected_user"_s, normalizedText(scope.userFilter).value_or(QString())},
                                            {u"result_workspace"_s, scope.resultWorkspaceId.value_or(QString())},
                                            {u"effective_members"_s, members}});
}

TempiScopedCacheKey tempiMonthlyPanelCacheKey(const TempiMonthlyPanelScope& scope, Instant instant) {
    return tempiMonthlyPanelScopeKey(scope).forPage(
        TempiPageId::performance,
        {{u"calculation"_s, u"monthly-r33a-fraudnet-v1"_s},
         {u"progress_as_of"_s, tempiPerformanceCalendarRevision(instant, scope.month, scope.timezone)}});
}

bool tempiIsPerformanceAccessFailure(const Failure& failure) {
    return isOneOf(failure.backendCode(), {u"42501", u"PGRST301", u"PGRST302", u"401", u"403"});
}

Future<> tempiLoadMonthlyPanel(TempiMonthlyPanelLoad load) {
    // Taken before the load starts, so that a change of revision during it makes the outcome
    // stale.
    const int revision = load.cache->captureRevision(load.key);
    const auto stillCurrent = [load, revision] {
        return load.isCurrent() && load.cache->isRevisionCurrent(load.key, revision);
    };
    TempiMonthlyLoadRequest request{.month = load.scope.month,
                                    .selectedUserUid = load.scope.userFilter,
                                    .timezone = load.scope.timezone,
                                    .workspaceId = load.scope.resultWorkspaceId,
                                    .allowedUserUids = load.scope.teamUserUids,
                                    .seesEveryonesPay = load.scope.seesEveryonesPay,
                                    .onProgress = [load, stillCurrent](TempiMonthlyPerformanceBundle bundle) {
                                        if (!stillCurrent()) return;
                                        load.setBundle(std::move(bundle));
                                        load.onChanged();
                                    }};
    const Task<TempiMonthlyPerformanceBundle> loader = [api = load.api, request] {
        return tempiLoadMonthlyPerformance(api, request);
    };
    const auto refresh = load.controller->refresh(loader, load.force);
    // Tells the view before the wait that a load has begun.
    if (load.isCurrent()) load.onChanged();
    const TempiPanelCacheLoad<TempiMonthlyPerformanceBundle> outcome = co_await refresh;
    if (!stillCurrent()) co_return;
    // An unavailable month loses its cache entry, but what is shown stays. Refused access clears
    // both, and any other failure leaves both as they are.
    if (outcome.status == TempiPanelCacheLoadStatus::accepted && outcome.data) {
        load.setBundle(outcome.data);
    } else if (outcome.error && outcome.error->is<TempiMonthlyUnavailableException>()) {
        load.cache->invalidateKey(load.key);
    } else if (outcome.error && tempiIsPerformanceAccessFailure(*outcome.error)) {
        load.cache->invalidateKey(load.key);
        load.setBundle(std::nullopt);
    }
    load.onChanged();
}

TempiPerformanceMemberData
tempiFilterPerformanceForSelectedUser(const std::optional<TempiDateRangeResult<TempiPerformanceRow>>& rows,
                                      const OptionalText& userFilter, const QHash<QString, QString>& uidByAgentId) {
    // A blank filter counts as none, and the rows then pass unchanged.
    const OptionalText filter = normalizedText(userFilter);
    if (!filter || !rows) return {rows};
    // The map leads from agent to user, so it is searched by value, and one user may have several
    // agents.
    QSet<QString> agentIds;
    for (auto entry = uidByAgentId.cbegin(); entry != uidByAgentId.cend(); ++entry)
        if (normalizedText(entry.value()) == filter)
            if (const auto key = normalizedText(entry.key())) agentIds.insert(*key);
    auto narrowed = *rows;
    narrowed.rows.removeIf([&](const TempiPerformanceRow& row) {
        // A row without an agent id is looked up as an empty text, which is never in the set
        // because blank keys were skipped.
        return !agentIds.contains(normalizedText(row.agentProfileId).value_or(QString()));
    });
    return {narrowed};
}

} // namespace tempi
