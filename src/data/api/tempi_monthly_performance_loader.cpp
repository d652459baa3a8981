/*
 * Builds the graded month of the members whose pay the viewer may see. The profiles and the policy
 * come first, then the cache is warmed: its pages are read, and unless every member is fresh, the
 * others are asked for one by one. Fully fresh pages are handed on; otherwise they are read again
 * after the warming, and the rows are checked against the scope and the policy. Partial tables go
 * to onProgress on the way. If members stay unresolved, the last table is published before the
 * load fails.
 */
#include "data/api/tempi_monthly_performance_loader.h"

#include "data/api/tempi_agent_profiles_api.h"
#include "domain/pay/tempi_pay_visibility.h"

namespace tempi {
namespace {

using TempiMonthlyPerformanceApi::PageQuery;

PageQuery pageQuery(const TempiMonthlyScopeQuery& query, QStringList ids, int offset) {
    return {.workspaceId = query.workspaceId,
            .month = query.month,
            .timezone = query.timezone,
            .agentProfileIds = std::move(ids),
            .offset = offset};
}

/// What warming has found so far.
struct WarmState {
    QHash<QString, TempiPerformanceRow> fresh;
    QHash<QString, TempiPerformanceRow> stale;
    // May overlap with `stale`, whose old row is then shown while the member counts as unresolved,
    // but not with `fresh`.
    QSet<QString> unresolved;

