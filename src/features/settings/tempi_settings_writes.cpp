#include "features/settings/tempi_settings_writes.h"

#include "data/api/tempi_work_policies_api.h"

namespace tempi {
namespace {

using CapturePolicy = TempiWorkspaceCapturePolicy;
using SchedulePolicy = TempiWorkspaceSchedulePolicy;
using Exception = TempiEmployeeScheduleOverride;

namespace Captures = TempiWorkspaceCapturePolicyRepository;
namespace Schedules = TempiSchedulePolicyRepository;

/// A read after a lost answer that yields nothing tells nothing of the write.
[[noreturn]] void unreadable(const QString& what) {
    throw StateError(what + u" could not be read again."_s);
}

/// Whether two payloads agree on `keys`: what the form sets, and not what the backend may fill in of its own, such
/// as an owner or an id.
bool agreeOn(const JsonObject& stored, const JsonObject& sent, std::initializer_list<const char*> keys) {
    return std::ranges::all_of(keys, [&](const char* key) { return stored[key] == sent[key]; });
}

/// Whether a setting read again holds what the form set of it.
bool holds(const CapturePolicy& read, const CapturePolicy& sent) {
    return read.toPayload() == sent.toPayload();
}

bool holds(const SchedulePolicy& read, const SchedulePolicy& sent) {
    return tempiSchedulePolicyHolds(read, sent);
}

/// Keeps what the backend stored of the setting applied.
template <class T>
Future<> storeSetting(Future<T> applied, TempiStoredSetting<T> stored) {
    *stored = co_await applied;
}

/// After a lost answer, whether the setting read again holds what was sent; kept when it does.
template <class T>
Future<bool> settingLanded(Future<std::optional<T>> read, T sent, QString what, TempiStoredSetting<T> stored) {
    const auto found = co_await read;
    if (!found) unreadable(what);
    if (!holds(*found, sent)) co_return false;
    *stored = found;
    co_return true;
}

Future<std::optional<SchedulePolicy>> readSchedulePolicy(std::shared_ptr<TempiApi> api, QString workspaceId) {
    const auto read = co_await Schedules::fetchWorkspaceSchedulePolicy(api, workspaceId);
    if (!read) co_return std::nullopt;
    co_return read->policy;
}

Future<bool> exceptionLanded(std::shared_ptr<TempiApi> api, Exception exception, TempiStoredSetting<Exception> stored) {
    const auto read = co_await Schedules::fetchWorkspaceSchedulePolicy(api, exception.workspaceId);
    if (!read) unreadable(u"The employees' exceptions"_s);
    const auto found = std::ranges::find(read->overrides, exception.employeeUserId, &Exception::employeeUserId);
    // A disabled exception is found in a workspace that keeps none for the employee as well as in one that keeps it.
    if (found == read->overrides.end()) {
        if (exception.enabled) co_return false;
        *stored = exception;
        co_return true;
    }
    if (!tempiScheduleExceptionHolds(*found, exception)) co_return false;
    *stored = *found;
    co_return true;
}

} // namespace

bool tempiSchedulePolicyHolds(const SchedulePolicy& stored, const SchedulePolicy& sent) {
    return agreeOn(stored.toPayload(), sent.toPayload(),
                   {"workspace_id", "timezone", "active_days", "work_start_time_local", "work_end_time_local",
                    "late_tolerance_minutes", "early_leave_tolerance_minutes", "minimum_productive_minutes_optional",
                    "lunch_break_start_optional", "lunch_break_end_optional", "policy_enabled"});
}

bool tempiScheduleExceptionHolds(const Exception& stored, const Exception& sent) {
    return agreeOn(stored.toPayload(), sent.toPayload(),
                   {"workspace_id", "employee_user_id", "override_start_time_local", "override_end_time_local",
                    "override_late_tolerance_minutes", "override_early_leave_tolerance_minutes", "override_active_days",
                    "override_timezone", "override_enabled", "effective_from"});
}

TempiWriteAttempt tempiCapturePolicyWrite(std::shared_ptr<TempiApi> api, CapturePolicy policy,
                                          TempiStoredSetting<CapturePolicy> stored) {
    return {.write = [=] { return storeSetting(Captures::applyWorkspaceCapturePolicy(api, policy), stored); },
            .landed =
                [=] {
                    return settingLanded(Captures::fetchWorkspaceCapturePolicy(api, policy.workspaceId), policy,
                                         u"The capture policy"_s, stored);
                },
            .words = {.subject = u"l’enregistrement des paramètres de capture"_s, .feminine = false}};
}

TempiWriteAttempt tempiSchedulePolicyWrite(std::shared_ptr<TempiApi> api, SchedulePolicy policy,
                                           TempiStoredSetting<SchedulePolicy> stored) {
    return {.write = [=] { return storeSetting(Schedules::applyWorkspaceSchedulePolicy(api, policy), stored); },
            .landed =
                [=] {
                    return settingLanded(readSchedulePolicy(api, policy.workspaceId), policy, u"The work schedule"_s,
                                         stored);
                },
            .words = {.subject = u"l’enregistrement des horaires"_s, .feminine = false}};
}

TempiWriteWords tempiScheduleExceptionWords(bool reset) {
    if (reset) return {.subject = u"la réinitialisation de l’exception"_s};
    return {.subject = u"l’enregistrement de l’exception employé"_s, .feminine = false};
}

TempiWriteAttempt tempiScheduleExceptionWrite(std::shared_ptr<TempiApi> api, Exception exception,
                                              TempiStoredSetting<Exception> stored, bool reset) {
    return {.write = [=] { return storeSetting(Schedules::applyEmployeeScheduleOverride(api, exception), stored); },
            .landed = [=] { return exceptionLanded(api, exception, stored); },
            .words = tempiScheduleExceptionWords(reset)};
}

} // namespace tempi
