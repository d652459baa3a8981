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

Future<> storeCapturePolicy(std::shared_ptr<TempiApi> api, CapturePolicy policy,
                            TempiStoredSetting<CapturePolicy> stored) {
    *stored = co_await Captures::applyWorkspaceCapturePolicy(api, policy);
}

Future<bool> capturePolicyLanded(std::shared_ptr<TempiApi> api, CapturePolicy policy,
                                 TempiStoredSetting<CapturePolicy> stored) {
    const auto read = co_await Captures::fetchWorkspaceCapturePolicy(api, policy.workspaceId);
    if (!read) unreadable(u"The capture policy"_s);
    if (read->toPayload() != policy.toPayload()) co_return false;
    *stored = read;
    co_return true;
}

Future<> storeSchedulePolicy(std::shared_ptr<TempiApi> api, SchedulePolicy policy,
                             TempiStoredSetting<SchedulePolicy> stored) {
    *stored = co_await Schedules::applyWorkspaceSchedulePolicy(api, policy);
}

Future<bool> schedulePolicyLanded(std::shared_ptr<TempiApi> api, SchedulePolicy policy,
                                  TempiStoredSetting<SchedulePolicy> stored) {
    const auto read = co_await Schedules::fetchWorkspaceSchedulePolicy(api, policy.workspaceId);
    if (!read) unreadable(u"The work schedule"_s);
    if (!tempiSchedulePolicyHolds(read->policy, policy)) co_return false;
    *stored = read->policy;
    co_return true;
}

Future<> storeException(std::shared_ptr<TempiApi> api, Exception exception, TempiStoredSetting<Exception> stored) {
    *stored = co_await Schedules::applyEmployeeScheduleOverride(api, exception);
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
    return {.write = [=] { return storeCapturePolicy(api, policy, stored); },
            .landed = [=] { return capturePolicyLanded(api, policy, stored); },
            .words = {.subject = u"l’enregistrement des paramètres de capture"_s, .feminine = false}};
}

TempiWriteAttempt tempiSchedulePolicyWrite(std::shared_ptr<TempiApi> api, SchedulePolicy policy,
                                           TempiStoredSetting<SchedulePolicy> stored) {
    return {.write = [=] { return storeSchedulePolicy(api, policy, stored); },
            .landed = [=] { return schedulePolicyLanded(api, policy, stored); },
            .words = {.subject = u"l’enregistrement des horaires"_s, .feminine = false}};
}

TempiWriteWords tempiScheduleExceptionWords(bool reset) {
    if (reset) return {.subject = u"la réinitialisation de l’exception"_s};
    return {.subject = u"l’enregistrement de l’exception employé"_s, .feminine = false};
}

TempiWriteAttempt tempiScheduleExceptionWrite(std::shared_ptr<TempiApi> api, Exception exception,
                                              TempiStoredSetting<Exception> stored, bool reset) {
    return {.write = [=] { return storeException(api, exception, stored); },
            .landed = [=] { return exceptionLanded(api, exception, stored); },
            .words = tempiScheduleExceptionWords(reset)};
}

} // namespace tempi
