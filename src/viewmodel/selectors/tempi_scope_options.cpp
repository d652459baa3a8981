#include "viewmodel/selectors/tempi_scope_options.h"

#include "domain/people/tempi_person_name.h"
#include "domain/people/tempi_privacy.h"
#include "viewmodel/tempi_member_rules.h"
#include "viewmodel/tempi_planning_team_catalog.h"

namespace tempi {
namespace {

/// Only what could be read on screen matches, so a search cannot reveal a masked identity.
bool matchesQuery(const TempiMemberProfile& member, const QString& query) {
    const auto holdsQuery = [&](const QString& text) { return text.toLower().contains(query); };
    return query.isEmpty() || holdsQuery(tempiMemberName(member)) ||
           holdsQuery(tempiPrivateIdentity(trimmed(member.email))) ||
           holdsQuery(tempiPrivateIdentity(trimmed(member.groupName)));
}

} // namespace

QString tempiMemberName(const TempiMemberProfile& member) {
    if (tempiPrivacyMaskingEnabled().value()) return u"Membre"_s;
    return tempiPersonDisplayName(member.displayName, cleaned(member.groupName).value_or(u"Membre Tempiro"_s));
}

QString tempiMemberSubtitle(const TempiMemberProfile& member) {
    if (tempiPrivacyMaskingEnabled().value()) return member.isOnline ? u"En ligne"_s : u"Hors ligne"_s;
    const QString presence = member.isOnline ? u"en ligne"_s : u"hors ligne"_s;
    return joinNonBlank(
        {firstCleaned({member.groupName, member.shiftName}), member.effectiveEligible ? presence : u"désactivé"_s},
        u" - ");
}

TempiScopeOption tempiMemberScopeOption(const TempiMemberProfile& member) {
    const bool selectable = tempiIsRealUserUid(member.userUid);
    const QString subtitle = selectable ? tempiMemberSubtitle(member) : u"Compte non lié"_s;
    return {.title = tempiMemberName(member),
            .subtitle = tempiMemberIsActive(member) ? subtitle : subtitle + u" - inactif"_s,
            .selection = {.memberUid = member.userUid},
            .avatarUrl = member.avatarUrl,
            .online = member.isOnline,
            .selectable = selectable};
}

QList<TempiScopeOption> tempiScopeOptions(const TempiScopeDialogData& data, const QString& query, bool showInactive) {
    const auto team = tempiPlanningTeamUsers(data.groups, cleaned(data.selection.teamId));
    const QString wanted = normalized(query);
    const OptionalText ownUid = cleaned(data.ownUserId);

    QList<TempiScopeOption> first{{.title = u"Tous les employés"_s, .subtitle = u"Dans les équipes sélectionnées"_s}};
    QList<TempiScopeOption> others;
    for (const TempiMemberProfile& member : data.members) {
        if (team && !team->contains(member.userUid)) continue;
        if (tempiMemberIsActive(member) == showInactive || !matchesQuery(member, wanted)) continue;
        (member.userUid == ownUid ? first : others).append(tempiMemberScopeOption(member));
    }
    return showInactive ? others : first + others;
}

} // namespace tempi
