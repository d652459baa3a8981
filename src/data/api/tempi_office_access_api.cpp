/*
 * Reads who may use a workspace's sensitive applications and sends the owner's changes to it.
 * Reading goes through one procedure, whose answer must name the expected workspace; inside it,
 * unusable rows are skipped and missing details get defaults. Both kinds of change go through one
 * helper, which adds the journal reason and the time limit. A change returns no new state, so a
 * caller has to load again to see its effect.
 */
#include "data/api/tempi_office_access_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi {
namespace {

constexpr auto kTimeLimit = 20s;
constexpr auto kJournalReason = "Tempiro Web";

/// As it was sent; none for a blank, or for anything but a string.
OptionalText textOf(const Json& value) {
    return isBlank(value.ifString()) ? std::nullopt : value.ifString();
}

// None for anything but a string that parses as a date and time; otherwise converted to this
// computer's zone.
std::optional<WallClock> localTimeOf(const Json& value) {
    const auto time = value.isString() ? value.optDateTime() : std::nullopt;
    return time ? std::optional(time->local()) : std::nullopt;
}

// The arguments are taken by value because a coroutine may still need them after its caller has
// returned. The parameters go straight to the schema and not through TempiRpc::call, which would
// leave out nulls such as an action's absent minutes.
Future<> write(std::shared_ptr<BackendClient> client, QString procedure, JsonObject parameters) {
    co_await TempiRpc::Schema(client).rpc(procedure, parameters.set("p_reason", kJournalReason), kTimeLimit);
}

} // namespace

std::optional<TempiOfficeAccessEmployee> TempiOfficeAccessEmployee::decode(const Json& row) {
    // The user id is the one field a row cannot do without. A missing name gets a placeholder, and
    // inSlot holds only for a literal true.
    if (!row["user_uid"].isString()) return std::nullopt;
    return TempiOfficeAccessEmployee{.userUid = row["user_uid"].asString(),
                                     .name = textOf(row["name"]).value_or(u"Employé"_s),
                                     .inSlot = row["in_slot"].isTrue(),
                                     .reason = textOf(row["reason"]),
                                     .seatHostname = textOf(row["seat_hostname"]),
                                     .unlockedUntil = localTimeOf(row["unlocked_until"]),
                                     .extendedUntil = localTimeOf(row["extended_until"])};
}

TempiOfficeAccessOverview TempiOfficeAccessOverview::decode(const Json& answer, const QString& workspaceId) {
    // Checked before anything else is read, so that one workspace's employees are not shown under
    // another.
    if (answer["workspace_id"] != workspaceId) throw FormatError(u"office_access_unavailable"_s);
    TempiOfficeAccessOverview overview{.mode = textOf(answer["mode"]).value_or(u"off"_s),
                                       .blockedNow =
                                           answer["blocked_now"].isInteger() ? answer["blocked_now"].integer() : 0};
    for (const Json& row : answer["employees"].rows()) {
        if (const auto employee = TempiOfficeAccessEmployee::decode(row)) overview.employees.append(*employee);
    }
    // An entry needs a readable time to be kept; one without an event name stays, with an empty
    // text.
    for (const Json& row : answer["journal"].rows()) {
        if (const auto at = localTimeOf(row["at"]))
            overview.journal.append({*at, textOf(row["event"]).value_or(QString()), textOf(row["user_uid"])});
    }
    return overview;
}

Future<TempiOfficeAccessOverview> TempiOfficeAccessApi::load() const {
    const auto answer =
        TempiRpc::Schema(client).rpc(u"rpc_office_access_overview_v1"_s, {{"p_workspace_id", workspaceId}}, kTimeLimit);
    // The id is copied into the reader, which runs when the answer arrives and may by then have
    // outlived this object.
    return TempiRpc::read(answer,
                          [id = workspaceId](const Json& json) { return TempiOfficeAccessOverview::decode(json, id); });
}

Future<> TempiOfficeAccessApi::act(const Action& action) const {
    return write(client, u"rpc_office_access_owner_action_v1"_s,
                 {{"p_workspace_id", workspaceId},
                  {"p_user_uid", action.userUid},
                  {"p_action", action.action},
                  {"p_minutes", action.minutes}});
}

Future<> TempiOfficeAccessApi::setMode(const QString& mode) const {
    return write(client, u"rpc_office_access_set_mode_v1"_s, {{"p_workspace_id", workspaceId}, {"p_mode", mode}});
}

} // namespace tempi
