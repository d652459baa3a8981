// What the procedures about planning, sanctions and pay share: whom a call is about, and how an agent is named.
#pragma once

#include "core/date_time.h"
#include "sandbox/frame/call.h"

namespace tempi::sandbox {

/// The member that a parameter's value names, who must be in the call's workspace and visible to the caller.
Member& workspaceMember(const Call& call, const Json& reference);
Member& memberOfWorkspace(const Call& call, JsonKey parameter);
/// The same, whose pay the caller must also be allowed to see.
Member& paidMember(const Call& call, const Json& reference);

/// `agent_profile_id`, `display_label` and `agent_code`.
JsonObject agentColumnsOf(const Member& member);

/// `workspace_id`, and `can_edit` for an owner.
JsonObject envelopeOf(const Call& call);

QDate todayIn(const Workspace& workspace);

/// `start_time`, `end_time`, `pause_minutes` and `expected_work_minutes` of those hours.
JsonObject hoursColumnsOf(const ShiftHours& hours);

/// The days of `p_filter`: "30d", "current_month", or "custom" with `p_start` and `p_end`.
DateRange filteredDays(const Call& call);

/// A number from `low` to `high`, or the call is refused.
double numberWithin(const Json& value, double low, double high);

} // namespace tempi::sandbox
