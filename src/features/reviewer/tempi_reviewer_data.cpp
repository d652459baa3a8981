/*
 * Turns the backend's answers into a reviewer's context and snapshot, and refuses the whole answer
 * at the first mismatch instead of repairing it. The repository makes one call for the context,
 * whose grant must match the one held, and a second for the snapshot, with the parameters taken
 * from that context. The snapshot's parser then holds the answer against the grant, the request
 * and the list of profiles expected, so a caller gets either a complete, consistent result or an
 * error.
 */
#include "features/reviewer/tempi_reviewer_data.h"

#include <QSet>

#include "access/tempi_reviewer_protocol.h"
#include "core/date_time.h"
#include "core/text.h"

namespace tempi {
namespace {

using namespace TempiReviewerProtocol;

constexpr int kMostProfiles = 100;
// Counts the first day, so the last one lies 13 days after it.
constexpr int kPlanningDays = 14;
const QString kSnapshotVersion = u"tempi.reviewer-snapshot.v1"_s;

QString zoneOf(const Json& value) {
    // A letter and up to 99 more characters, which agrees with the limit of 100 below.
    // "Europe/Paris" passes; "+02:00" fails on its first character and on the colon.
    static const auto pattern = anchoredPattern(u"[A-Za-z][A-Za-z0-9_+./-]{0,99}"_s);
    require(value.isString());
    const QString zone = value.asString();
    require(zone.size() <= 100 && zone == zone.trimmed() && matches(pattern, zone));
    return zone;
}

TempiReviewerDataState stateOf(const Json& value) {
    require(value.isString());
    const QString name = value.asString();
    // The answer carries the bare word, so "ready" is compared as "TempiReviewerDataState.ready".
    // Going through `nameOf` keeps a single list of names for both directions.
    for (const auto state : {TempiReviewerDataState::ready, TempiReviewerDataState::unavailable,
                             TempiReviewerDataState::stale, TempiReviewerDataState::unknown})
        if (nameOf(state) == u"TempiReviewerDataState." + name) return state;
    invalid();
}

QDate firstOfMonth(Instant month) {
    return startOfMonth(WallClock::at(month).date());
}

/// A row's person: one of those asked for, with the context's own name.
QString personOf(const JsonObject& row, const TempiReviewerContext& context, const QStringList& expected) {
    const QString id = uuid(row[u"profile_id"_s]);
    require(expected.contains(id));
    // The name must equal the one in the context, so a profile renamed between the two calls makes
    // the snapshot fail rather than show two names for one person.
    require(publicName(row[u"display_name"_s]) == context.displayNameOf(id));
    return id;
}

JsonArray rowsOf(const JsonObject& section, TempiReviewerDataState state) {
    const JsonArray rows = list(section[u"rows"_s]);
    // Rows may come only with a ready section; in the three other states a single row is enough to
    // refuse the answer.
    require(state == TempiReviewerDataState::ready || rows.isEmpty());
    return rows;
}

} // namespace

QString nameOf(TempiReviewerDataState state) {
    // Indexed by the state's number, so the names must stand in the order of the enum's values,
    // and a new state needs its name here.
    static const char16_t* const kNames[] = {u"ready", u"unavailable", u"stale", u"unknown"};
    return u"TempiReviewerDataState."_s + QString::fromUtf16(kNames[int(state)]);
}

TempiReviewerContext TempiReviewerContext::parse(const Json& answer) {
    const JsonObject map = object(answer);
    // The grant is read from the same answer as the profiles; `readContext` compares it with the
    // one already held.
    TempiReviewerContext context{.grant = TempiReviewerAccess::parse(answer), .timezone = zoneOf(map[u"timezone"_s])};
    QSet<QString> seen;
    for (const Json& item : list(map[u"profiles"_s], kMostProfiles)) {
        const JsonObject profile = object(item);
        keys(profile, {u"id"_s, u"display_name"_s});
        const QString id = uuid(profile[u"id"_s]);
        // An id must be unique, because `displayNameOf` returns the first match and the snapshot's
        // row counts rely on distinct people.
        require(!seen.contains(id));
        seen.insert(id);
        context.profiles.append({id, publicName(profile[u"display_name"_s])});
    }
    context.workspaceName = publicName(map[u"workspace_name"_s]);
    return context;
}

OptionalText TempiReviewerContext::displayNameOf(const QString& profileId) const {
    for (const TempiReviewerProfile& profile : profiles)
        if (profile.id == profileId) return profile.displayName;
    return {};
}

// Checks run from the outside in: whose answer it is, which period it covers, each row, and last
// whether any row is lacking. The counts at the end prove completeness only because every row
// before them was found to be expected and distinct.
TempiReviewerSnapshot TempiReviewerSnapshot::parse(const Json& answer, const TempiReviewerContext& context,
                                                   const TempiReviewerSnapshotRequest& request,
                                                   const QStringList& expectedProfileIds) {
    const JsonObject map = object(answer);
    const TempiReviewerAccess& grant = context.grant;
    const Instant checkedAt = instant(map[u"checked_at"_s]);
    require(request.timezone == context.timezone);
    require(map[u"schema_version"_s] == kSnapshotVersion);
    // The field may be absent, but when present it must be true.
    require(!map.contains(u"allowed"_s) || map[u"allowed"_s] == true);
    // A context revision that changed between the two calls is refused here, so rows are not
    // paired with an older list of profiles.
    require(map[u"actor_user_uid"_s] == grant.actorUserUid && map[u"workspace_id"_s] == grant.workspaceId &&
            map[u"context_revision"_s] == grant.contextRevision);
    require(instant(map[u"valid_until"_s]) == grant.validUntil);
    // The lower bound is included and the upper one is not: a check made at the very instant the
    // grant ends is refused.
    require(checkedAt >= grant.checkedAt && checkedAt < grant.validUntil);
    // With this and `personOf`, reading the optional name for a row further down cannot meet an
    // empty one.
    for (const QString& id : expectedProfileIds) require(context.displayNameOf(id).has_value());

    const JsonObject performance = object(map[u"performance"_s]);
    const JsonObject planning = object(map[u"planning"_s]);
    TempiReviewerSnapshot snapshot{.performanceState = stateOf(performance[u"state"_s]),
                                   .planningState = stateOf(planning[u"state"_s])};
    const QDate month = firstOfMonth(request.month);
    require(performance[u"month"_s] == dateKey(month));
    require(performance[u"timezone"_s] == request.timezone && planning[u"timezone"_s] == request.timezone);
    // For a planning date of 1 March the last day is 14 March, and the answer must state both.
    const QDate lastPlanned = request.planningDate.addDays(kPlanningDays - 1);
    require(planning[u"for_date"_s] == dateKey(request.planningDate));
    require(planning[u"end_date"_s] == dateKey(lastPlanned));
    const JsonArray metricRows = rowsOf(performance, snapshot.performanceState);
    const JsonArray planningRows = rowsOf(planning, snapshot.planningState);

    QSet<QString> people;
    for (const Json& item : metricRows) {
        const JsonObject row = object(item);
        keys(row, {u"profile_id"_s, u"display_name"_s, u"as_of_date"_s, u"productive_seconds"_s, u"planned_seconds"_s,
                   u"note"_s});
        const QString id = personOf(row, context, expectedProfileIds);
        require(!people.contains(id));
        people.insert(id);
        const QDate asOf = date(row[u"as_of_date"_s]);
        // For March, the 31st passes and 1 April is refused.
        require(asOf >= month && asOf < month.addMonths(1));
        snapshot.metrics.append({.displayName = *context.displayNameOf(id),
                                 .productiveSeconds = integer(row[u"productive_seconds"_s]),
                                 .plannedSeconds = integer(row[u"planned_seconds"_s]),
                                 .note = number(row[u"note"_s]),
                                 .asOfDate = asOf});
    }

    QSet<QString> personDays;
    for (const Json& item : planningRows) {
        const JsonObject row = object(item);
        keys(row, {u"profile_id"_s, u"display_name"_s, u"date"_s, u"shift_label"_s, u"start_time"_s, u"end_time"_s,
                   u"pause_minutes"_s, u"expected_work_minutes"_s});
        const QString id = personOf(row, context, expectedProfileIds);
        const QDate day = date(row[u"date"_s]);
        require(day >= request.planningDate && day <= lastPlanned);
        // A person may have many rows but one per day, so the key joins the id and the date.
        const QString key = id + u'|' + dateKey(day);
        require(!personDays.contains(key));
        personDays.insert(key);
        const Json label = row[u"shift_label"_s];
        const auto start = time(row[u"start_time"_s]);
        const auto end = time(row[u"end_time"_s]);
        // Both times or neither: a shift with only a start or only an end is refused.
        require(start.has_value() == end.has_value());
        require(row.contains(u"pause_minutes"_s) && row.contains(u"expected_work_minutes"_s));
        snapshot.planningCells.append({.displayName = *context.displayNameOf(id),
                                       .date = day,
                                       .shiftLabel = label.isNull() ? OptionalText() : text(label),
                                       .startTime = start,
                                       .endTime = end,
                                       .pauseMinutes = integer(row[u"pause_minutes"_s]),
                                       .expectedWorkMinutes = integer(row[u"expected_work_minutes"_s])});
    }

    // The ids are distinct and all expected, so equal counts mean that nobody is missing. Sections
    // in another state have no rows and skip this.
    if (snapshot.performanceState == TempiReviewerDataState::ready) require(people.size() == expectedProfileIds.size());
    if (snapshot.planningState == TempiReviewerDataState::ready)
        require(personDays.size() == kPlanningDays * expectedProfileIds.size());
    return snapshot;
}

TempiReviewerRepository TempiReviewerRepository::supabase(std::shared_ptr<BackendClient> client) {
    // The function shares ownership of the client, which therefore lives as long as any copy of
    // the function.
    return TempiReviewerRepository([client](const QString& procedure, const JsonObject& parameters) {
        return client->schema(u"tempi_api"_s).rpc(procedure, parameters);
    });
}

namespace {

// The parameters are taken by value because a coroutine outlives the call that starts it:
// references could dangle once it is suspended at the await.
Future<TempiReviewerContext> readContext(TempiReviewerRepository::Call call, TempiReviewerAccess grant) {
    const Json answer = co_await call(u"rpc_reviewer_workspace_context_v1"_s, {});
    TempiReviewerContext context = TempiReviewerContext::parse(answer);
    require(grant.sameGrant(context.grant));
    co_return context;
}

Future<TempiReviewerSnapshot> readSnapshot(TempiReviewerRepository::Call call, TempiReviewerContext context,
                                           TempiReviewerSnapshotRequest request) {
    QStringList allowed;
    for (const TempiReviewerProfile& profile : context.profiles) allowed.append(profile.id);
    // The zone and the profile are checked before the call, so a request outside the context is
    // not sent.
    require(request.timezone == context.timezone);
    if (request.profileId) require(allowed.contains(*request.profileId));
    // Without a chosen profile the whole team is expected back, although the call then sends null
    // for the ids rather than the list.
    const QStringList expected = request.profileId ? QStringList{*request.profileId} : allowed;
    const Json answer =
        co_await call(u"rpc_reviewer_workspace_snapshot_v1"_s,
                      {{"p_workspace_id", context.grant.workspaceId},
                       {"p_month", dateKey(firstOfMonth(request.month))},
                       {"p_timezone", request.timezone},
                       {"p_planning_for_date", dateKey(request.planningDate)},
                       {"p_agent_profile_ids", request.profileId ? Json(JsonArray{*request.profileId}) : Json()},
                       {"p_context_revision", context.grant.contextRevision}});
    // Parsed against the same `expected` list, so an answer with too many or too few people is
    // refused.
    co_return TempiReviewerSnapshot::parse(answer, context, request, expected);
}

} // namespace

Future<TempiReviewerContext> TempiReviewerRepository::context(TempiReviewerAccess grant) const {
    // Hands over a copy of `call_`, so the read under way does not depend on this repository
    // staying alive.
    return readContext(call_, std::move(grant));
}

Future<TempiReviewerSnapshot> TempiReviewerRepository::snapshot(TempiReviewerContext context,
                                                                TempiReviewerSnapshotRequest request) const {
    return readSnapshot(call_, std::move(context), std::move(request));
}

} // namespace tempi
