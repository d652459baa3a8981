// Activity segments, top lists and their classification.

#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

// Keeps a segment beside its member, since activitySnapshot sorts the segments of several members
// together and rowOf still needs to know whose each one is.
struct OwnSegment {
    const Member* member;
    Segment segment;
};

// Turns one segment into a result row. A manual segment takes its id and description from the
// company's adjustment and has no device; another one gets an id built from the member and the
// segment's origin.
Json rowOf(const Company& company, const Member& member, const Segment& segment) {
    // The index into adjustments is read for manual segments alone, so isManual() has to be asked
    // first.
    const Adjustment* manual = segment.isManual() ? &company.adjustments[segment.adjustment] : nullptr;
    // The device may be null even for a segment that is not manual, and device_id is then a JSON
    // null.
    const Device* device = manual ? nullptr : member.device(segment.platform);
    JsonObject row{{"segment_id", manual ? manual->id : timedId(member.memberId, segment.origin)},
                   {"user_uid", member.userUid},
                   {"device_id", device ? Json(device->id) : Json()},
                   {"device_platform", nameOf(segment.platform)},
                   {"event_type", manual ? "manual_adjustment" : "activity_segment"},
                   {"started_at", timestampOf(segment.span.begin)},
                   {"ended_at", timestampOf(segment.span.end)},
                   {"duration_seconds", segment.span.seconds()},
                   {"is_idle", segment.kind == TimeKind::idle},
                   {"is_private", segment.kind == TimeKind::privateTime},
                   {"keyboard_events_count", segment.count(segment.keysPerMinute)},
                   {"mouse_clicks_count", segment.count(segment.clicksPerMinute)},
                   {"mouse_moves_count", segment.count(segment.movesPerMinute)},
                   {"productivity", nameOf(segment.kind)},
                   {"productivity_source", manual ? "manual" : "workspace"}};
    if (manual) row.set("window_title", nonEmpty(manual->description));
    return row.setAll(columnsOf(segment.resource));
}

// Walks the segments from the last back to the first, so the rows come newest first as long as
// activity() yields them in time order.
Json activityRows(Call& call) {
    const Member& member = call.member("p_target_ref");
    QList<Segment> segments = call.company().activity(member, periodOf(call));
    // Untracked segments go before the limit is applied, so they neither take up places nor count
    // towards "truncated".
    segments.removeIf([](const Segment& segment) { return !segment.isTracked(); });

    JsonArray rows;
    const int limit = call["p_limit"].asInteger();
    for (auto segment = segments.crbegin(); segment != segments.crend() && rows.size() < limit; ++segment) {
        rows.append(rowOf(call.company(), member, *segment));
    }
    // Compares the rows given with the tracked segments found: 120 segments under a limit of 50
    // give 50 rows and true, while exactly 50 segments give false.
    return JsonObject{{"rows", rows}, {"truncated", rows.size() < segments.size()}};
}

// The member pointer picks the Resource field to group by, so one function serves the lists of
// apps, domains and pages. The rows keep the order of usageOf, cut at p_limit.
JsonArray topList(const Call& call, const QList<Segment>& segments, QString Resource::* name, const char* column) {
    JsonArray rows;
    for (const Usage& usage : usageOf(segments, name).mid(0, call["p_limit"].asInteger())) {
        // The class is asked of the workspace for the usage's resource; the kind stored in the
        // segments is not used here.
        JsonObject row{{"productivity", nameOf(call.workspace().classify(*usage.resource))},
                       {"total_seconds", usage.totals.tracked()},
                       {"entry_count", usage.segmentCount}};
        if (name == &Resource::pageUrl) row.set("domain", usage.resource->domain);
        rows.append(row.set(column, usage.name).setAll(countersOf(usage.totals)));
    }
    return rows;
}

