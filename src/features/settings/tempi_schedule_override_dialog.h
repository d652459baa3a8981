// The editor of one employee's exception to the workspace's hours. It checks nothing: the backend's answer is what the
// list then shows.
#pragma once

#include "domain/people/tempi_member_profile.h"
#include "domain/schedule/tempi_schedule_policy.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiScheduleOverrideDialog {
    TempiMemberProfile member;
    TempiEmployeeScheduleOverride exception;
    /// Without it every field is disabled and nothing can be saved.
    bool canEdit = false;
    /// The write of what was typed. With it the dialog stays open, busy, until the write is applied, and keeps what
    /// was typed when it is not; without it the dialog closes with what was typed.
    std::function<TempiWriteAttempt(TempiEmployeeScheduleOverride)> save;
    Close<TempiEmployeeScheduleOverride> close;

    /// Answers the exception typed, once saved when there is a write; none when the dialog is cancelled.
    Future<std::optional<TempiEmployeeScheduleOverride>> show(const Context& opener) const;

    static std::shared_ptr<ViewState> createState();
};

/// The title of a member: the name, else the address, else `fallback`.
QString tempiScheduleMemberTitle(const TempiMemberProfile& member, const QString& fallback);

} // namespace tempi
