// Whom the dashboard can be about: the lines of the member chooser, and how a member is named there.
#pragma once

#include "domain/people/tempi_member_profile.h"
#include "domain/people/tempi_teams.h"

namespace tempi {

/// With neither, every member of every team.
struct TempiScopeSelection {
    OptionalText memberUid;
    OptionalText teamId;

    bool operator==(const TempiScopeSelection&) const = default;
};

/// The filters in force and the people to choose from.
struct TempiScopeDialogData {
    OptionalText ownUserId;
    TempiScopeSelection selection;
    QList<TempiMemberProfile> members;
    QList<TempiGroupProfile> groups;
    bool loading = false;

    bool operator==(const TempiScopeDialogData&) const = default;
};

struct TempiScopeOption {
    QString title;
    QString subtitle;
    TempiScopeSelection selection;
    OptionalText avatarUrl;
    std::optional<bool> online;
    bool selectable = true;
};

// These follow identity masking, without subscribing to it.
QString tempiMemberName(const TempiMemberProfile& member);
QString tempiMemberSubtitle(const TempiMemberProfile& member);
TempiScopeOption tempiMemberScopeOption(const TempiMemberProfile& member);

/// Everybody, the signed-in user, then the team's other active members that match; or only its inactive ones.
QList<TempiScopeOption> tempiScopeOptions(const TempiScopeDialogData& data, const QString& query, bool showInactive);

} // namespace tempi
