// A workspace knows its people twice, as members and as agents. These rules make one list of them.
#pragma once

#include "access/tempi_access_scope.h"
#include "domain/people/tempi_agent_profile.h"
#include "domain/people/tempi_member_profile.h"

namespace tempi {

/// False for the stand-in uid of an agent who has no account.
bool tempiIsRealUserUid(const OptionalText& userUid);
bool tempiMemberIsActive(const TempiMemberProfile& member);
bool tempiMemberIsSelectable(const TempiMemberProfile& member);

/// The display name, else the e-mail address, else the uid.
QString tempiMemberLabel(const TempiMemberProfile& member);
QList<TempiMemberProfile> tempiSortedMembers(const QList<TempiMemberProfile>& members);
std::optional<TempiMemberProfile> tempiFindMember(const QList<TempiMemberProfile>& members, const QString& userUid);

/// Each person once, sorted by name: members enriched by their agent, and agents who have no member row.
QList<TempiMemberProfile> tempiMergeAgentProfilesIntoMembers(const std::optional<TempiAgentProfilesResult>& result,
                                                             const QList<TempiMemberProfile>& members,
                                                             const OptionalText& principalOwnerUid);

/// The answer to a save lacks the member's workspace, team and presence; they are taken from `previous`.
TempiMemberProfile tempiPreserveMemberProfileScope(const TempiMemberProfile& previous, TempiMemberProfile saved);

/// The signed-in user's uid when they are the principal owner.
OptionalText tempiPrincipalOwnerUserUid(const TempiAccessScope& accessScope, const OptionalText& email,
                                        const OptionalText& userUid);

} // namespace tempi
