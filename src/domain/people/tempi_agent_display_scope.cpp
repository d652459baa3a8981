/*
 * Turns the dashboard's choice of user ids into the agent profile ids that pages list. A choice of
 * some members needs the profiles, whose read must match the selected workspace before its agents
 * are filtered.
 */
#include "domain/people/tempi_agent_display_scope.h"

namespace tempi {

QString tempiAgentDisplayScopeKey(const TempiAgentDisplaySelection& selection, const OptionalText& signedInUserId) {
    // Sorted because a set has no fixed order: {b, a} and {a, b} both give "a,b". No set gives
    // "all", an empty one nothing.
    const QString members = selection.userUids ? sorted(*selection.userUids).join(u',') : u"all"_s;
    return selection.workspaceId.value_or(QString()) + u'|' + signedInUserId.value_or(QString()) + u'|' + members;
}

bool tempiAgentDisplayNeedsProfiles(const TempiAgentDisplaySelection& selection) {
    return selection.userUids && !selection.userUids->isEmpty();
}

bool tempiAgentDisplayProfilesUsable(const TempiAgentDisplaySelection& selection,
                                     const std::optional<TempiAgentProfilesResult>& read) {
    return read && read->workspaceId == selection.workspaceId.value_or(QString());
}

std::optional<QSet<QString>> tempiAgentDisplayIds(const TempiAgentDisplaySelection& selection,
                                                  const TempiAgentProfilesResult* profiles) {
    if (!selection.userUids) return std::nullopt;
    QSet<QString> ids;
    // Without profiles a choice shows nobody; returning none here would show everyone.
    if (!profiles) return ids;
    for (const TempiAgentProfile& agent : profiles->agents)
        if (agent.workspaceId == selection.workspaceId && agent.userUid && selection.userUids->contains(*agent.userUid))
            ids.insert(agent.agentProfileId);
    return ids;
}

} // namespace tempi
