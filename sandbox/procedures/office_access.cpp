// Who is at the office with their agent connected, and the owner's exceptions.

#include "sandbox/procedures/office_access.h"
#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/figure_rows.h"
#include "sandbox/procedures/management.h"

namespace tempi::sandbox {
namespace {

// Counts the owner's events and the day's arrivals together, so on a busy day arrivals can push
// older owner's events off the end of the journal.
constexpr int kJournalLength = 50;
// In minutes, so 12 * 60 = 720 is the upper bound that act() gives for p_minutes, before the value
// is turned into seconds.
constexpr int kLongestException = 12 * 60;

// The first access to a workspace inserts a default Office, whose mode is "observe", even when
// overview() only reads it. The reference points into a QHash, so don't hold it across an access
// that may insert another workspace.
Office& officeOf(const Call& call) {
    return call.state<Offices>().byWorkspace[call.ownedWorkspace().id];
}

// The default of 0 means no exception and comes out as null. The comparison is strict, so an
// exception that ends at the present minute is already over.
Json unlessPast(Epoch time) {
    return time > presentMinute() ? Json(timestampOf(time)) : Json();
}

/// Last night's shift may still be running.
std::optional<Shift> runningShift(const Call& call, const Member& member) {
    const QDate today = todayIn(call.workspace());
    // A shift from Monday 22:00 to Tuesday 06:00 belongs to Monday, so at 02:00 on Tuesday only
    // yesterday's date finds it. Yesterday is tried first and wins if both spans contain the
    // present.
    for (const QDate day : {today.addDays(-1), today}) {
        const auto shift = call.company().shiftOn(member, day);
        if (shift && shift->span.contains(presentMinute())) return shift;
    }
    return std::nullopt;
}

Json employeeRow(const Call& call, const Member& member) {
    // value() gives a copy, or the defaults for a member without exceptions, and so adds no entry
    // while reading.
    const OfficeExceptions exceptions = officeOf(call).exceptions.value(member.userUid);
    const auto shift = runningShift(call, member);
    const auto seen = sightingOf(call.company(), member, Platform::windows);
    const bool online = seen && seen->online;
    // Seen since the shift began: with a shift from 09:00, a last sighting at 10:15 counts and one
    // from the evening before does not. It can hold while the member is online too, which is why
    // the reason below tests online first.
    const bool lost = shift && seen && seen->lastSeen > shift->span.begin;
    const Device* computer = member.device(Platform::windows);
    // A release holds for one date only. The next day the dates differ and the seat shows again
    // without anything being reset; the default QDate is invalid and matches no day.
    const bool seated = (online || lost) && computer && exceptions.seatReleasedOn != todayIn(call.workspace());
    return JsonObject{{"user_uid", member.userUid},
                      {"name", member.displayName()},
                      {"in_slot", shift || exceptions.extendedUntil > presentMinute()},
                      {"present", online},
                      {"reason", online ? Json() : Json(lost ? "tempiro_offline" : "tempiro_not_connected")},
                      {"seat_hostname", seated ? Json(computer->hostname) : Json()},
                      {"unlocked_until", unlessPast(exceptions.unlockedUntil)},
                      {"extended_until", unlessPast(exceptions.extendedUntil)}};
}

Json overview(Call& call) {
    // A copy, because arrivals are worked out again on each read and appended to it. Appending
    // them to the stored list would repeat them at every call.
    QList<OfficeEvent> events = officeOf(call).ownersEvents;
    JsonArray employees;
    for (const Member* member : call.members()) {
        if (!member->active || member->archived) continue;
        employees.append(employeeRow(call, *member));
        if (const auto arrival = attendanceOf(call.company(), *member, todayIn(call.workspace())).arrival)
            events.append({*arrival, u"seat_open"_s, member->userUid});
    }
    // Counts members in their slot who are neither connected nor unlocked. The figure is reported
    // in "observe" as well as in "enforce"; only "off" replaces it with 0.
    const auto blocked = std::ranges::count_if(employees, [](const Json& row) {
        return row["in_slot"].isTrue() && !row["present"].isTrue() && row["unlocked_until"].isNull();
    });

    JsonArray journal;
    // The negated time sorts the latest first. The sort has to come before the cut, since the
    // arrivals were appended after the owner's events whatever their time.
    for (const OfficeEvent& event :
         sorted(events, [](const OfficeEvent& each) { return -each.at; }).mid(0, kJournalLength))
        journal.append(JsonObject{{"at", timestampOf(event.at)}, {"event", event.name}, {"user_uid", event.userUid}});
    const QString mode = officeOf(call).mode;
    return JsonObject{{"workspace_id", call.workspace().id},
                      {"mode", mode},
                      {"employees", employees},
                      {"blocked_now", mode == u"off" ? 0 : blocked},
                      {"journal", journal}};
}

Json act(Call& call) {
    Office& office = officeOf(call);
    const Member& member = memberOfWorkspace(call, "p_user_uid");
    // This may add an entry of defaults before the action is known to be valid, which reads the
    // same as no entry at all.
    OfficeExceptions& exceptions = office.exceptions[member.userUid];
    // A lambda, so that p_minutes is read for "unlock" and "extend" alone; the other actions need
    // no duration.
    const auto seconds = [&] { return qint64(numberWithin(call["p_minutes"], 1, kLongestException)) * kMinute; };
    const QString action = call["p_action"].asString();
    if (action == u"unlock") {
        exceptions.unlockedUntil = presentMinute() + seconds();
    } else if (action == u"extend") {
        const auto shift = runningShift(call, member);
        // Counted from the end of the running shift: 30 minutes granted at 16:50 on a shift ending
        // at 17:00 last until 17:30, but until 17:20 without a shift. A second extension replaces
        // the first instead of adding to it.
        exceptions.extendedUntil = (shift ? shift->span.end : presentMinute()) + seconds();
    } else if (action == u"release_seat") {
        exceptions.seatReleasedOn = todayIn(call.workspace());
    } else if (action == u"revoke") {
        // Both times go back to 0, while the seat's release is carried over: revoking does not
        // give the seat back.
        exceptions = {.seatReleasedOn = exceptions.seatReleasedOn};
    } else {
        refuse("22023", "invalid_action");
    }
    // Prepended to keep the list latest first. The action becomes part of the event's name, as in
    // "owner_unlock".
    office.ownersEvents.prepend({presentMinute(), u"owner_"_s + action, member.userUid});
    return JsonObject{{"ok", true}};
}

Json setMode(Call& call) {
    Office& office = officeOf(call);
    if (!isOneOf(call["p_mode"].asString(), {u"off", u"observe", u"enforce"})) refuse("22023", "invalid_mode");
    office.mode = call["p_mode"].asString();
    // No user uid, since a change of mode concerns the whole workspace.
    office.ownersEvents.prepend({presentMinute(), u"mode_change"_s, std::nullopt});
    return JsonObject{{"ok", true}};
}

const Procedure kOverview{"rpc_office_access_overview_v1", "p_workspace_id", overview};
const Procedure kAct{"rpc_office_access_owner_action_v1", "p_workspace_id p_user_uid p_action p_minutes p_reason", act};
const Procedure kSetMode{"rpc_office_access_set_mode_v1", "p_workspace_id p_mode p_reason", setMode};

} // namespace
} // namespace tempi::sandbox
