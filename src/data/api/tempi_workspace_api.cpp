#include "data/api/tempi_workspace_api.h"

#include "core/log.h"
#include "core/process_wide.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_workspace_directory_cache.h"

namespace tempi::TempiWorkspaceApi {
namespace {

using Workspaces = QList<TempiWorkspaceOption>;

std::optional<TempiWorkspaceDirectoryScope> actorOf(const TempiApi& api) {
    const auto user = api.client->auth().currentUser();
    if (!user || isBlank(user->id)) return std::nullopt;
    const OptionalText role = firstCleaned({user->appMetadata["role"].optText(), user->userMetadata["role"].optText(),
                                            user->userMetadata["member_role"].optText()});
    return TempiWorkspaceDirectoryScope{.userId = user->id, .accessMode = role ? role->toLower() : u"authenticated"_s};
}

Workspaces viewableOf(const Json& answer) {
    if (!answer.isArray()) throw StateError(u"tempi_workspace_directory_invalid"_s);
    Workspaces options = answer.rows(TempiWorkspaceOption::fromMap);
    options.removeIf(
        [](const TempiWorkspaceOption& option) { return option.workspaceId.isEmpty() || !option.canView; });
    return options;
}

Future<Workspaces> loadFor(std::shared_ptr<TempiApi> api, TempiWorkspaceDirectoryScope actor, bool force) {
    const TempiWorkspaceDirectoryCache::Request request{
        .scope = actor, .force = force, .loader = [api] {
            return TempiRpc::read(TempiRpc::call(api, u"rpc_list_accessible_workspaces"_s), viewableOf);
        }};
    auto outcome = co_await settle(processWide<TempiWorkspaceDirectoryCache>().load(request));
    // The cache was emptied under the read, but it is still the same user who asks.
    if (!outcome.ok() && outcome.failure().is<TempiWorkspaceDirectoryInvalidated>() && actorOf(*api) == actor)
        outcome = co_await settle(processWide<TempiWorkspaceDirectoryCache>().load(request));
    co_return outcome.value();
}

void keepChoiceWithin(const Workspaces& options, TempiWorkspaceSelectionContext& selection, const QString& userId) {
    const OptionalText remembered = selection.resolve(userId);
    if (std::ranges::any_of(options, [&](const auto& option) { return option.workspaceId == remembered; })) return;
    const auto current = std::ranges::find_if(options, &TempiWorkspaceOption::isCurrent);
    if (current != options.end())
        selection.remember(userId, current->workspaceId);
    else if (options.size() == 1)
        selection.remember(userId, options.first().workspaceId);
}

} // namespace

Future<Workspaces> fetchAccessibleWorkspaces(std::shared_ptr<TempiApi> api, Query query) {
    const auto actor = actorOf(*api);
    if (!actor) throw TempiWorkspaceDirectoryInvalidated();
    try {
        const Workspaces options = co_await loadFor(api, *actor, query.force);
        if (actorOf(*api) != actor) throw TempiWorkspaceDirectoryInvalidated();
        keepChoiceWithin(options, api->workspaceSelection, actor->userId);
        co_return options;
    } catch (...) {
        // A change of user is worth a line here, which TempiRpc::log would not give it.
        debugLog(u"[TEMPI][API] fetchAccessibleWorkspaces error="_s + Failure::current().kind());
        throw;
    }
}

Future<bool> logAppOwnerWorkspaceSwitch(std::shared_ptr<TempiApi> api, QString workspaceId) {
    if (isBlank(workspaceId)) co_return false;
    api->workspaceSelection.remember(api->client->userId(), workspaceId);
    const auto answer = TempiRpc::call(api, u"rpc_log_app_owner_workspace_switch"_s,
                                       {{"p_workspace_id", workspaceId}, {"p_source", "web"}});
    co_return (co_await TempiRpc::orEmpty(u"logAppOwnerWorkspaceSwitch"_s, answer)).isTrue();
}

} // namespace tempi::TempiWorkspaceApi
