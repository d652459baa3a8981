/*
 * Reads a workspace's roster of agents from the backend's answer. The result takes the workspace
 * and the edit right, then has each row of the agents read as a profile, with names, salaries and
 * civility put into one form on the way. Reading does not fail on an answer of another shape, so
 * isRoster is the test that tells a real roster from one.
 */
#include "domain/people/tempi_agent_profile.h"

#include "domain/pay/tempi_salary.h"
#include "domain/people/tempi_person_name.h"

namespace tempi {

namespace {

// Gives the only two civilities that tempiAuthorName knows, or an empty text. A civility that is
// not recognised does not end the search: the sex is tried next, so an unknown civility with
// "female" gives "Mme".
QString civilityOf(const Json& row) {
    for (const char* key : {"civility", "sex"}) {
        // Without its points, "M." matches "m" and "Mr." matches "mr".
        const QString word = normalized(row[key].text().remove(u'.'));
        if (isOneOf(word, {u"mme", u"madame", u"f", u"female", u"femme"})) return u"Mme"_s;
        if (isOneOf(word, {u"m", u"mr", u"monsieur", u"male", u"homme"})) return u"M"_s;
    }
    return {};
}

} // namespace

// Salaries go through tempiStoredSalary, so an unusable figure becomes none, while the threshold
// note is taken as read. The id, the photo and the platform each have a second key.
TempiAgentProfile TempiAgentProfile::fromMap(const Json& row) {
    return {
        .agentProfileId = row.firstOf({"agent_profile_id", "id"}).text(),
        .workspaceId = row["workspace_id"].optText(),
        .memberId = row["member_id"].optText(),
        .userUid = row["user_uid"].optText(),
        .email = row["email"].optText(),
        .displayName = tempiPersonDisplayName(row["display_name"].optText()),
        .displayLabel = tempiPersonDisplayName(row["display_label"].optText()),
        // Sent back unchanged by a save without the shared identity, so an absent name stays absent.
        .displayFirstName = tempiPersonDisplayName(row["display_first_name"].optText(), {}),
        .civility = civilityOf(row),
        .agentCode = row["agent_code"].optText(),
        .avatarUrl = firstCleaned({row["avatar_url"].optText(), row["profile_photo_url"].optText()}),
        .roleCode = row["role_code"].text(),
        .salaryFcfa = tempiStoredSalary(row["salary_fcfa"]),
        .salaryEurEstimate = tempiStoredSalary(row["salary_eur_estimate"]),
        .salaryThresholdNote = row["salary_threshold_note"].optReal(),
        .billRef = row["bill_ref"].optText(),
        .auteurInvozaAlias = row["auteur_invoza_alias"].optText(),
        .publicNameRevision = row["public_name_revision"].optInteger(),
        .addOrder = row["add_order"].optInteger(),
        .lastSeenAt = row["last_seen_at"].optInstant(),
        .onlineStatus = row["online_status"].optText(),
        .devicePlatform = row.firstOf({"device_platform", "platform"}).optText(),
        .devicePlatforms = row["device_platforms"].texts(),
        .isOnline = row["is_online"].flag(),
        .trackingActive = row["tracking_active"].flag(),
        .isActive = row["is_active"].flag(),
        .isArchived = row["is_archived"].flag(),
    };
}

TempiAgentProfilesResult TempiAgentProfilesResult::fromMap(const Json& answer) {
    return {
        .workspaceId = answer["workspace_id"].text(),
        .workspaceName = answer.firstOf({"workspace_name", "workspace_label", "workspace_display_name"}).optText(),
        .canEdit = answer["can_edit"].flag(),
        .agents = answer["agents"].rows(TempiAgentProfile::fromMap),
    };
}

bool TempiAgentProfilesResult::isRoster(const Json& answer) {
    const OptionalText workspaceId = answer["workspace_id"].ifString();
    // An empty list of agents is still a roster, but a workspace id made of blanks is not. The id
    // is tested for presence before it is dereferenced.
    return answer.isObject() && answer["agents"].isArray() && workspaceId && !workspaceId->trimmed().isEmpty();
}

} // namespace tempi
