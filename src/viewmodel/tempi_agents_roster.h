// The agents page's roster: what it is read through, which answer it keeps, and whom it lists.
#pragma once

#include "domain/people/tempi_agent_profile.h"
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"

namespace tempi {

using TempiAgentProfilesCache = TempiPanelCacheController<TempiAgentProfilesResult>;

/// The page's handle on the workspace's roster in the page's cache.
std::shared_ptr<TempiAgentProfilesCache> tempiAgentProfilesCache(std::shared_ptr<TempiPageDataCache> cache,
                                                                 const TempiScopedCacheKey& key);

/// After a write: the running read is dropped and the roster is read again.
void tempiInvalidateAgentProfileReads(TempiPageDataCache& cache, const TempiScopedCacheKey& key,
                                      TempiAgentProfilesCache& controller);

struct TempiAgentProfilesRefresh {
    /// A background reload while a roster is on show. A forced one never counts as silent.
    bool silent = false;
    std::optional<TempiAgentProfilesResult> previous;
    std::optional<TempiAgentProfilesResult> fetched;
};

/// A failed read keeps what is shown; so does an empty answer to a silent reload of the same workspace.
std::optional<TempiAgentProfilesResult> tempiResolveAgentProfilesRefresh(const TempiAgentProfilesRefresh& refresh);

QList<TempiAgentProfile> tempiVisibleAgentsForWorkspace(const QList<TempiAgentProfile>& agents);

/// Only the agent of that user, when one is chosen.
QList<TempiAgentProfile> tempiFilterAgentsBySelectedUser(const QList<TempiAgentProfile>& agents,
                                                         const OptionalText& selectedUserUid);

struct TempiAgentsSelection {
    OptionalText selectedUserUid;
    /// No set: no team is chosen.
    std::optional<QSet<QString>> teamUserUids;
};
QList<TempiAgentProfile> tempiAgentsForWorkspace(const std::optional<TempiAgentProfilesResult>& result,
                                                 const TempiAgentsSelection& selection);

struct TempiInitialAgentRequest {
    QList<TempiAgentProfile> agents;
    OptionalText lastOpenedId;
    OptionalText requestedId;
    OptionalText selectedUserUid;
};

/// Opens the requested agent once, when it is listed, and answers the id last opened this way.
OptionalText tempiOpenInitialAgentProfile(const TempiInitialAgentRequest& request,
                                          const std::function<void(const TempiAgentProfile&)>& open);

} // namespace tempi
