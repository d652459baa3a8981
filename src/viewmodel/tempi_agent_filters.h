// How the agents page narrows its roster: by presence, by kind of device, and by a search that also knows the
// agents' former addresses. The choices are kept for each workspace view.
#pragma once

#include "core/notifier.h"
#include "data/api/tempi_agent_email_api.h"
#include "domain/activity/tempi_agent_platform.h"
#include "domain/people/tempi_agent_profile.h"

#include <QSet>

namespace tempi {

enum class TempiAgentsPresenceFilter { all, online, offline, inactive };

QString tempiAgentsPresenceName(TempiAgentsPresenceFilter presence);
std::optional<TempiAgentsPresenceFilter> tempiAgentsPresenceNamed(QStringView name);

/// Active: neither switched off nor archived.
bool tempiAgentIsActive(const TempiAgentProfile& agent);

/// The kinds of every device that the agent was seen on; empty when none is known.
QSet<TempiAgentPlatformFilter> tempiAgentPlatforms(const TempiAgentProfile& agent);

QList<TempiAgentProfile> tempiFilterAgentsByPresence(const QList<TempiAgentProfile>& agents,
                                                     TempiAgentsPresenceFilter presence);
/// Any kind but `all` keeps only online agents.
QList<TempiAgentProfile> tempiFilterAgentsByPlatform(const QList<TempiAgentProfile>& agents,
                                                     TempiAgentPlatformFilter platform);
QList<TempiAgentProfile> tempiFilterAgents(const QList<TempiAgentProfile>& agents, TempiAgentPlatformFilter platform,
                                           TempiAgentsPresenceFilter presence);

struct TempiAgentsFilterCounts {
    int presenceAll = 0;
    int presenceOnline = 0;
    int presenceOffline = 0;
    int presenceInactive = 0;
    int platformAll = 0;
    int platformWindows = 0;
    int platformAndroid = 0;
    int platformOther = 0;

    bool operator==(const TempiAgentsFilterCounts&) const = default;
};

/// The presence chips count under the chosen kind of device, the device chips the online active agents under the
/// chosen presence.
TempiAgentsFilterCounts tempiAgentFilterCounts(const QList<TempiAgentProfile>& searched,
                                               TempiAgentPlatformFilter platform, TempiAgentsPresenceFilter presence);

/// Lower case, trimmed, white space runs made one blank and accents dropped.
QString tempiNormalizeAgentSearch(const QString& text);

/// Every word of the query must be found among the agent's names, address, code and former addresses.
QList<TempiAgentProfile> tempiSearchAgents(const QList<TempiAgentProfile>& agents,
                                           const QList<TempiAgentEmailChange>& changes, const QString& query);

struct TempiOldEmailMatch {
    QString oldEmail;
    QString currentEmail;
    QString label;

    bool operator==(const TempiOldEmailMatch&) const = default;
};

/// The former addresses that hold the query while the agent's present one does not.
QList<TempiOldEmailMatch> tempiOldEmailMatches(const QList<TempiAgentProfile>& agents,
                                               const QList<TempiAgentEmailChange>& changes, const QString& query);

/// The three choices of the page, stored for each workspace view as they change.
class TempiAgentFiltersController : public Notifier {
public:
    TempiAgentsPresenceFilter presence() const { return presence_; }
    TempiAgentPlatformFilter platform() const { return platform_; }
    const QString& query() const { return query_; }

    /// Starts again from the stored choices of another view; nothing for the same one.
    void bind(const QString& scopeKey);

    void setQuery(const QString& text);
    /// All agents is all devices too.
    void setPresence(TempiAgentsPresenceFilter presence);
    void setPlatform(TempiAgentPlatformFilter platform);

private:
    void changed();

    TempiAgentsPresenceFilter presence_ = TempiAgentsPresenceFilter::all;
    TempiAgentPlatformFilter platform_ = TempiAgentPlatformFilter::all;
    QString query_;
    std::optional<QString> scopeKey_;
};

} // namespace tempi