    /// A fresh row before a stale one of the same member. The month is published at each member's answer while it
    /// warms, so its rows are read where they lie rather than gathered into a table of their own first.
    void publish(const TempiMonthlyScopeQuery& query) const {
        // Nothing is known yet, so the view is not handed an empty table.
        if (fresh.isEmpty() && stale.isEmpty() && unresolved.isEmpty()) return;
        // In the order asked, so that rows do not move while the month fills in.
        QList<TempiPerformanceRow> rows;
        rows.reserve(fresh.size() + stale.size());
        for (const QString& id : query.agentProfileIds) {
            if (const auto found = fresh.constFind(id); found != fresh.cend())
                rows.append(*found);
            else if (const auto old = stale.constFind(id); old != stale.cend())
                rows.append(*old);
        }
        if (query.onProgress) query.onProgress(rows, unresolved);
    }
};

// 42501 is PostgreSQL's code for insufficient privilege. That and a malformed answer end the
// warming; other failures, such as a timeout, leave just the one member unresolved.
bool isFatal(const Failure& failure) {
    return failure.backendCode() == u"42501" || failure.is<FormatError>();
}

// Takes its arguments by value, since a coroutine outlives the call that started it. Members are
// asked for in turn, and the table is published after each one.
Future<> warmOneByOne(std::shared_ptr<TempiApi> api, TempiMonthlyScopeQuery query, std::shared_ptr<WarmState> state) {
    for (const QString& id : query.agentProfileIds) {
        if (state->fresh.contains(id)) continue;
        const auto read = co_await settle(
            TempiMonthlyPerformanceApi::fetchCachedMonthlyPerformancePage(api, pageQuery(query, {id}, 0)));
        if (!read.ok()) {
            if (isFatal(read.failure())) read.failure().rethrow();
            state->unresolved.insert(id);
            state->publish(query);
            continue;
        }
        const TempiCachedPerformancePage page = read.value();
        const auto& rows = page.result.rows;
        // No row for the member is a valid answer: there is nothing to show yet, so the member is
        // unresolved and the next one is tried.
        if (page.totalRows == 0 && rows.isEmpty()) {
            state->unresolved.insert(id);
            state->publish(query);
            continue;
        }
        // A single id was asked for, so anything but its one row answers another question.
        if (page.totalRows != 1 || rows.size() != 1 || rows.first().agentProfileId != id)
            throw FormatError(u"Invalid individual monthly calculation."_s);
        if (tempiMonthlyRowIsReusable(query.policy, rows.first())) {
            // The three collections change together before publishing, so that a renewed member is
            // neither shown with the old row nor still marked as awaited.
            state->fresh.insert(id, rows.first());
            state->stale.remove(id);
            state->unresolved.remove(id);
        } else {
            // The row just read is not kept; a stale one found on the pages stays in place and
            // goes on being shown.
            state->unresolved.insert(id);
        }
        state->publish(query);
    }
}

} // namespace

Future<TempiMonthlyWarmResult> tempiWarmMonthlyPerformance(std::shared_ptr<TempiApi> api,
                                                           TempiMonthlyScopeQuery query) {
    const auto state = std::make_shared<WarmState>();
    // A set, so that an id listed twice counts once when sizes are compared below.
    const QSet<QString> requested(query.agentProfileIds.cbegin(), query.agentProfileIds.cend());
    QSet<QString> seen;
    QList<TempiCachedPerformancePage> pages;
    std::optional<int> offset = 0;
    std::optional<int> total;
    while (offset) {
        const TempiCachedPerformancePage page = co_await TempiMonthlyPerformanceApi::fetchCachedMonthlyPerformancePage(
            api, pageQuery(query, query.agentProfileIds, *offset));
        // The total must not move between pages. A page that names a next offset must also have
        // rows: the next offset is the current one plus their number, so an empty page at 100
        // would lead to 100 again without end.
        if ((total && page.totalRows != *total) || (page.nextOffset && page.result.rows.isEmpty()))
            throw FormatError(u"Monthly cache changed during pagination."_s);
        total = page.totalRows;
        for (const TempiPerformanceRow& row : page.result.rows) {
            // A member met twice means that the entries shifted between two page reads.
            if (!requested.contains(row.agentProfileId) || seen.contains(row.agentProfileId))
                throw FormatError(u"Unexpected monthly cache identity."_s);
            seen.insert(row.agentProfileId);
            // A row that is neither reusable nor stale with a known calculation is only counted as
            // seen; the pass over single members asks for it again.
            if (tempiMonthlyRowIsReusable(query.policy, row))
                state->fresh.insert(row.agentProfileId, row);
            else if (row.cacheState == u"stale" && row.hasKnownCalculation())
                state->stale.insert(row.agentProfileId, row);
        }
        pages.append(page);
        state->publish(query);
        offset = page.nextOffset;
    }
    // A total of 120 needs 120 different members, as from pages of 100 and 20; one fewer fails.
    if (seen.size() != total.value_or(0)) throw FormatError(u"Incomplete monthly cache pagination."_s);

    // The pages are handed on only when each requested member is fresh. After the pass over single
    // members they are out of date, so the result has none and the caller reads them again.
    if (state->fresh.size() == requested.size() && total == requested.size()) co_return {pages, {}};
    co_await warmOneByOne(api, query, state);
    co_return {{}, state->unresolved};
}

namespace {

/// What the reading of the pages has gathered.
struct ScopeReading {
    QSet<QString> requested;
    QSet<QString> seen;
    QSet<QString> unresolved;
    // Dates of fresh rows only; a stale row may well date from an earlier day.
    QSet<QString> asOfDates;
    QList<TempiPerformanceRow> rows;
    // Starts as true and is lowered by the first page that denies editing; no later page can raise
    // it.
    bool canEdit = true;
    std::optional<int> total;

    void take(const TempiMonthlyScopeQuery& query, const TempiCachedPerformancePage& page) {
        if ((total && page.totalRows != *total) || (page.nextOffset && page.result.rows.isEmpty()))
            throw FormatError(u"Incomplete cached Performance page."_s);
        total = page.totalRows;
        canEdit = canEdit && page.result.canEdit;
        for (const TempiPerformanceRow& row : page.result.rows) take(query, row);
        // Checked after each page but over all pages so far, so a load that straddles a change of
        // date fails instead of mixing figures of two days.
        if (asOfDates.size() > 1) throw FormatError(u"Monthly Performance date changed during load."_s);
    }

