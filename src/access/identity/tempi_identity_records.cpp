/*
 * Decodes the account platform's answers into plain value types. Each fromResponse() first has
 * response() check the contract version, then tests the answer's own fields and builds the result
 * with readers that throw, so no half-filled record reaches a caller. Where the caller passes a
 * user or workspace id, the answer must carry the same id.
 */
#include "access/identity/tempi_identity_records.h"

#include "access/identity/tempi_identity_protocol.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

using namespace TempiIdentityProtocol;

bool awaitsAdapter(const Json& record) {
    return record["product_adapter_status"] == "awaiting_product_adapter";
}

// A role other than "owner" is not refused but counts as not owning, so choice() labels it
// "Employé".
TempiIdentityWorkspace workspaceFrom(const Json& item) {
    return {uuid(item["workspace_id"]), identityText(item["name"]), item["role"] == "owner", awaitsAdapter(item)};
}

// A status other than "active" is read as inactive. Its permissions must still be valid, or the
// whole account is refused.
TempiIdentityMembership membershipFrom(const Json& item) {
    return {uuid(item["workspace_id"]), item["status"] == "active", identityApplications(item["applications"])};
}

} // namespace

TempiWorkspaceChoice TempiIdentityWorkspace::choice() const {
    return {workspaceId, name, isOwner ? u"Propriétaire"_s : u"Employé"_s,
            adapterPending ? u"Accès aux applications à confirmer"_s : u"Consulter les autorisations de cet espace"_s};
}

TempiIdentityDirectory TempiIdentityDirectory::fromResponse(const Json& answer) {
    response(answer);
    require(answer["items"].isArray() && answer["has_more"].isBool(), "Invalid workspace directory");

    TempiIdentityDirectory directory;
    QSet<QString> ids;
    for (const Json& item : answer["items"].items()) {
        directory.items.append(workspaceFrom(identityObject(item)));
        ids.insert(directory.items.last().workspaceId);
    }
    // The set drops repeated ids: three items of which two share an id give 2 against 3, and the
    // page is refused.
    require(ids.size() == directory.items.size(), "Duplicate workspace");
    // The cursor is read only when more pages follow, and must then be a UUID.
    if (answer["has_more"].isTrue()) directory.nextCursor = uuid(answer["next_cursor"]);
    return directory;
}

TempiIdentityAccount TempiIdentityAccount::fromResponse(const Json& answer, const QString& userId) {
    response(answer);
    // The id must be the caller's, so that an answer about another user is not taken for this
    // user's account.
    require(answer["user_uid"] == userId && answer["legacy_enforcement_changed"].isFalse() &&
                answer["email_verified"].isBool() && answer["managed_memberships"].isArray(),
            "Invalid identity context");

    TempiIdentityAccount account{answer["account"]["display_name"].ifString(), answer["email_verified"].isTrue()};
    // A null account is accepted and leaves the name unset; an account that is present must have a
    // string as its display name.
    require(answer["account"].isNull() || account.displayName, "Invalid identity account");
    for (const Json& item : answer["managed_memberships"].items())
        account.memberships.append(membershipFrom(identityObject(item)));
    return account;
}

// Scans the whole list instead of stopping at the first match, because fromResponse() lets
// duplicates through: two entries might differ in status or permissions, and picking either would
// be a guess. No match gives an empty result.
std::optional<TempiIdentityMembership> TempiIdentityAccount::membershipFor(const QString& workspaceId) const {
    std::optional<TempiIdentityMembership> found;
    for (const TempiIdentityMembership& membership : memberships) {
        if (membership.workspaceId != workspaceId) continue;
        require(!found, "Duplicate membership");
        found = membership;
    }
    return found;
}

TempiWorkspaceCapabilities TempiWorkspaceCapabilities::fromResponse(const Json& answer, const QString& workspaceId) {
    response(answer);
    require(answer["workspace_id"] == workspaceId && answer["application"] == "tempi" &&
                answer["scope"] == "workspace" && answer["legacy_enforcement_changed"].isFalse() &&
                answer["managed_membership"].isBool(),
            "Invalid workspace capabilities");

    const Json flags = identityObject(answer["capabilities"]);
    // All five flags must be booleans, though only two are copied below: a financial_read of
    // another type refuses the answer even for a caller who has no use for it.
    for (const char* flag : {"application_assigned", "financial_read", "financial_review", "employee_directory_manage",
                             "invitation_manage"})
        require(flags[flag].isBool(), "Invalid capability flag");
    return {.applicationAssigned = flags["application_assigned"].isTrue(),
            .canManageEmployees = flags["employee_directory_manage"].isTrue(),
            .managedMembership = answer["managed_membership"].isTrue(),
            .adapterPending = awaitsAdapter(answer)};
}

TempiIdentityAuthContract TempiIdentityAuthContract::fromResponse(const Json& answer) {
    response(answer);
    const OptionalText& host = deployment().dashboardHost;
    // The host is tested first: without one there is nothing to compare the recovery address with,
    // and *host would read an empty optional.
    require(host && answer["recovery_redirect_tempi"] == u"https://%1/?cv_identity_recovery=1"_s.arg(*host) &&
                answer["auth_provider"] == "supabase" && answer["signup_enabled"].isTrue() &&
                answer["email_confirmation_required"].isTrue() && answer["otp_create_user"].isFalse() &&
                answer["recovery_mode"] == "link_hash" && answer["legacy_otp_gate_changed"].isFalse(),
            "Unsupported identity authentication");
    return {};
}

} // namespace tempi
