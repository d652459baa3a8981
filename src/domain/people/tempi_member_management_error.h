// What the member directory says when a change of a member's teams or state fails.
#pragma once

#include "core/errors.h"

namespace tempi {

/// Only the backend's refusals are told apart; any other failure gives the text that asks for a refresh.
QString tempiMemberManagementError(const Failure& failure);

} // namespace tempi