    void take(const TempiMonthlyScopeQuery& query, const TempiPerformanceRow& row) {
        const QString& id = row.agentProfileId;
        if (!requested.contains(id) || seen.contains(id))
            throw FormatError(u"Monthly Performance scope or policy changed."_s);
        seen.insert(id);
        const bool known = row.hasKnownCalculation();
        // The policy was fetched before the rows. A calculation made under another one would put
        // two policies in the same table. Rows without a calculation have nothing to compare.
        if (known && !tempiMonthlyPolicyMatches(query.policy, row))
            throw FormatError(u"Monthly Performance scope or policy changed."_s);
        if (known && row.cacheState == u"fresh") {
            rows.append(row);
            const auto& month = row.monthlyPerformance;
            if (month && month->progress) asOfDates.insert(month->progress->asOfDate.toString(Qt::ISODate));
            // Warming may have given up on this member; a fresh row now settles it.
            unresolved.remove(id);
        } else if (known && row.cacheState == u"stale") {
            rows.append(row);
            // The old figures are shown, yet the member still counts as unresolved, which keeps
            // the scope incomplete.
            unresolved.insert(id);
        } else {
            unresolved.insert(id);
        }
    }
};

} // namespace

Future<TempiMonthlyCachedScope> tempiLoadMonthlyCachedScope(std::shared_ptr<TempiApi> api,
                                                            TempiMonthlyScopeQuery query) {
    const TempiMonthlyWarmResult warmed = co_await tempiWarmMonthlyPerformance(api, query);
    ScopeReading reading{.requested = {query.agentProfileIds.cbegin(), query.agentProfileIds.cend()},
                         .unresolved = warmed.unresolvedIds};
    std::optional<int> offset = 0;
    qsizetype next = 0;
    while (offset) {
        TempiCachedPerformancePage page;
        // Pages from the warming are replayed through the same checks as newly read ones. Their
        // own next offsets drive the loop, and `next` walks the list alongside.
        if (!warmed.pages.isEmpty()) {
            if (next >= warmed.pages.size()) throw FormatError(u"Missing monthly cache page."_s);
            page = warmed.pages[next++];
        } else {
            page = co_await TempiMonthlyPerformanceApi::fetchCachedMonthlyPerformancePage(
                api, pageQuery(query, query.agentProfileIds, *offset));
        }
        reading.take(query, page);
        offset = page.nextOffset;
    }
    // Two conditions: as many members seen as the backend counted, and each requested one either
    // seen or unresolved. With three asked for and two rows, the load goes on only if warming left
    // the third unresolved.
    bool accounted = reading.seen.size() == reading.total.value_or(0);
    for (const QString& id : std::as_const(reading.requested))
        if (!reading.seen.contains(id) && !reading.unresolved.contains(id)) accounted = false;
    if (!accounted) throw FormatError(u"Performance cache is not ready for this scope."_s);
    // One unresolved member is enough to make the scope incomplete, whatever the pages say about
    // editing.
    co_return {reading.rows, reading.unresolved, reading.canEdit && reading.unresolved.isEmpty()};
}

namespace {

TempiMonthlyPerformanceBundle bundleForRows(bool canEdit, QDate month, QSet<QString> ownerIds, TempiSalaryPolicy policy,
                                            QList<TempiPerformanceRow> rows, QHash<QString, QString> uids,
                                            QString workspaceId) {
    return {.rows = {.workspaceId = std::move(workspaceId),
                     .start = startOfMonth(month),
                     .end = endOfMonth(month),
                     .canEdit = canEdit,
                     .rows = std::move(rows)},
            .policy = std::move(policy),
            .userUidByAgentProfileId = std::move(uids),
            .ownerAgentProfileIds = std::move(ownerIds)};
}

/// The profiles shown: active ones that the viewer may see and whose pay they may see, an owner's own profile to that
/// owner alone.
QStringList selectedAgentIds(const TempiAgentProfilesResult& profiles, const TempiMonthlyLoadRequest& request,
                             const QSet<QString>& ownerIds, const OptionalText& viewerUid) {
    // An empty or blank selection means everyone. Only the selection ignores case; the other
    // comparisons of ids are exact.
    const QString selected = request.selectedUserUid.value_or(QString()).trimmed().toLower();
    QStringList ids;
    for (const TempiAgentProfile& profile : profiles.agents) {
        // A profile without an account gets an empty id, which matches no selected member.
        const QString uid = profile.userUid.value_or(QString());
        if (!profile.isActive || profile.isArchived) continue;
        if (!TempiPayViewer{viewerUid, request.seesEveryonesPay}.maySeePayOf(profile.userUid)) continue;
        if (request.allowedUserUids && !request.allowedUserUids->contains(uid)) continue;
        // Without a signed-in viewer, no owner's profile passes.
        if (ownerIds.contains(profile.agentProfileId) && (!viewerUid || uid != *viewerUid)) continue;
        if (!selected.isEmpty() && uid.toLower() != selected) continue;
        // Comes after the filters, so a missing id fails the load only for a profile that would be
        // shown.
        if (profile.agentProfileId.isEmpty()) throw FormatError(u"Missing agent identity."_s);
        if (!ids.contains(profile.agentProfileId)) ids.append(profile.agentProfileId);
    }
    return ids;
}

} // namespace

Future<TempiMonthlyPerformanceBundle> tempiLoadMonthlyPerformance(std::shared_ptr<TempiApi> api,
                                                                  TempiMonthlyLoadRequest request) {
    const auto profiles = co_await TempiAgentProfilesApi::fetchAgentProfiles(api, {.workspaceId = request.workspaceId});
    // The answer names the workspace used from here on. A request without one accepts it; a
    // request that names one must get the same.
    if (!profiles || profiles->workspaceId.isEmpty() ||
        (request.workspaceId && *request.workspaceId != profiles->workspaceId))
        throw FormatError(u"Missing Performance member scope."_s);
    const QString workspaceId = profiles->workspaceId;
    const QSet<QString> ownerIds = tempiPerformanceOwnerAgentProfileIds(*profiles);
    const QStringList selected = selectedAgentIds(*profiles, request, ownerIds, api->client->userId());

    const TempiSalaryPolicy policy =
        co_await TempiMonthlyPerformanceRepository::fetchMonthlyPerformancePolicy(api, workspaceId);
    const auto uids = tempiPerformanceUserUidByAgentProfileId(*profiles);
    // Nobody to show is not an error: the policy comes back with an empty table, the cache is not
    // read and onProgress is not called.
    if (selected.isEmpty())
        co_return bundleForRows(policy.canEdit, request.month, ownerIds, policy, {}, uids, workspaceId);

    QHash<QString, QString> labels;
    for (const TempiAgentProfile& profile : profiles->agents)
        labels.insert(profile.agentProfileId, profile.displayLabel);
    const auto reasons = tempiMonthlyUnavailableReasons(profiles->agents);
    // Captures copies, as it is called from other coroutines while the cache is read.
    const auto publish = [=](const QList<TempiPerformanceRow>& rows, const QSet<QString>& unresolved) {
        // Fresh rows of two dates are not shown side by side. Such a partial table is skipped, and
        // the next call may publish again.
        if (tempiMonthlyFreshAsOfDates(rows).size() > 1 || !request.onProgress) return;
        // A partial table is not editable, whatever the policy allows.
        request.onProgress(bundleForRows(false, request.month, ownerIds, policy,
                                         tempiMonthlyRepairProgressRows(selected, labels, rows, reasons, unresolved),
                                         uids, workspaceId));
    };
    const TempiMonthlyCachedScope scope = co_await tempiLoadMonthlyCachedScope(api, {.agentProfileIds = selected,
                                                                                     .month = request.month,
                                                                                     .timezone = request.timezone,
                                                                                     .workspaceId = workspaceId,
                                                                                     .policy = policy,
                                                                                     .onProgress = publish});
    const auto rows = tempiMonthlyRepairProgressRows(selected, labels, scope.rows, reasons, scope.unresolvedIds);
    // Editing needs both the complete scope and the policy's own permission.
    const auto bundle =
        bundleForRows(scope.complete && policy.canEdit, request.month, ownerIds, policy, rows, uids, workspaceId);
    // Published before the throw: with 9 of 10 members fresh the view still receives the table,
    // although the returned future fails.
    if (request.onProgress) request.onProgress(bundle);
    if (!scope.unresolvedIds.isEmpty()) throw TempiMonthlyUnavailableException();
    co_return bundle;
}

} // namespace tempi
