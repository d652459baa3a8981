/*
 * Answers reads of the daily figures as a cache would, though the rows are calculated from the
 * company's activity on each call. What lasts between calls is DailyProjectionState, which notes
 * the member days that were warmed. Each procedure builds a Cells from its parameters, and this
 * settles the members, days and zone for the whole answer. While the state is cold, a read names
 * the missing cells and a warm call marks them, after which the same read is complete. The legacy
 * procedure passes over that state and returns the rows at once.
 */
#include "sandbox/procedures/daily_projection.h"

#include "core/numbers.h"
#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/periods.h"

namespace tempi::sandbox {
namespace {

constexpr int kDefaultCells = 4;
// Used both as the budget in warmCache and as the offer in readCache, so a caller that keeps to
// the offer is not refused.
constexpr int kNegotiatedCells = 32;
// Holds whatever the cell budget is: 4 days of 8 members make 32 cells and pass, but 5 days of a
// single member are refused.
constexpr int kMostWarmDays = 4;

/// The members and days that a call is about.
struct Cells {
    // Sorting by uid gives the rows, the missing lists and the envelope one order, whatever order
    // the caller named the members in.
    explicit Cells(const Call& call)
        : call(call),
          members(sorted(namedMembers(call), &Member::userUid)),
          days(datesOf(call).days()),
          zone(zoneOf(call)) {}

    // The scope repeats the parameters as they were sent, and next to them the uids of the members
    // that were found for them.
    JsonObject envelope(const char* schemaVersion) const {
        QStringList userUids;
        for (const Member* member : members) userUids.append(member->userUid);
        return {{"schema_version", schemaVersion},
                {"authorized", true},
                {"scope", JsonObject{{"workspace_id", call.workspace().id},
                                     {"range_start", call["p_start"]},
                                     {"range_end", call["p_end"]},
                                     {"timezone", call["p_timezone"]},
                                     {"user_refs", call["p_user_uids"]},
                                     {"user_uids", userUids}}}};
    }

    // The members' revisions are added up and written as 32 hexadecimal digits, so a sum of 255
    // becomes 30 zeros followed by ff.
    QString revision() const {
        const int sum = sumOf(members, [&](const Member* member) { return call.company().revisionOf(*member); });
        return QString::number(sum, 16).rightJustified(32, u'0');
    }

    // Activity and planned work are both taken over the same day of the zone, so that they can be
    // compared. With 6 hours productive, 8 tracked and 10 planned, productivity is 75 percent and
    // effectiveness 60.
    Json rowOf(const Member& member, QDate day) const {
        const Span span = spanOf(day, zone);
        const Totals totals = totalsOf(call.company().activity(member, span));
        const qint64 planned = call.company().plannedSeconds(member, span);
        return rawSecondsOf(totals, span.seconds())
            .setAll(calculationOf(call.company().workspaceOf(member)))
            .setAll({{u"workspace_id"_s, member.workspaceId},
                     {u"user_uid"_s, member.userUid},
                     {u"local_day"_s, day},
                     {u"time_conserved"_s, true},
                     {u"effective_productive_seconds"_s, totals.productive},
                     {u"effective_neutral_seconds"_s, totals.neutral},
                     {u"effective_unproductive_seconds"_s, totals.unproductive},
                     {u"effective_inactive_seconds"_s, totals.idle},
                     {u"effective_productivity_pct"_s, percentOf(totals.productive, totals.tracked())},
                     {u"effectiveness_pct"_s, percentOf(totals.productive, planned)}});
    }

    JsonArray rows() const {
        JsonArray rows;
        for (const Member* member : members) {
            for (const QDate day : days) rows.append(rowOf(*member, day));
        }
        return rows;
    }

    // Groups the missing cells by day and leaves out days that lack nothing. If only the first of
    // two members is warmed for a day, its entry names the second. Unless the state is cold, the
    // list is empty.
    JsonArray missing(const DailyProjectionState& state) const {
        JsonArray entries;
        for (const QDate day : days) {
            QStringList userUids;
            for (const Member* member : members) {
                if (state.cold && !state.warmed.contains({member->userUid, day})) userUids.append(member->userUid);
            }
            if (!userUids.isEmpty()) entries.append(JsonObject{{"day", day}, {"user_uids", userUids}});
        }
        return entries;
    }

    // Held by reference, so a Cells must not outlive the call it was built from.
    const Call& call;
    QList<const Member*> members;
    QList<QDate> days;
    QString zone;
};

// All or nothing: a single missing cell leaves the rows empty, and the caller has to warm the
// listed cells and read again.
Json readCache(Call& call) {
    const Cells cells(call);
    const auto& state = call.state<DailyProjectionState>();
    const JsonArray missing = cells.missing(state);
    const JsonObject offer{
        {"contract", "r35-fast.v1"}, {"max_cells", kNegotiatedCells}, {"max_span_days", kMostWarmDays}};
    return cells.envelope("tempi.daily-cache-read.v1")
        .setAll({{"source_revision", cells.revision()},
                 {"complete", missing.isEmpty()},
                 {"rows", missing.isEmpty() ? cells.rows() : JsonArray()},
                 {"missing", missing},
                 {"warm_capability", state.negotiates ? Json(offer) : Json()}});
}

Json warmCache(Call& call) {
    const Cells cells(call);
    auto& state = call.state<DailyProjectionState>();
    const int budget = state.negotiates ? kNegotiatedCells : kDefaultCells;
    // Checked before anything is inserted, so a refused call leaves no cell warmed.
    if (cells.days.size() > kMostWarmDays || cells.days.size() * cells.members.size() > budget)
        refuse("22023", "warm_budget_exceeded");
    for (const Member* member : cells.members) {
        // The set ignores a cell that is already there, so warming the same window twice is
        // harmless.
        for (const QDate day : cells.days) state.warmed.insert({member->userUid, day});
    }
    return cells.envelope("tempi.daily-cache-warm.v1").set("state", "complete");
}

Json legacyRows(Call& call) {
    return JsonObject{{"rows", Cells(call).rows()}};
}

constexpr auto kScope = "p_workspace_id p_user_uids p_start p_end p_timezone";

const Procedure kRead{"rpc_daily_productivity_cache_read_v1", kScope, readCache};
const Procedure kWarm{"rpc_daily_productivity_cache_warm_v1", kScope, warmCache};
const Procedure kLegacyRows{"rpc_daily_productivity_cached_r35a", kScope, legacyRows};

} // namespace
} // namespace tempi::sandbox
