// What the backend says of the session of an employee who signed in with a code.
#pragma once

#include <optional>

#include <QStringList>

#include "core/text.h"

namespace tempi {

struct TempiEmployeeOtpResolution {
    bool ok = false;
    bool allowed = false;
    bool active = false;
    QString status;
    QString actorType;
    QString role;
    QString workspaceRole;
    QString workspaceId;
    QString source;
    /// "/my" when the backend gives none.
    QString defaultRoute = u"/my"_s;
    QStringList allowedProducts;
    OptionalText message;

    /// An active employee of a workspace, signed in by one of the employee paths, with the right to this product.
    bool isWorkspaceEmployee() const;
    bool operator==(const TempiEmployeeOtpResolution&) const = default;
};

/// A resolution when the session is an employee's for the route, else a message; neither when the check was overtaken.
struct TempiEmployeeOtpSessionRequirement {
    std::optional<TempiEmployeeOtpResolution> resolution;
    OptionalText message;

    bool operator==(const TempiEmployeeOtpSessionRequirement&) const = default;
};

} // namespace tempi
