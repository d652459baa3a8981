// What the walk checks after every step, besides the sanitizers: that no sign of waiting outlives the client's time
// limits, and that the account signed in shows nothing that only the account before it could see.
#pragma once

#include <QHash>
#include <QSet>

#include "backend/http.h"
#include "support/app/driver.h"

namespace tempi {

/// Longer than any request may take by the client's own limits, with room for a retry that follows a failure.
inline constexpr Duration kLongestWait = kDefaultHttpLimit + 30s;
/// The server's figures that it is still calculating are read again every two minutes, and so that reading may
/// begin as long after the sign appears.
inline constexpr Duration kLongestCalculation = 120s + kLongestWait;

/// Each spinner, sweeping bar and "Chargement…" on show, with when it appeared. A person who keeps changing what a
/// page shows keeps it working: the time that counts is that since the sign appeared or, if later, since the user
/// last acted.
class WaitingWatch {
public:
    /// A description of the first sign of waiting that has been on show for longer than its limit since then:
    /// kLongestWait, or kLongestCalculation for the server's figures still being calculated.
    std::optional<QString> look(const WindowDriver& app, Duration lastAction = {});

private:
    struct Seen {
        Context where;
        Duration since{};
        QString what;
        Duration limit{};
    };

    QHash<const Element*, Seen> seen_;
};

/// The names and figures of the members and workspaces that `first` may see and `second` may not: full names,
/// addresses, agent codes, salaries and workspace names.
QStringList privateWords(const sandbox::Company& company, Account first, Account second);

/// Those of `words` that the screen shows, in a text, a spoken label or a tooltip.
QStringList shownAmong(const Driver& app, const QStringList& words);

/// Where the screen shows `word`: the names of the views around each sight of it.
QStringList whereShown(const Driver& app, const QString& word);

} // namespace tempi
