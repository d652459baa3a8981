/*
 * Turns backend rows into invitations, collaborators, applications and the capability to invite,
 * and holds the rules on what may be done with them. Each fromMap fills in defaults and settles
 * competing fields, so the can… methods test only the stored fields. A request is checked by
 * validate before it is sent, with its address put in the form given by normalizedEmail. Codes for
 * roles and statuses are translated here too, each with an answer for an unknown code.
 */
#include "domain/people/tempi_scoped_access.h"

#include "core/clock.h"
#include "domain/people/tempi_person_name.h"

#include <QRegularExpression>

namespace tempi {

namespace {

QString lowered(const QString& status) {
    return status.toLower();
}

/// Trimmed, or none when nothing is left.
OptionalText trimmedText(const Json& value) {
    return cleaned(value.optText());
}

// Gives back the chosen text as it came, not trimmed, and a null string when every candidate is
// blank.
QString firstFilled(std::initializer_list<QString> texts) {
    for (const QString& text : texts)
        if (!isBlank(text)) return text;
    return {};
}

} // namespace

TempiTeamApplication TempiTeamApplication::fromMap(const Json& row) {
    return {.key = row["key"].text(),
            .name = row["name"].text(),
            .description = row["description"].text(),
            .logo = row["logo"].text(),
            .selectable = row["selectable"].flag(true),
            .accessNote = row["access_note"].text()};
}

// A blank copyable_link is stored as none, so the presence of copyableLink means that there is
// some text to copy.
TempiScopedInvite TempiScopedInvite::fromMap(const Json& row) {
    return {.id = row.firstOf({"invite_id", "id"}).text(),
            .teamId = row["team_id"].text(),
            .teamName = row["team_name"].text(),
            .invitedEmail = row["invited_email"].text(),
            .jobTitle = row["job_title"].text(),
            .status = row["status"].text(),
            .expiresAt = row["expires_at"].optDateTime(),
            .copyableLink = trimmedText(row["copyable_link"])};
}

// The status is compared in lower case, so "ACTIVE" counts as well; any other status refuses.
bool TempiScopedInvite::canRevoke() const {
    return lowered(status) == u"active";
}

// Tests for exclusion, unlike canRevoke: an active, expired or revoked invitation can be reissued,
// and so can one whose status is not known here.
bool TempiScopedInvite::canReissue() const {
    const QString state = lowered(status);
    return state != u"consumed" && state != u"deleted";
}

bool TempiScopedInvite::canDelete() const {
    return lowered(status) != u"deleted";
}

// The order of the checks decides which message is returned, since only the first failure is
// reported. The address is tested trimmed, matching normalizedEmail, so blanks around it are no
// reason to refuse. An expiry equal to the present moment is already too late.
std::optional<QString> TempiScopedInviteRequest::validate() const {
    if (isBlank(workspaceId)) return u"Workspace Tempiro requis."_s;
    if (isBlank(teamId)) return u"Choisissez une équipe."_s;
    if (!looksLikeEmail(invitedEmail.trimmed())) return u"Saisissez une adresse e-mail valide."_s;
    if (isBlank(jobTitle)) return u"Le poste est obligatoire."_s;
    if (expiresAt <= now()) return u"La date d'expiration doit être future."_s;
    return std::nullopt;
}

QString TempiScopedInviteRequest::normalizedEmail() const {
    return invitedEmail.trimmed().toLower();
}

// Joins two sources that may disagree. For the member and team fields the directory entry wins and
// the row fills the gaps; for the address and the name the row comes first. With no name in
// either, the address serves as the name, and tempiPersonDisplayName supplies its fallback when
// that is blank too. Any single sign of archiving is enough, and a tempi_active that is not true
// is one of them, so a row without that field counts as archived.
TempiScopedCollaborator TempiScopedCollaborator::fromMap(const Json& row, const Json& entry) {
    const auto either = [&](JsonKey key) { return entry[key].optText() ? entry[key].optText() : row[key].optText(); };
    const QString email = firstFilled({row["employee_email"].text(), row["email"].text(), entry["email"].text()});
    const QString name = firstFilled({row["display_name"].text(), entry["display_name"].text(), email});
    return {.requestId = row["request_id"].text(),
            .memberId = either("member_id"),
            .teamId = either("team_id"),
            .teamName = either("team_name"),
            .email = email,
            .displayName = tempiPersonDisplayName(name),
            .jobTitle = row["job_title"].text(),
            .archived = row["is_archived"].flag() || entry["is_archived"].flag() || !row["archived_at"].isNull() ||
                        !row["tempi_active"].isTrue()};
}

// Both identifiers are needed: requestId comes from the row alone, while memberId may be none for
// someone missing from the directory.
bool TempiScopedCollaborator::canChangeTeam() const {
    return !archived && !requestId.isEmpty() && !isBlank(memberId);
}

std::optional<TempiDeliveryTeamRole> tempiDeliveryTeamRoleFromSystemKey(const OptionalText& key) {
    using enum TempiDeliveryTeamRole;
    // Searches through the keys that tempiDeliveryTeamRoleSystemKey writes, so a key is spelled in
    // one place only. An absent key equals none of them and gives no role. A new role must be
    // added to this list as well as to the switches.
    for (const auto role : {courier, manager, supervisor})
        if (key == tempiDeliveryTeamRoleSystemKey(role)) return role;
    return std::nullopt;
}

QString tempiDeliveryTeamRoleSystemKey(TempiDeliveryTeamRole role) {
    switch (role) {
    case TempiDeliveryTeamRole::courier: return u"delivery"_s;
    case TempiDeliveryTeamRole::manager: return u"delivery_manager"_s;
    case TempiDeliveryTeamRole::supervisor: return u"delivery_supervisor"_s;
    }
    // Reached only by a value outside the enumeration; it gives a null string.
    return {};
}

QString tempiDeliveryTeamRoleJobTitle(TempiDeliveryTeamRole role) {
    switch (role) {
    case TempiDeliveryTeamRole::courier: return u"Livreur"_s;
    case TempiDeliveryTeamRole::manager: return u"Manager livraison"_s;
    case TempiDeliveryTeamRole::supervisor: return u"Superviseur livraison"_s;
    }
    return {};
}

TempiLernixInviteStatus tempiLernixInviteStatusFromKey(const QString& key) {
    using enum TempiLernixInviteStatus;
    static const QHash<QString, TempiLernixInviteStatus> kStatuses{
        {u"ready"_s, ready},
        {u"active"_s, active},
        {u"revoked"_s, revoked},
        {u"expired"_s, expired},
        {u"missing_workspace"_s, missingWorkspace},
        {u"permission_denied"_s, permissionDenied},
        {u"invalid_code"_s, invalidCode},
    };
    // backendPending has no entry of its own: it is what every unlisted key gives, and the lookup
    // is case-sensitive.
    return kStatuses.value(key, backendPending);
}

// Blank optional texts become none, so a blank workspace_label gives way to workspace_name instead
// of hiding it.
TempiLernixInviteCapability TempiLernixInviteCapability::fromMap(const Json& answer) {
    return {.status = tempiLernixInviteStatusFromKey(answer["status"].text()),
            .message = answer["message"].text(u"Invitation Lernix prête"_s),
            .workspaceId = trimmedText(answer["workspace_id"]),
            .workspaceLabel = trimmedText(answer["workspace_label"]) ? trimmedText(answer["workspace_label"])
                                                                     : trimmedText(answer["workspace_name"]),
            .inviteToken = trimmedText(answer["invite_token"]),
            .copyableLink = trimmedText(answer["copyable_link"]),
            .employeeLoginLink = trimmedText(answer["employee_login_link"])};
}

} // namespace tempi
