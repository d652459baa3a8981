// The invitations with which an employee signs in by a code sent by e-mail, on the agent's connect route.
#pragma once

#include <QHash>
#include <QString>

#include "sandbox/company/company.h"

namespace tempi::sandbox {

/// The invitation of the employee account, as the agent's link would carry it.
inline const QString kEmployeeInvite = u"inv-7Hq2LmX9pR4sT8vW3yZ6aB1c"_s;

struct EmployeeInvites {
    explicit EmployeeInvites(Company& company) {
        emails.insert(kEmployeeInvite, company.user(Account::employee).email);
    }

    /// The employee's address, by invitation token.
    QHash<QString, QString> emails;
};

} // namespace tempi::sandbox
