/*
 * Loads a schedule matrix through the page cache, and settles which users and which edits the page
 * then allows. A load runs from begin, which hands out a numbered request with the cached matrix,
 * to fetch, which reads the matrix again. The answer reaches the cache only if the generation and
 * the key still match that request. The team filter carries its choice over from one catalogue to
 * the next, and the closing functions work out the edit right and a read-only copy of a shared
 * matrix.
 */
#include "viewmodel/tempi_planning_load.h"

#include "backend/write_outcome.h"
#include "data/api/tempi_team_schedule_api.h"
#include "domain/workspace/tempi_workspace.h"
#include "viewmodel/tempi_schedule_filters.h"

namespace tempi {
namespace {

TempiPlanningLoadOutcome failedWith(QString message) {
    return {.message = std::move(message)};
}

const TempiPlanningLoadOutcome kStale{.stale = true};

} // namespace

// Two weeks without a chosen team add planning_weeks=2 and planning_role=all to the base key, so
// that each week mode and team has its own cache entry.
TempiScopedCacheKey tempiPlanningCacheKey(const TempiScopedCacheKey& base, const OptionalText& teamId, bool twoWeeks) {
    return base.forPage(
        TempiPageId::planning,
        {{u"planning_weeks"_s, twoWeeks ? u"2"_s : u"1"_s}, {u"planning_role"_s, teamId.value_or(u"all"_s)}},
        base.queryVersion);
}

TempiPlanningLoadRequest TempiPlanningCacheController::begin(std::shared_ptr<TempiPageDataCache> cache,
                                                             const OptionalText& teamId,
                                                             const TempiScopedCacheKey& base, bool twoWeeks) {
    const TempiScopedCacheKey key = tempiPlanningCacheKey(base, teamId, twoWeeks);
    // Compared before key_ is overwritten. The first load, and one after cancel(), count as
    // changed because key_ is then empty.
    const bool keyChanged = key_ != key;
    cache_ = std::move(cache);
    key_ = key;
    TempiSchedule cached;
    if (cache_) {
        // An entry may exist without a value, in which case cached stays null and the page has
        // nothing to show yet.
        if (const auto entry = cache_->read<TempiSchedule>(key); entry && entry->value) cached = *entry->value;
        cache_->beginRefresh(key);
    }
    // The new number makes earlier requests stale even for the same key: after two calls from 0
    // the requests hold 1 and 2, and only the second passes isCurrent.
    return {.generation = ++generation_, .key = key, .cached = cached, .keyChanged = keyChanged};
}

Future<TempiPlanningLoadOutcome> TempiPlanningCacheController::fetch(Fetch fetch) {
    // Holds the controller until the coroutine ends, since its members are used again after the
    // wait.
    const auto keep = self<TempiPlanningCacheController>();
    const auto read = co_await settle(TempiTeamScheduleRepository::fetchTeamScheduleMatrix(
        fetch.service->api(),
        {.workspaceId = fetch.workspaceId, .date = fetch.anchor, .showTwoWeeks = fetch.twoWeeks}));
    if (!read.ok()) {
        // Tested before the message is built, so that a failure of an overtaken load is returned
        // as stale and not as an error to show.
        if (!isCurrent(fetch.request)) co_return kStale;
        this->fail(fetch.request, read.failure());
        TempiPlanningLoadOutcome failed = failedWith(u"Actualisation du planning impossible."_s);
        failed.transient = !isRefusal(read.failure());
        co_return failed;
    }
    if (!isCurrent(fetch.request)) co_return kStale;

    const std::optional<TempiTeamScheduleMatrix> answer = read.value();
    const QString wanted = trimmed(fetch.workspaceId);
    // Both ids are trimmed, so " w1 " matches "w1". A blank requested id skips the comparison.
    if (answer && !wanted.isEmpty() && trimmed(answer->workspace.id) != wanted) {
        this->fail(fetch.request, StateError(u"planning_workspace_mismatch"_s));
        co_return failedWith(u"Planning indisponible pour cet espace."_s);
    }
    if (!answer) {
        this->fail(fetch.request, StateError(u"planning_refresh_failed"_s));
        co_return failedWith(u"Planning indisponible pour le moment."_s);
    }
    // The employee filter runs before the matrix is stored, so the cache and the caller share the
    // same filtered object.
    const TempiSchedule matrix = std::make_shared<const TempiTeamScheduleMatrix>(tempiPlanningEmployeesOnly(*answer));
    complete(fetch.request, matrix);
    co_return TempiPlanningLoadOutcome{.matrix = matrix};
}

void TempiPlanningCacheController::complete(const TempiPlanningLoadRequest& request, const TempiSchedule& matrix) {
    if (isCurrent(request) && cache_) cache_->write(request.key, matrix);
}

void TempiPlanningCacheController::fail(const TempiPlanningLoadRequest& request, const Failure& error) {
    if (isCurrent(request) && cache_) cache_->fail(request.key, error);
}

// The generation catches a newer load of the same key. cancel() also empties key_, and an empty
// key equals no request's key.
bool TempiPlanningCacheController::isCurrent(const TempiPlanningLoadRequest& request) const {
    return request.generation == generation_ && key_ == request.key;
}

void TempiPlanningCacheController::cancel() {
    ++generation_;
    key_.reset();
}

// Goes by the key alone, whatever the generation, and does nothing between cancel() and the next
// begin().
void TempiPlanningCacheController::writeCurrent(const TempiSchedule& matrix) {
    if (key_ && cache_) cache_->write(*key_, matrix);
}

void TempiPanelTeamFilter::accept(const TempiPlanningTeams& catalogue) {
    loaded_ = !catalogue.error;
    // Read before kept_ and teams_ change. After a second failure in a row the label therefore
    // still comes from the option kept at the first one.
    const QList<TempiRoleFilter> before = options();
    kept_.reset();
    if (catalogue.error && chosen_) {
        for (const TempiRoleFilter& option : before)
            if (option.teamId == chosen_) {
                kept_ = option;
                break;
            }
    }
    teams_ = catalogue.groups;
}

QList<TempiRoleFilter> TempiPanelTeamFilter::options() const {
    QList<TempiRoleFilter> options = tempiPlanningTeamFilters(teams_);
    const bool offered =
        std::ranges::any_of(options, [&](const TempiRoleFilter& option) { return option.teamId == chosen_; });
    // After a catalogue that loaded well kept_ is empty, so a chosen team that has gone gets the
    // generic label.
    if (chosen_ && !offered)
        options.append(kept_.value_or(TempiRoleFilter{.label = u"Équipe indisponible"_s, .teamId = chosen_}));
    return options;
}

// The empty set matters here: an empty optional would mean everybody.
std::optional<QSet<QString>> TempiPanelTeamFilter::restrict(const std::optional<QSet<QString>>& users) const {
    return loaded_ ? tempiPlanningTeamUsers(teams_, chosen_, users) : QSet<QString>();
}

// Choosing the same team again must not lose the label kept for it.
void TempiPanelTeamFilter::choose(const OptionalText& teamId) {
    if (teamId != chosen_) kept_.reset();
    chosen_ = teamId;
}

bool tempiScheduleCanEdit(const TempiScheduleEditRight& right, const TempiSchedule& displayed) {
    return right.editable && displayed &&
           tempiWorkspaceActionAllowed({.canManage = right.canManage,
                                        .loadedWorkspaceId = displayed->workspace.id,
                                        .backendCanEdit = displayed->canEdit,
                                        .selectedWorkspaceId = right.workspaceId});
}

// The matrix is shared and const, so the flag is changed on a copy. When there is nothing to take
// away the same pointer comes back, without a copy.
TempiSchedule tempiScheduleAccessMatrix(const TempiSchedule& matrix, bool canEdit) {
    if (!matrix || canEdit || !matrix->canEdit) return matrix;
    TempiTeamScheduleMatrix readOnly = *matrix;
    readOnly.canEdit = false;
    return std::make_shared<const TempiTeamScheduleMatrix>(std::move(readOnly));
}

} // namespace tempi