// Gathers the segments of the visible members once, then derives the three top lists from the
// whole set and the recent rows from a short list per member.
Json activitySnapshot(Call& call) {
    const Span period = periodOf(call);
    const int recentLimit = call["p_recent_limit"].asInteger();
    QList<Segment> everything;
    QList<OwnSegment> latest;
    for (const Member* member : call.members()) {
        QList<Segment> segments = call.company().activity(*member, period);
        // Segments without a resource have no app, domain or page to be listed under, so they are
        // dropped before both uses.
        segments.removeIf([](const Segment& segment) { return !segment.resource; });
        // A segment among the newest of the whole group is also among the newest of its member, so
        // the tail of each member's list is enough. With 3 segments and a limit of 10 the position
        // is -7, for which mid() returns all three.
        for (const Segment& segment : segments.mid(segments.size() - recentLimit)) latest.append({member, segment});
        everything.append(segments);
    }
    JsonArray recentRows;
    // The negated start time sorts the newest first, and the second cut brings the members' tails
    // down to the limit: three members with 10 each still give 10 rows.
    for (const auto& [member, segment] :
         sorted(latest, [](const OwnSegment& own) { return -own.segment.span.begin; }).mid(0, recentLimit)) {
        recentRows.append(rowOf(call.company(), *member, segment));
    }
    return JsonObject{{"workspace_id", call.workspace().id},
                      {"timezone", call["p_timezone"]},
                      {"start_at", call["p_start"]},
                      {"end_at", call["p_end"]},
                      {"cache_computed_at", now()},
                      {"cache_version", 1},
                      {"apps", topList(call, everything, &Resource::appName, "app_name")},
                      {"domains", topList(call, everything, &Resource::domain, "domain")},
                      {"urls", topList(call, everything, &Resource::pageUrl, "page_url")},
                      {"recent_rows", recentRows}};
}

/// The owners are not tracked, so a class chosen "for me" counts for the workspace as one for the team does.
Json classify(Call& call) {
    Workspace& workspace = call.ownedWorkspace();
    const auto kind = timeKindNamed(call["p_productivity"].asString());
    // The comparison relies on the order of TimeKind, where idle and private time come after
    // unproductive. It keeps out kinds that nameOf can name but nobody may assign, so the cast to
    // Productivity below gets one of the first three.
    if (!kind || *kind > TimeKind::unproductive || !isOneOf(call["p_scope"].asString(), {u"self", u"team"})) {
        refuse("22023", "invalid_classification");
    }
    // Assigning through the normalized key replaces an earlier class of the same entry instead of
    // adding a second.
    workspace.classifications[normalized(call["p_entry_value"].asString())] = Productivity(*kind);
    call.company().touch(workspace);
    return JsonArray{JsonObject{{"entry_value", call["p_entry_value"]}, {"productivity", nameOf(*kind)}}};
}

// Gives one row per pair of team and member: a member of two teams appears twice, one without a
// team not at all.
JsonArray groupMembers(Call& call) {
    JsonArray rows;
    for (const Member& member : call.company().members) {
        if (!call.company().maySee(call.user(), member)) continue;
        for (const QString& team : member.teamIds)
            rows.append(JsonObject{{"group_id", team}, {"user_uid", member.userUid}});
    }
    return rows;
}

// The names in the string are the keys that the handler reads from the call, so a parameter has to
// be renamed in both places.
const Procedure kRows{"rpc_activity_rows_r30b", "p_workspace_id p_target_ref p_start p_end p_limit", activityRows};
const Procedure kSnapshot{"rpc_activity_snapshot_cached_r33a",
                          "p_workspace_id p_start p_end p_timezone p_user_uids? p_limit p_recent_limit",
                          activitySnapshot};
const Procedure kClassify{"rpc_upsert_productivity_classification_r17s",
                          "p_workspace_id? p_entry_type p_entry_value p_productivity p_scope", classify};
const Table kGroupMembers{"tempi_api.employee_group_members", groupMembers};

} // namespace
} // namespace tempi::sandbox
