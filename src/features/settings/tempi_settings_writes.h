// The saves of the settings' forms, each with the read that tells, after a lost answer, whether it landed. Each sets
// values: sent again it applies nothing new, but it is never said failed when applied, nor applied when it was not.
#pragma once

#include "data/tempi_api.h"
#include "domain/policy/tempi_runtime_policy.h"
#include "domain/schedule/tempi_schedule_policy.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {

TempiWriteAttempt tempiCapturePolicyWrite(std::shared_ptr<TempiApi> api, TempiWorkspaceCapturePolicy policy,
                                          TempiStoredSetting<TempiWorkspaceCapturePolicy> stored);

/// The hours, checked after a lost answer on what the form edits.
TempiWriteAttempt tempiSchedulePolicyWrite(std::shared_ptr<TempiApi> api, TempiWorkspaceSchedulePolicy policy,
                                           TempiStoredSetting<TempiWorkspaceSchedulePolicy> stored);

/// An employee's exception, saved from its dialog or reset from its row, checked after a lost answer among the
/// workspace's exceptions.
TempiWriteAttempt tempiScheduleExceptionWrite(std::shared_ptr<TempiApi> api, TempiEmployeeScheduleOverride exception,
                                              TempiStoredSetting<TempiEmployeeScheduleOverride> stored, bool reset);
TempiWriteWords tempiScheduleExceptionWords(bool reset);

/// Whether a stored policy holds what the form sent of it.
bool tempiSchedulePolicyHolds(const TempiWorkspaceSchedulePolicy& stored, const TempiWorkspaceSchedulePolicy& sent);
bool tempiScheduleExceptionHolds(const TempiEmployeeScheduleOverride& stored,
                                 const TempiEmployeeScheduleOverride& sent);

} // namespace tempi
