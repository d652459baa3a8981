// The workspaces that can be chosen, the members of the chosen one, and those of them who are in scope.
#include "access/tempi_access_caches.h"
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_workspace_api.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/selectors/tempi_workspace_choices.h"
#include "viewmodel/tempi_member_rules.h"

#include <algorithm>

namespace tempi {
namespace {

// A member must be both active and selectable; the others are left out of a workspace's scope and
// out of its teams.
QStringList activeUserUids(const QList<TempiMemberProfile>& members) {
    QStringList uids;
    for (const auto& member : members)
        if (tempiMemberIsActive(member) && tempiMemberIsSelectable(member)) uids.append(member.userUid);
    return cleanedList(uids);
}

} // namespace

Future<> AdminTempiroVm::vmEnsureAccessibleWorkspacesLoaded(bool force) {
    // Options already held are enough unless the call is forced, so the wait at the start of each
    // figures load is usually short.
    return force || workspaceOptions.isEmpty() ? vmRefreshAccessibleWorkspaces(force) : Future<>::ready();
}

Future<> AdminTempiroVm::vmRefreshAccessibleWorkspaces(bool force) {
    const auto options = co_await TempiWorkspaceRepository::fetchAccessibleWorkspaces(api(), {.force = force});
    // The view model may have been disposed during the read, and must then be neither written nor
    // notified.
    if (isDisposed) co_return;
    const auto previousOptions = std::exchange(workspaceOptions, options);
    const OptionalText previousId = selectedWorkspaceId;
    // A choice still present in the new options is kept; only a missing or vanished one gives way
    // to the default. The old id is copied beforehand so that the change can be detected.
    if (!selectedWorkspaceOption()) selectedWorkspaceId = tempiDefaultWorkspaceId(options);
    if (vmWorkspaceSelectionChanged(previousOptions, previousId)) notifyListeners();
}

bool AdminTempiroVm::vmWorkspaceSelectionChanged(const QList<TempiWorkspaceOption>& previousOptions,
                                                 const OptionalText& previousId) const {
    return selectedWorkspaceId != previousId || workspaceOptions != previousOptions;
}

TempiMemberDirectoryScope AdminTempiroVm::vmMemberDirectoryScope() const {
    const OptionalText workspaceId = effectiveWorkspaceId();
    // `canView` starts true only without a workspace. A workspace id with no matching option
    // therefore stays without the right to view until the options supply one.
    TempiMemberDirectoryScope scope{.authUserId = actorUid(),
                                    .workspaceId = workspaceId,
                                    .principalOwnerUid = principalOwnerUid,
                                    .selfOnly = selfOnly,
                                    .canView = !workspaceId,
                                    .accessRevision = TempiScopedAccessCacheRevision::currentFor(workspaceId)};
    if (const auto option = selectedWorkspaceOption()) {
        scope.workspaceName = option->displayName;
        scope.role = option->role;
        scope.accessMode = option->accessMode;
        scope.supportMode = option->isSupportMode();
        scope.canView = option->canView;
        scope.canManage = option->canManage;
    }
    return scope;
}

QList<TempiMemberProfile> AdminTempiroVm::memberDirectory() const {
    return memberDirectoryLoader->membersFor(vmMemberDirectoryScope());
}

bool AdminTempiroVm::isLoadingMemberDirectory() const {
    const auto scope = vmMemberDirectoryScope();
    auto& loader = *memberDirectoryLoader;
    // Also true while the control center loads and this scope has neither members nor a settled
    // read, so the list is not presented as empty too early.
    return loader.isLoadingFor(scope) ||
           (isLoadingControlCenter && loader.membersFor(scope).isEmpty() && !loader.hasSettledFor(scope));
}

bool AdminTempiroVm::hasReadMemberDirectory() const {
    const auto scope = vmMemberDirectoryScope();
    auto& loader = *memberDirectoryLoader;
    // A directory that settled empty counts as read; a failed one or one being reloaded does not.
    // `loadOnlineUsers` relies on this to tell an empty scope from an unknown one.
    return loader.hasSettledFor(scope) && !loader.hasFailedFor(scope) && !loader.isLoadingFor(scope);
}

Future<> AdminTempiroVm::vmRefreshMemberDirectory() {
    if (isDisposed) co_return;
    // The scope is passed as a function, not as a value, so the loader can ask for the present one
    // whenever it needs it.
    co_await memberDirectoryLoader->refresh(
        {.scopeOf = [this] { return vmMemberDirectoryScope(); },
         .load = [this](const TempiMemberDirectoryScope& scope) { return tempiLoadMemberDirectory(api(), scope); },
         .notify = [this] { notifyListeners(); }});
}

// No value means no cut by member, and an empty list means nobody. A member filter comes first and
// does not consult the directory; then a whole workspace gives its active members, and a team
// gives those of its members the directory allows.
Future<TempiUserFilter> AdminTempiroVm::vmResolveScopedUserUids() {
    const OptionalText team = effectiveGroupFilter();
    if (const auto member = effectiveUserFilter())
        co_return sorted(tempiWorkspaceDisplayUserUids(groups, team, member).value_or(QSet{*member}));
    if (!team) co_return effectiveWorkspaceId() ? TempiUserFilter(activeUserUids(memberDirectory())) : std::nullopt;

    QStringList candidates;
    // Without a workspace the team's members are fetched; within one they come from `groups`, so a
    // team not loaded there gives an empty list.
    if (!effectiveWorkspaceId())
        candidates = (co_await TempiActivityRepository::fetchGroupMemberUserUids(api(), team)).value_or(QStringList());
    else if (const auto group = tempiSelectedWorkspaceTeam(groups, team))
        candidates = sorted(group->userUids);

    // Read after the wait, so it is the directory of the present scope. Candidates a, b, c against
    // allowed a, c, d leave a, c.
    const QSet<QString> allowed = toSet(activeUserUids(memberDirectory()));
    QStringList members = cleanedList(candidates);
    members.removeIf([&](const QString& uid) { return !allowed.contains(uid); });
    co_return members;
}

// Goes from the surest source to the weakest: directory, selected profile, export rows, presences,
// and finally the uid itself, so the result always identifies someone.
QString AdminTempiroVm::displayNameForUser(const QString& userUid) const {
    if (const auto member = tempiFindMember(memberDirectory(), userUid)) return tempiMemberLabel(*member);
    if (selectedMemberProfile && selectedMemberProfile->userUid == userUid)
        return tempiMemberLabel(*selectedMemberProfile);
    // Rows are matched by finding the uid inside the profile link. The test for an empty uid
    // matters because every string contains the empty one, and the first row with a link would
    // give its name.
    for (const auto& row : deskTimeExportRows)
        if (!userUid.isEmpty() && row.profileUrl && row.profileUrl->contains(userUid)) return row.name;
    for (const auto& presence : onlineUsers)
        if (presence.userUid == userUid) return presence.displayName.value_or(presence.email.value_or(userUid));
    return userUid;
}

} // namespace tempi
