// What an agent's file holds beside the profile: former addresses, employment facts and the accompaniment code.

#include "sandbox/procedures/agent_records.h"

#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/procedures/management.h"

#include <cmath>

namespace tempi::sandbox {
namespace {

// No starting salary is stored, so it is derived from the current one: 150000 gives 120000.
constexpr double kStartingShareOfSalary = 0.8;

// Lives in the sandbox's state, so the procedures here and accompanimentCodeOf see the same
// records. The multimap lets one user keep several former addresses.
struct AgentFiles {
    QMultiMap<QString, QString> formerEmails;   // by user uid
    QHash<QString, QString> accompanimentCodes; // by agent profile id
};

// Ownership is checked before the lookup, so a caller who is not an owner gets the same refusal
// whether or not the profile exists. A member of another workspace is reported as not found, like
// an unknown id.
Member& ownedAgent(const Call& call) {
    if (!call.user().isOwner()) deny("workspace_owner_required");
    Member* member = call.company().findMember(call["p_agent_profile_id"].text());
    if (!member || member->workspaceId != call.workspace().id) refuse("P0002", "agent_profile_not_found");
    return *member;
}

Json emailHistory(Call& call) {
    JsonArray rows;
    for (const Member* member : call.members()) {
        // values() returns the addresses of one key with the most recently inserted first, so the
        // latest former address leads.
        for (const QString& email : call.state<AgentFiles>().formerEmails.values(member->userUid))
            rows.append(JsonObject{{"user_uid", member->userUid}, {"old_email", email}});
    }
    return rows;
}

// Makes all its checks before the first change, so a refused request leaves the member, the user
// and the history as they were.
Json replaceEmail(Call& call) {
    Member& member = ownedAgent(call);
    Company& company = call.company();
    const QString email = normalized(call["p_new_email"].text());
    if (!looksLikeEmail(email)) refuse("22023", "invalid_email");
    // The caller has to name the address it believes current; if that has changed meanwhile, the
    // request is refused. Only the parameter is normalized here, so member.email has to be stored
    // in normalized form.
    if (normalized(call["p_old_email"].text()) != member.email) refuse("40001", "old_email_changed");
    // Has to come before the search for duplicates, which would find the member's own address and
    // report it as in use.
    if (email == member.email) refuse("22023", "email_unchanged");
    if (std::ranges::count(company.members, email, &Member::email) > 0 ||
        std::ranges::count(company.users, email, &User::email) > 0)
        refuse("23505", "email_already_in_use");

    // The exchange stores the new address and hands the old one to the history in one step.
    call.state<AgentFiles>().formerEmails.insert(member.userUid, std::exchange(member.email, email));
    // The sign-in user holds its own copy of the address, which has to follow the member's.
    for (User& user : company.users)
        if (user.uid == member.userUid) user.email = email;
    return JsonObject{{"ok", true}};
}

Json employmentFacts(Call& call) {
    call.requireOwner();
    JsonArray facts;
    for (const Member* member : call.members()) {
        facts.append(JsonObject{{"agent_profile_id", member->agentProfileId},
                                {"work_start_date", member->hiredOn},
                                {"starting_salary_fcfa", std::round(member->salaryFcfa * kStartingShareOfSalary)},
                                {"declared_current_salary_fcfa", member->salaryFcfa},
                                {"declared_job_function", member->jobTitle}});
    }
    return JsonObject{{"facts", facts}};
}

// A missing code is read as an empty string, which nonEmpty deals with for the answer.
Json accompanimentCode(Call& call) {
    const QString id = memberOfWorkspace(call, "p_agent_profile_id").agentProfileId;
    return envelopeOf(call).set("code", nonEmpty(call.state<AgentFiles>().accompanimentCodes.value(id)));
}

Json setAccompanimentCode(Call& call) {
    const QString id = ownedAgent(call).agentProfileId;
    auto& codes = call.state<AgentFiles>().accompanimentCodes;
    // A null code removes the entry, also when there was none, and the answer is then that of the
    // reading procedure.
    if (call["p_code"].isNull()) {
        codes.remove(id);
        return accompanimentCode(call);
    }
    const QString code = call["p_code"].asString();
    if (!matches(anchoredPattern(u"[A-Z0-9]{4,12}"_s), code)) refuse("22023", "accompaniment_code_invalid");
    // key() falls back to the agent's own id when nobody holds the code, so a free code and the
    // agent's present one both pass. If A holds "AB12", a request for B finds A and is refused.
    // This keeps codes unique.
    if (codes.key(code, id) != id) refuse("23505", "accompaniment_code_taken");
    codes.insert(id, code);
    return accompanimentCode(call);
}

const Procedure kHistory{"rpc_agent_email_history_v1", "p_workspace_id", emailHistory};
const Procedure kReplace{"rpc_replace_member_email_v1", "p_workspace_id p_agent_profile_id p_old_email p_new_email",
                         replaceEmail};
const Procedure kFacts{"rpc_get_agent_employment_facts_v1", "p_workspace_id", employmentFacts};
const Procedure kCode{"rpc_get_agent_accompaniment_code_v1", "p_workspace_id p_agent_profile_id", accompanimentCode};
const Procedure kSetCode{"rpc_set_agent_accompaniment_code_v1", "p_workspace_id p_agent_profile_id p_code",
                         setAccompanimentCode};

} // namespace
// Reads the store that setAccompanimentCode writes, but from the sandbox itself, so no caller's
// rights are checked.
QString accompanimentCodeOf(Sandbox& sandbox, const QString& agentProfileId) {
    return sandbox.state<AgentFiles>().accompanimentCodes.value(agentProfileId);
}

} // namespace tempi::sandbox
