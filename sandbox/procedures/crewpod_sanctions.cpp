// The rules of the Crewpod team inbox, in which the support team works, and the absences declared there.

#include "sandbox/frame/registry.h"
#include "sandbox/procedures/management.h"
#include "sandbox/procedures/periods.h"
#include "sandbox/procedures/sanction_ledger.h"

namespace tempi::sandbox {
namespace {

constexpr int kMinutesPerDay = kDay / kMinute;
// A flat length that absenceRow gives to each toilet, client or unjustified absence, because the
// dice draw how many there were and not how long they took.
constexpr int kMinutesPerErrand = 6;

// Lays the stored settings over the envelope. Both save procedures answer through it too, so their
// caller gets the settings as they stand after the change.
Json settings(Call& call) {
    return envelopeOf(call).setAll(sanctionBookOf(call).crewpodSettings);
}

// Merges the changes into the stored settings. Nulls are dropped first, so a parameter sent as
// null leaves its stored value as it was instead of erasing it.
Json save(Call& call, const JsonObject& changes) {
    call.requireOwner();
    sanctionBookOf(call).crewpodSettings.setAll(changes.withoutNulls());
    return settings(call);
}

// The delay is kept as whole minutes from 1 to 240, while the percentage, from 0 to 100, is not
// cut to an integer. The other limits are passed on as they came, so each can be null to stay
// unchanged.
Json saveReplyRule(Call& call) {
    return save(call, {{"enabled", call["p_enabled"].asBool()},
                       {"delay_minutes", int(numberWithin(call["p_delay_minutes"], 1, 240))},
                       {"amount_percent", numberWithin(call["p_amount_percent"], 0, 100)},
                       {"warnings_before_sanction", call["p_warnings"]},
                       {"unassign_after_minutes", call["p_unassign_minutes"]},
                       {"credit_every_minutes", call["p_credit_every_minutes"]},
                       {"credit_max_per_shift", call["p_credit_max"]}});
}

Json saveAbsenceLimits(Call& call) {
    return save(call, {{"absence_after_minutes", int(numberWithin(call["p_after"], 1, kMinutesPerDay))},
                       {"pause_max_per_shift", call["p_pause"]},
                       {"toilet_max_per_shift", call["p_toilet"]},
                       {"client_max_per_shift", call["p_client"]}});
}

// The sanction itself is not removed. A decision is written under its id, in place of any earlier
// one, and the reason is stored with it.
Json cancelReplySanction(Call& call) {
    call.requireOwner();
    const JsonObject sanction = namedSanction(call);
    // The ledger holds other types as well, and an id of one of those gets the same answer as a
    // sanction that does not exist.
    if (sanction["type"] != "crewpod_no_reply") refuse("P0002", "sanction_not_found");
    sanctionBookOf(call).decisions[sanction["id"].text()] = {{"status", "cancelled"}, {"reason", call["p_reason"]}};
    return {};
}

// The dice are seeded with the member and the day, so a day has the same absences in every call,
// whatever period is asked for. The order of the draws matters: one added before the others would
// change the figures of every day.
Json absenceRow(const Member& member, QDate day, const Shift& shift) {
    Dice dice(member.seed ^ 0xab5e, quint64(day.toJulianDay()));
    const int toilet = dice.between(0, 3);
    const int client = dice.between(0, 2);
    const int unjustified = dice.chance(member.habits.idleness) ? 1 : 0;
    // With a pause of 45 minutes, two toilet absences, one for a client and none unjustified, the
    // minutes are 45 + 6 * 3 = 63.
    return JsonObject{{"agent_name", member.displayName()},
                      {"day", day},
                      {"pause", 1},
                      {"toilet", toilet},
                      {"client", client},
                      {"unjustified", unjustified},
                      {"minutes", shift.hours.pauseMinutes + kMinutesPerErrand * (toilet + client + unjustified)}};
}

Json absenceSummary(Call& call) {
    const QList<const Member*> members = call.members();
    JsonArray rows;
    for (const QDate day : datesOf(call, "p_from", "p_to").days()) {
        for (const Member* member : members) {
            if (member->trade != Trade::support) continue;
            const auto shift = call.company().shiftOn(*member, day);
            // A row needs both a shift and some work on that day, so a planned day on which the
            // member did nothing is left out. The test of the shift also has to come before it is
            // dereferenced.
            if (shift && !call.company().workday(*member, day).isEmpty()) rows.append(absenceRow(*member, day, *shift));
        }
    }
    return rows;
}

const Procedure kSettings{"rpc_get_crewpod_reply_sanction_settings", "p_workspace_id", settings};
const Procedure kReplyRule{"rpc_set_crewpod_reply_sanction_settings_v4",
                           "p_workspace_id p_enabled p_delay_minutes p_amount_percent p_warnings p_unassign_minutes "
                           "p_credit_every_minutes p_credit_max",
                           saveReplyRule};
const Procedure kLimits{"rpc_set_crewpod_absence_settings_v1", "p_workspace_id p_after p_pause p_toilet p_client",
                        saveAbsenceLimits};
const Procedure kCancel{"rpc_cancel_crewpod_reply_sanction", "p_workspace_id p_sanction_id p_reason",
                        cancelReplySanction};
const Procedure kSummary{"rpc_crewpod_absence_summary_v1", "p_workspace_id p_from p_to", absenceSummary};

} // namespace
} // namespace tempi::sandbox
