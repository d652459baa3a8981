/*
 * Loads and saves the work time an owner's day is measured against. Both calls send the workspace
 * and today's date and put the answer through the same strict parser, so a save returns the record
 * as the backend now holds it, including the revision to send with the next save.
 */
#include "data/api/tempi_owner_reference_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi {
namespace {

constexpr int kMinutesPerDay = 1440;

// An empty optional compares below every number, so a value that is not an integer fails the first
// test. With a least of 1, 0 is refused and 1440 accepted; 1441 is refused under either minimum.
std::optional<int> minutesOf(const Json& value, int least) {
    if (value.isNull()) return std::nullopt;
    if (value.ifInteger() < least || value.ifInteger() > kMinutesPerDay) throw FormatError(u"Invalid owner duration"_s);
    return value.integer();
}

// The day is this computer's date at the time of the call, so a save after midnight names the new
// day.
JsonObject scopeOf(const QString& workspaceId) {
    return {{"p_workspace_id", workspaceId}, {"p_day", localToday()}};
}

} // namespace

std::optional<TempiOwnerReference> TempiOwnerReference::parse(const Json& answer) {
    if (answer.isNull()) return std::nullopt;
    if (answer["revision"].ifInteger().value_or(-1) < 0 || !answer["default_source"].isString())
        throw FormatError(u"Invalid owner reference"_s);
    // Custom minutes start at 1, while a default of 0 is valid.
    return TempiOwnerReference{.revision = answer["revision"].integer(),
                               .customMinutes = minutesOf(answer["custom_minutes"], 1),
                               .defaultMinutes = minutesOf(answer["default_minutes"], 0),
                               .defaultSource = answer["default_source"].asString()};
}

Future<std::optional<TempiOwnerReference>> TempiOwnerReferenceApi::load() const {
    return TempiRpc::read(TempiRpc::callWithNulls(api, u"rpc_owner_work_reference_r32i"_s, scopeOf(workspaceId)),
                          TempiOwnerReference::parse);
}

Future<std::optional<TempiOwnerReference>> TempiOwnerReferenceApi::save(std::optional<int> customMinutes,
                                                                        int revision) const {
    // Nulls are kept because a null p_custom_minutes is what asks for the default; TempiRpc::call
    // would drop the parameter.
    const auto answer = TempiRpc::callWithNulls(
        api, u"rpc_save_owner_work_reference_r32i"_s,
        scopeOf(workspaceId).setAll({{"p_custom_minutes", customMinutes}, {"p_revision", revision}}));
    return TempiRpc::read(answer, TempiOwnerReference::parse);
}

} // namespace tempi
