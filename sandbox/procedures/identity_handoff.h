// The account platform's hand-off function: one-time codes that sign a user in to one product from another.
#pragma once

#include <QHash>
#include <QString>

namespace tempi::sandbox {

struct IssuedHandoff {
    QString userUid;
    QString app;
    QString returnTo;
    QString state;
    bool used = false;
};

struct SsoHandoffs {
    /// By code.
    QHash<QString, IssuedHandoff> byCode;

    /// What the platform would send back to this product after the user signed in there; a test feeds it to the
    /// callback route.
    QString issue(IssuedHandoff handoff);
};

} // namespace tempi::sandbox
