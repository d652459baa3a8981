#include "data/tempi_remote_cache_revalidation.h"

#include "core/generation.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_local_record_store.h"

#include <map>

namespace tempi {
namespace {

constexpr Duration kRevisionReadLimit = 5s;

struct Checks {
    std::map<QString, Generation> byScope;
};

Future<JsonObject> fetchRevisions(TempiRemoteCacheCheck check) {
    const JsonObject parameters{{"p_workspace_id", check.workspaceId},
                                {"p_user_uids", check.userUids},
                                {"p_start", check.start},
                                {"p_end", check.end},
                                {"p_timezone", check.timezone}};
    const Json answer =
        co_await TempiRpc::Schema(check.client).rpc(u"rpc_daily_cache_revision_r35b"_s, parameters, kRevisionReadLimit);
    const JsonObject days = answer["days"].members();
    if (!answer["days"].isObject() || !std::ranges::all_of(days, &Json::isString, &JsonMember::value))
        throw FormatError(u"Invalid Tempi revision metadata"_s);
    co_return days;
}

QSet<QDate> changedDays(const JsonObject& known, const JsonObject& latest) {
    QSet<QDate> days;
    for (const auto& [dayText, revision] : latest)
        if (const std::optional<QDate> day = parseDate(dayText); day && revision != "" && revision != known[dayText])
            days.insert(*day);
    return days;
}

} // namespace

Future<QSet<QDate>> tempiRevalidateRemoteCache(TempiRemoteCacheCheck check) {
    if (check.end < check.start || check.actorUid.isEmpty() || check.workspaceId.isEmpty()) co_return {};
    check.userUids = sortedDistinct(check.userUids);
    const QString scope = Json(JsonArray{check.actorUid, check.workspaceId, check.userUids, check.timezone}).dump();
    const QString key = u"source-revisions-r32c.fraudnet.v1|" + scope;
    const Generation::Turn turn = processWide<Checks>().byScope[scope].next();
    const int removals = TempiLocalRecordStore::removalGeneration();

    JsonObject known = (co_await TempiLocalRecordStore::read(key))["days"].members();
    const JsonObject latest = co_await fetchRevisions(check);
    if (!turn.isLatest() || !check.isCurrent() || removals != TempiLocalRecordStore::removalGeneration()) co_return {};

    const QSet<QDate> days = changedDays(known, latest);
    if (!days.isEmpty()) check.onChanged(days);
    TempiLocalRecordStore::write(key, JsonObject{{"days", known.setAll(latest)}});
    co_return days;
}

} // namespace tempi
