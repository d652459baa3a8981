// What the member pages change in the company beyond its own records: teams' applications and system keys, limited
// collaborators and targeted invitations. A member's several teams are the company's own.
#pragma once

#include "core/json.h"
#include "sandbox/company/calendar.h"
#include "sandbox/company/company.h"
#include "sandbox/company/dice.h"

namespace tempi::sandbox {

struct TeamFacts {
    QString systemKey;
    QStringList allowedProducts;
    int revision = 1;
};

struct Invite {
    QString id;
    QString workspaceId;
    QString teamId;
    QString email;
    QString status = u"active"_s;
    Epoch expiresAt = 0;
    QString link;
    QString storeId;
    bool receiveCash = false;
    bool manual = false;
    bool hidden = false;
    int deliveryReads = 0;
};

struct Collaborator {
    QString requestId;
    QString memberId;
    QString jobTitle;
    bool archived = false;
    bool hidden = false;
};

struct MemberManagement {
    /// Adds to each workspace its owners' team, and to the first the three teams of the delivery product.
    explicit MemberManagement(Company& company);

    QHash<QString, TeamFacts> teams; // by team id
    QList<Invite> invites;           // the latest last
    QList<Collaborator> collaborators;
    Dice dice{77};

    Invite* findInvite(const QString& id);
    /// A personal link of the form that the invitation opens.
    QString newLink();
};

/// A member as the team directory and the member pages list it, with every team of theirs.
JsonObject memberRow(const Company& company, const Member& member);

} // namespace tempi::sandbox
