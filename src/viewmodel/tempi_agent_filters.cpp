#include "viewmodel/tempi_agent_filters.h"

#include "viewmodel/page_cache/tempi_panel_preferences.h"

namespace tempi {
namespace {

using Presence = TempiAgentsPresenceFilter;

const QString kPanel = u"agents"_s;

constexpr std::array<QStringView, 4> kPresenceNames = {u"all", u"online", u"offline", u"inactive"};

QChar folded(QChar unit) {
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> letters;
        const auto add = [&](QStringView accented, char plain) {
            for (QChar letter : accented) letters.insert(letter, QChar(plain));
        };
        add(u"àáâäãå", 'a');
        add(u"ç", 'c');
        add(u"èéêë", 'e');
        add(u"ìíîï", 'i');
        add(u"ñ", 'n');
        add(u"òóôöõ", 'o');
        add(u"ùúûü", 'u');
        add(u"ýÿ", 'y');
        return letters;
    }();
    return table.value(unit, unit);
}

QString searchableText(const TempiAgentProfile& agent, const QStringList& formerEmails) {
    QStringList parts{agent.displayName,
                      agent.displayLabel,
                      agent.displayFirstName,
                      agent.auteurInvozaAlias.value_or(QString()),
                      agent.email.value_or(QString()),
                      agent.agentCode.value_or(QString())};
    parts.append(formerEmails);
    return tempiNormalizeAgentSearch(parts.join(u' '));
}

} // namespace

QString tempiAgentsPresenceName(TempiAgentsPresenceFilter presence) {
    return kPresenceNames[size_t(presence)].toString();
}

std::optional<TempiAgentsPresenceFilter> tempiAgentsPresenceNamed(QStringView name) {
    for (size_t index = 0; index < kPresenceNames.size(); ++index)
        if (kPresenceNames[index] == name) return TempiAgentsPresenceFilter(index);
    return std::nullopt;
}

bool tempiAgentIsActive(const TempiAgentProfile& agent) {
    return agent.isActive && !agent.isArchived;
}

QSet<TempiAgentPlatformFilter> tempiAgentPlatforms(const TempiAgentProfile& agent) {
    QSet<TempiAgentPlatformFilter> platforms;
    for (const QString& platform : agent.devicePlatforms) platforms.insert(tempiAgentPlatformFromValue(platform));
    if (!isBlank(agent.devicePlatform)) platforms.insert(tempiAgentPlatformFromValue(agent.devicePlatform));
    return platforms;
}

QList<TempiAgentProfile> tempiFilterAgentsByPresence(const QList<TempiAgentProfile>& agents,
                                                     TempiAgentsPresenceFilter presence) {
    QList<TempiAgentProfile> kept;
    for (const TempiAgentProfile& agent : agents) {
        const bool active = tempiAgentIsActive(agent);
        const bool keep = presence == Presence::all       ? active
                          : presence == Presence::online  ? active && agent.isOnline
                          : presence == Presence::offline ? active && !agent.isOnline
                                                          : !active;
        if (keep) kept.append(agent);
    }
    return kept;
}

QList<TempiAgentProfile> tempiFilterAgentsByPlatform(const QList<TempiAgentProfile>& agents,
                                                     TempiAgentPlatformFilter platform) {
    if (platform == TempiAgentPlatformFilter::all) return agents;
    QList<TempiAgentProfile> kept;
    for (const TempiAgentProfile& agent : agents)
        if (agent.isOnline && tempiAgentPlatforms(agent).contains(platform)) kept.append(agent);
    return kept;
}

QList<TempiAgentProfile> tempiFilterAgents(const QList<TempiAgentProfile>& agents, TempiAgentPlatformFilter platform,
                                           TempiAgentsPresenceFilter presence) {
    return tempiFilterAgentsByPlatform(tempiFilterAgentsByPresence(agents, presence), platform);
}

