// The members of the selected workspace. They belong to a scope, and are dropped as soon as anything in it changes.
#pragma once

#include "core/future.h"
#include "core/generation.h"
#include "data/tempi_api.h"
#include "domain/people/tempi_agent_profile.h"
#include "domain/people/tempi_member_profile.h"
#include "domain/people/tempi_teams.h"

namespace tempi {

/// Who is looking, at which workspace, with which rights.
struct TempiMemberDirectoryScope {
    OptionalText authUserId;
    OptionalText workspaceId;
    OptionalText principalOwnerUid;
    OptionalText workspaceName;
    QString role;
    QString accessMode;
    bool selfOnly = false;
    bool supportMode = false;
    bool canView = false;
    bool canManage = false;
    int accessRevision = 0;

    bool authenticated() const { return !isBlank(authUserId); }
    bool mayRead() const { return authenticated() && canView; }
    /// Everything but the workspace's name.
    QString identity() const;

    bool canSelectWorkspaceTeam(const OptionalText& personUid) const;
    /// The teams that may still be chosen while one person is shown. Empty after a failure.
    Future<QList<TempiGroupProfile>> loadSelectableTeamsForPerson(const Task<QList<TempiGroupProfile>>& loadTeams,
                                                                  const OptionalText& personUid) const;
};

/// Members and agents as one list. Failures reach the caller.
Future<QList<TempiMemberProfile>> tempiLoadMemberDirectory(std::shared_ptr<TempiApi> api,
                                                           TempiMemberDirectoryScope scope);
/// The members that the scope may see, each merged with its agent, and the agents who are no member.
QList<TempiMemberProfile> tempiResolveMemberDirectory(const TempiMemberDirectoryScope& scope,
                                                      const QList<TempiMemberProfile>& members,
                                                      const std::optional<TempiAgentProfilesResult>& agents);

/// Asking about a scope other than the last one asked about invalidates the loader.
class TempiMemberDirectoryLoader : public Shared {
public:
    using Scope = TempiMemberDirectoryScope;
    using Members = QList<TempiMemberProfile>;

    struct Owner {
        std::function<Scope()> scopeOf;
        std::function<Future<Members>(const Scope&)> load;
        Callback<> notify;
    };

    Members membersFor(const Scope& scope) { return observe(scope).members; }
    bool isLoadingFor(const Scope& scope) { return observe(scope).pending.has_value(); }
    /// A load has ended, or was refused.
    bool hasSettledFor(const Scope& scope) { return observe(scope).settled; }
    /// The last load failed; the members held before it are still held.
    bool hasFailedFor(const Scope& scope) { return observe(scope).failed; }
    /// The members come from a load that completed, and no other has started since.
    bool hasFreshDirectoryFor(const Scope& scope) const { return state_.fresh && state_.identity == scope.identity(); }

    void storeFor(const Scope& scope, const Members& members);
    void invalidate();
    /// Starts a load, or joins the running one. Never fails.
    Future<> refresh(Owner owner);

private:
    struct State {
        OptionalText identity;
        Members members;
        std::optional<Future<>> pending;
        bool settled = false;
        bool fresh = false;
        bool failed = false;
    };

    State& observe(const Scope& scope);
    Future<> run(Owner owner, Scope scope);

    State state_;
    Generation generation_;
};

} // namespace tempi
