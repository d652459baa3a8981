/*
 * Puts a request into a canonical form, cuts it into windows that fit the backend's budget, and
 * checks answers against it. The constructor's lower case and sorting are what let the echoed
 * references be compared as they stand. An answer is checked in two steps: validateScope yields
 * the members, and validateRows then uses them to demand a row for each cell. Windows are scopes
 * too, so the same checks serve a whole load and a single warm call.
 */
#include "data/projection/tempi_daily_projection_scope.h"

#include <QHash>

#include "core/errors.h"
#include "data/tempi_date_windows.h"

namespace tempi {
namespace {

using Scope = TempiDailyProjectionScope;
using Capability = TempiDailyWarmCapability;

constexpr int kMostDaysInScope = 366;

// The answer must name a workspace even if the request did not; when the request did, both must
// agree.
bool echoes(const Json& echo, const Scope& scope) {
    const OptionalText workspaceId = echo["workspace_id"].ifString();
    return workspaceId && (!scope.workspaceId || workspaceId == scope.workspaceId) &&
           echo["range_start"] == scope.days.start && echo["range_end"] == scope.days.end &&
           echo["timezone"] == scope.timezone && echo["user_refs"] == scope.userUids;
}

QStringList membersOf(const Json& list) {
    QStringList members;
    for (const Json& item : list.items()) {
        if (item.isString()) members.append(item.asString());
    }
    // A repeated or non-string item makes the distinct members fewer than the items: ["a", "a"]
    // gives 1 against 2 and fails.
    if (!list.isArray() || toSet(members).size() != list.size())
        throw StateError(u"Invalid daily projection members"_s);
    return members;
}

// There may be fewer members than references, as a profile can resolve to a user who is also named
// directly: "agent-profile:x" and "u1" may yield just "u1". A direct reference must be found
// again, and a request without references accepts any members.
bool resolves(const QStringList& members, const QStringList& references) {
    if (references.isEmpty()) return true;
    const auto isResolved = [found = toSet(members)](const QString& reference) {
        return !tempiIsDirectUserRef(reference) || found.contains(reference);
    };
    return !members.isEmpty() && members.size() <= references.size() && std::ranges::all_of(references, isResolved);
}

bool canExtend(const Scope& earlier, const Scope& later, Capability capability) {
    // Counts the joined range: days 1 to 2 and day 3 make 3 days, which for two members is 6
    // cells, too many for 4 but not for 32.
    const int days = DateRange{earlier.days.start, later.days.end}.dayCount();
    return later.days.start == earlier.days.end.addDays(1) && days <= Capability::kMostDays &&
           days * earlier.userUids.size() <= capability.maxCells();
}

} // namespace

bool tempiIsDirectUserRef(const QString& reference) {
    return !reference.startsWith(u"agent-profile:");
}

Scope::TempiDailyProjectionScope(OptionalText workspaceId, const QStringList& userUids, DateRange days,
                                 QString timezone)
    : workspaceId(std::move(workspaceId)), days(days), timezone(std::move(timezone)) {
    // Checked before anything counts the days, since the cutting and the coverage check rely on a
    // range that is neither reversed nor huge.
    if (days.end < days.start || days.dayCount() > kMostDaysInScope)
        throw ArgumentError(u"Invalid daily projection period"_s);
    QStringList lowered;
    for (const QString& userUid : userUids) lowered.append(userUid.toLower());
    this->userUids = sorted(cleanedList(lowered));
}

JsonObject Scope::params() const {
    return {{"p_workspace_id", workspaceId},
            {"p_user_uids", userUids},
            {"p_start", days.start},
            {"p_end", days.end},
            {"p_timezone", timezone}};
}

Scope Scope::window(const QStringList& members, DateRange range) const {
    return {workspaceId, members, range, timezone};
}

// Only a literal true counts as authorized, and the members must come sorted; a wrong order is
// refused, not repaired.
QStringList Scope::validateScope(const Json& response, const char* expectedSchemaVersion) const {
    if (response["schema_version"] != expectedSchemaVersion || !response["authorized"].isTrue() ||
        !echoes(response["scope"], *this))
        throw StateError(u"Invalid daily projection authorization proof"_s);
    const QStringList members = membersOf(response["scope"]["user_uids"]);
    if (!std::ranges::is_sorted(members) || !resolves(members, userUids))
        throw StateError(u"Incomplete daily projection members"_s);
    return members;
}

JsonArray Scope::validateRows(const Json& rows, const QStringList& members,
                              const OptionalText& resolvedWorkspaceId) const {
    if (!rows.isArray()) throw StateError(u"Invalid daily projection rows"_s);
    // Each row strikes its cell off this set. Two members on three days make 6 cells: a repeated
    // or foreign row finds nothing to strike off, and a missing one leaves a cell over.
    QSet<std::pair<QString, QString>> expected;
    for (const QDate day : days.days()) {
        const QString key = dateKey(day);
        for (const QString& member : members) expected.insert({key, member});
    }
    const OptionalText workspace = resolvedWorkspaceId ? resolvedWorkspaceId : workspaceId;
    for (const Json& row : rows.items()) {
        // A row without a workspace passes; only one that names another is refused.
        const bool foreign = workspace && !row["workspace_id"].isNull() && row["workspace_id"] != *workspace;
        if (foreign || !expected.remove({row["local_day"].text(), row["user_uid"].text()}))
            throw StateError(u"Invalid daily projection coverage"_s);
    }
    if (!expected.isEmpty()) throw StateError(u"Incomplete daily projection"_s);
    return rows.items();
}

// The larger budget needs a request with a workspace, an echo of it and an offer of exactly these
// values. Anything else, a missing offer included, falls back to 4 cells.
Capability Capability::fromRead(const Scope& scope, const Json& response) {
    const Json& offer = response["warm_capability"];
    return {.negotiated = nonEmpty(scope.workspaceId) && response["scope"]["workspace_id"] == scope.workspaceId &&
                          offer["contract"] == "r35-fast.v1" && offer["max_cells"].ifInteger() == kNegotiatedCells &&
                          offer["max_span_days"].ifInteger() == kMostDays};
}

TempiDailyProjectionWindows tempiDailyProjectionWindows(const Scope& scope, const QStringList& members,
                                                        Capability capability) {
    TempiDailyProjectionWindows windows;
    for (qsizetype first = 0; first < members.size(); first += capability.maxCells()) {
        const QStringList group = members.mid(first, capability.maxCells());
        // Five members at 4 cells make a group of four with one day a window, and a group of one
        // with four days. At 32 cells, ten members get 32 / 10 = 3 days. The group is never empty
        // here, so the division holds.
        const int days = std::min(capability.maxCells() / int(group.size()), Capability::kMostDays);
        for (const DateRange range : tempiDateWindows(scope.days, days)) windows.append(scope.window(group, range));
    }
    return windows;
}

// Compares only members and days, so all windows must share one workspace and timezone. They
// should come in order of days, since a window joins only the latest one of its members.
TempiDailyProjectionWindows tempiMergeDailyProjectionWindows(const TempiDailyProjectionWindows& windows,
                                                             Capability capability) {
    TempiDailyProjectionWindows merged;
    QHash<QStringList, qsizetype> lastOfMembers;
    for (const Scope& window : windows) {
        // An index, not a reference, because merged grows while the loop runs.
        const qsizetype last = lastOfMembers.value(window.userUids, -1);
        if (last >= 0 && canExtend(merged[last], window, capability)) {
            merged[last].days.end = window.days.end;
        } else {
            // For two members at 4 cells, days 1, 2 and 3 become 1 to 2 and 3; a fourth day would
            // then join the window begun here.
            lastOfMembers[window.userUids] = merged.size();
            merged.append(window);
        }
    }
    return merged;
}

} // namespace tempi
