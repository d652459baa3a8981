// How the planning page loads a team's weeks: under a key of its own in the page's cache, shown at once from there,
// refreshed, and dropped when it comes too late. Also the page's team filter and who may edit what it shows.
#pragma once

#include "domain/schedule/tempi_schedule_matrix.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"
#include "viewmodel/tempi_planning_team_catalog.h"

namespace tempi {

using TempiSchedule = std::shared_ptr<const TempiTeamScheduleMatrix>;

struct TempiPlanningLoadRequest {
    int generation = 0;
    TempiScopedCacheKey key;
    // What the cache held for the key when the load began.
    TempiSchedule cached;
    bool keyChanged = false;
};

struct TempiPlanningLoadOutcome {
    TempiSchedule matrix;
    OptionalText message;
    bool stale = false;
    /// The read was not answered as it should (no answer in time, a service unavailable, a body that does not read):
    /// that says nothing of the weeks already on show, and a later read may succeed.
    bool transient = false;
};

// The page's key: the week mode and the chosen team on top of the dashboard's.
TempiScopedCacheKey tempiPlanningCacheKey(const TempiScopedCacheKey& base, const OptionalText& teamId, bool twoWeeks);

class TempiPlanningCacheController : public Shared {
public:
    TempiPlanningLoadRequest begin(std::shared_ptr<TempiPageDataCache> cache, const OptionalText& teamId,
                                   const TempiScopedCacheKey& base, bool twoWeeks);

    struct Fetch {
        QDate anchor;
        TempiPlanningLoadRequest request;
        std::shared_ptr<TempiService> service;
        bool twoWeeks = false;
        QString workspaceId;
    };
    // Never fails: a failure is an outcome with a message, an answer that came too late a stale one.
    Future<TempiPlanningLoadOutcome> fetch(Fetch fetch);

    void complete(const TempiPlanningLoadRequest& request, const TempiSchedule& matrix);
    void fail(const TempiPlanningLoadRequest& request, const Failure& error);
    bool isCurrent(const TempiPlanningLoadRequest& request) const;
    // A fetch still running then writes nothing.
    void cancel();
    void invalidatePendingFetch() { ++generation_; }
    void writeCurrent(const TempiSchedule& matrix);

    int generation() const { return generation_; }

private:
    int generation_ = 0;
    std::shared_ptr<TempiPageDataCache> cache_;
    std::optional<TempiScopedCacheKey> key_;
};

// The team filter of a page. Until a catalogue has come, and after one failed, it leaves nobody.
class TempiPanelTeamFilter {
public:
    void accept(const TempiPlanningTeams& catalogue);
    // "Tous", the teams, and the chosen one when it is not among them.
    QList<TempiRoleFilter> options() const;
    std::optional<QSet<QString>> restrict(const std::optional<QSet<QString>>& users) const;
    void choose(const OptionalText& teamId);

    const OptionalText& chosen() const { return chosen_; }
    bool loaded() const { return loaded_; }

private:
    QList<TempiGroupProfile> teams_;
    bool loaded_ = false;
    // The chosen team's option before a catalogue failed, so that it keeps its label.
    std::optional<TempiRoleFilter> kept_;
    OptionalText chosen_;
};

struct TempiScheduleEditRight {
    // The shell lets the page edit at all.
    bool editable = false;
    bool canManage = false;
    QString workspaceId;
};

// Both the shell's and the backend's right, on a matrix of the selected workspace.
bool tempiScheduleCanEdit(const TempiScheduleEditRight& right, const TempiSchedule& displayed);

// The matrix as a user without the right may see it: marked not editable. The cells keep their own flags.
TempiSchedule tempiScheduleAccessMatrix(const TempiSchedule& matrix, bool canEdit);

} // namespace tempi