TempiAgentsFilterCounts tempiAgentFilterCounts(const QList<TempiAgentProfile>& searched,
                                               TempiAgentPlatformFilter platform, TempiAgentsPresenceFilter presence) {
    TempiAgentsFilterCounts counts;
    for (const TempiAgentProfile& agent : tempiFilterAgentsByPlatform(searched, platform)) {
        if (!tempiAgentIsActive(agent)) {
            ++counts.presenceInactive;
            continue;
        }
        ++counts.presenceAll;
        ++(agent.isOnline ? counts.presenceOnline : counts.presenceOffline);
    }
    for (const TempiAgentProfile& agent : tempiFilterAgentsByPresence(searched, presence)) {
        if (!tempiAgentIsActive(agent) || !agent.isOnline) continue;
        ++counts.platformAll;
        const auto platforms = tempiAgentPlatforms(agent);
        counts.platformWindows += platforms.contains(TempiAgentPlatformFilter::windows);
        counts.platformAndroid += platforms.contains(TempiAgentPlatformFilter::android);
        counts.platformOther += platforms.contains(TempiAgentPlatformFilter::other);
    }
    return counts;
}

QString tempiNormalizeAgentSearch(const QString& text) {
    const QString lowered = text.toLower().trimmed();
    QString normal;
    normal.reserve(lowered.size());
    bool afterSpace = false;
    for (QChar unit : lowered) {
        if (unit.isSpace()) {
            if (!afterSpace) normal.append(u' ');
            afterSpace = true;
            continue;
        }
        afterSpace = false;
        normal.append(folded(unit));
    }
    return normal;
}

QList<TempiAgentProfile> tempiSearchAgents(const QList<TempiAgentProfile>& agents,
                                           const QList<TempiAgentEmailChange>& changes, const QString& query) {
    const QString normal = tempiNormalizeAgentSearch(query);
    if (normal.isEmpty()) return agents;
    const QStringList tokens = normal.split(u' ', Qt::SkipEmptyParts);
    QHash<QString, QStringList> former;
    for (const TempiAgentEmailChange& change : changes) former[change.userUid].append(change.oldEmail);

    QList<TempiAgentProfile> found;
    for (const TempiAgentProfile& agent : agents) {
        const QString text = searchableText(agent, agent.userUid ? former.value(*agent.userUid) : QStringList());
        if (std::ranges::all_of(tokens, [&](const QString& token) { return text.contains(token); }))
            found.append(agent);
    }
    return found;
}

QList<TempiOldEmailMatch> tempiOldEmailMatches(const QList<TempiAgentProfile>& agents,
                                               const QList<TempiAgentEmailChange>& changes, const QString& query) {
    const QString normal = tempiNormalizeAgentSearch(query);
    if (normal.isEmpty() || changes.isEmpty()) return {};
    QHash<QString, const TempiAgentProfile*> byUser;
    for (const TempiAgentProfile& agent : agents)
        if (agent.userUid) byUser.insert(*agent.userUid, &agent);

    QList<TempiOldEmailMatch> matches;
    for (const TempiAgentEmailChange& change : changes) {
        const TempiAgentProfile* agent = byUser.value(change.userUid);
        if (!agent) continue;
        const QString current = agent->email.value_or(QString());
        if (tempiNormalizeAgentSearch(change.oldEmail).contains(normal) &&
            !tempiNormalizeAgentSearch(current).contains(normal))
            matches.append({change.oldEmail, current, agent->displayLabel});
    }
    return matches;
}

void TempiAgentFiltersController::bind(const QString& scopeKey) {
    if (scopeKey_ == scopeKey) return;
    scopeKey_ = scopeKey;
    const auto stored = TempiPanelPreferences::load(scopeKey, kPanel);
    presence_ = tempiAgentsPresenceNamed(stored.value(u"presence"_s)).value_or(Presence::all);
    platform_ = tempiAgentPlatformNamed(stored.value(u"platform"_s)).value_or(TempiAgentPlatformFilter::all);
    query_ = stored.value(u"query"_s);
    notifyListeners();
}

void TempiAgentFiltersController::setQuery(const QString& text) {
    query_ = text;
    changed();
}

void TempiAgentFiltersController::setPresence(TempiAgentsPresenceFilter presence) {
    presence_ = presence;
    if (presence == Presence::all) platform_ = TempiAgentPlatformFilter::all;
    changed();
}

void TempiAgentFiltersController::setPlatform(TempiAgentPlatformFilter platform) {
    platform_ = platform;
    changed();
}

void TempiAgentFiltersController::changed() {
    if (scopeKey_)
        TempiPanelPreferences::save(*scopeKey_, kPanel,
                                    {{u"presence"_s, tempiAgentsPresenceName(presence_)},
                                     {u"platform"_s, tempiAgentPlatformName(platform_)},
                                     {u"query"_s, query_}});
    notifyListeners();
}

} // namespace tempi
