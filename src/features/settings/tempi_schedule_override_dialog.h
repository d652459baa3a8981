// The editor of one employee's exception to the workspace's hours. It checks nothing: the backend's answer is what the
// list then shows.
#pragma once

#include "domain/people/tempi_member_profile.h"
#include "domain/schedule/tempi_schedule_policy.h"
#include "ui/view/overlay.h"

namespace tempi {

struct TempiScheduleOverrideDialog {
    TempiMemberProfile member;
    TempiEmployeeScheduleOverride exception;
    /// Without it every field is disabled and nothing can be saved.
    bool canEdit = false;
    Close<TempiEmployeeScheduleOverride> close;

    /// Answers the exception to save; none when the dialog is cancelled.
    Future<std::optional<TempiEmployeeScheduleOverride>> show(const Context& opener) const;

    static std::shared_ptr<ViewState> createState();
};

/// The title of a member: the name, else the address, else `fallback`.
QString tempiScheduleMemberTitle(const TempiMemberProfile& member, const QString& fallback);

} // namespace tempi
