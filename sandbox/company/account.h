// The demo accounts: one for each kind of actor that the console knows.
#pragma once

#include <QString>

namespace tempi::sandbox {

enum class Account {
    owner,         // owner@demo.test, a client owner of both workspaces
    internalOwner, // support@demo.test, the product's own support
    teamManager,   // manager@demo.test, who leads the first team
    internalStaff, // staff@demo.test
    employee,      // employee@demo.test
    trackingOnly,  // tracked@demo.test
    selfViewer,    // viewer@demo.test
    selfOperator,  // operator@demo.test
    reviewer,      // reviewer@demo.test, who reads the first workspace
    outsider,      // outsider@demo.test, who can sign in and has no access to the product
    platformOwner, // admin@demo.test, an internal owner at work in the first workspace as his own, not in support
};

/// Whose data a user may read within a workspace.
enum class Visibility { none, self, team, all };

/// Someone who can sign in, with the facts that the product-access answer states about them.
struct User {
    Account account = Account::outsider;
    QString uid;
    QString email;
    QString displayName;
    QString role;
    QString source;
    QString accessProfile;
    Visibility visibility = Visibility::none;
    QString workspaceId; // empty for the outsider
    QString teamId;      // empty unless the user is a member of a team

    bool isOwner() const { return account == Account::owner || isInternalOwner(); }
    /// The product's own, who set the platform's settings.
    bool isInternalOwner() const { return account == Account::internalOwner || account == Account::platformOwner; }
};

/// "none", "self", "team" or "all".
QString nameOf(Visibility visibility);

} // namespace tempi::sandbox
