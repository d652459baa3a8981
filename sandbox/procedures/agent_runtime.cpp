/*
 * Plays the server's part towards the monitoring agent: it tracks productivity sessions, issues
 * sign-in tickets and reports agent versions. The session procedures go through sessionOf, which
 * finds or creates the state of one user, and activation and deactivation answer with the status
 * that results. A ticket is stored under its digest by issueTicket and looked up by
 * isAcknowledged, which stays false until something outside these procedures sets the ticket's
 * flag. Versions and download addresses are fixed values from agentVersionOf.
 */
#include "sandbox/procedures/agent_runtime.h"

#include <QCryptographicHash>

#include "sandbox/frame/registry.h"
#include "sandbox/frame/tokens.h"

namespace tempi::sandbox {
namespace {

// Counted per calendar day in the workspace's time zone.
constexpr int kActivationsPerDay = 2;
// Sets how far ahead the reported expiry lies: a ticket issued at 09:00 says 09:10.
constexpr Duration kTicketValidity = 10min;

// The list holds one date per activation, so a day on which the user activated twice is in it
// twice. Dates of earlier days stay but do not count towards today's limit.
struct Session {
    bool active = false;
    QList<QDate> activations;
};

using SessionsByUser = QHash<QString, Session>;

/// That of `p_user_uid`, else the caller's own.
Session& sessionOf(const Call& call) {
    const QString& caller = call.user().uid;
    // Resolved before the session lookup, so a call that is rejected here leaves no new entry
    // behind.
    call.workspace();
    // A missing p_user_uid reads as the caller, so leaving it out and naming oneself come to the
    // same.
    const bool own = call["p_user_uid"].text(caller) == caller;
    // The member lookup runs only for somebody else's session, so a caller who is not a member can
    // still have one. The subscript creates an inactive session without activations on first use.
    return call.state<SessionsByUser>()[own ? caller : call.member("p_user_uid").userUid];
}

// The date depends on the zone: 23:30 UTC on the 4th is already the 5th one hour further east. The
// daily limit thus starts afresh at the workspace's midnight.
QDate todayOf(const Call& call) {
    return dayOf(presentMinute(), call.workspace().timezone);
}

// Needs a session that is off and a place left today. Deactivating does not give a place back:
// after two rounds of on and off the third activation has to wait for the next day.
bool canActivate(const Call& call, const Session& session) {
    return !session.active && session.activations.count(todayOf(call)) < kActivationsPerDay;
}

/// The row of `app_versions` for that platform's agent.
JsonObject agentVersionOf(Platform platform) {
    // Whatever is not Windows gets the Android values, so a further platform would need a case of
    // its own here.
    const bool windows = platform == Platform::windows;
    const QString url = u"https://downloads.demo.test/downloads/tempiro-agent/"_s +
                        (windows ? u"Tempiro-2.4.1-Setup.exe"_s : u"Tempiro-Android-1.8.0-v42-internal-test.apk"_s);
    return {{"platform", QString(u"tempiro_agent_"_s + nameOf(platform))},
            {"latest_version", windows ? "2.4.1" : "1.8.0"},
            {"min_version", windows ? "2.3.0" : "1.6.0"},
            {"url_link", url},
            {"download_url", url}};
}

// Apart from the session flag the answer is fixed, and the version is the Windows one whatever the
// caller runs.
Json runtimeStatus(Call& call) {
    return JsonArray{JsonObject{{"blocked", false},
                                {"runtime_status", "ok"},
                                {"latest_version", agentVersionOf(Platform::windows)["latest_version"]},
                                {"version_status", "ok"},
                                {"active_productivity_session", sessionOf(call).active}}};
}

Json sessionStatus(Call& call) {
    const Session& session = sessionOf(call);
    return JsonArray{JsonObject{{"active_session", session.active},
                                {"activations_today", session.activations.count(todayOf(call))},
                                {"idle_cutoff_minutes", 60},
                                {"can_activate", canActivate(call, session)},
                                {"blocked", false}}};
}

// An activation that is not possible is no error: nothing changes and the answer is the current
// status, so the caller has to read active_session and can_activate.
Json activate(Call& call) {
    if (Session& session = sessionOf(call); canActivate(call, session)) {
        session.active = true;
        session.activations.append(todayOf(call));
    }
    return sessionStatus(call);
}

Json deactivate(Call& call) {
    sessionOf(call).active = false;
    return sessionStatus(call);
}

Json issueTicket(Call& call) {
    call.workspace();
    const QString ticket = randomToken();
    // Only the digest is kept, in lower-case hexadecimal; the ticket itself appears in this answer
    // and cannot be read back later.
    const QByteArray digest = QCryptographicHash::hash(ticket.toUtf8(), QCryptographicHash::Sha256);
    call.state<AgentTickets>().issued.append(
        {QString::fromLatin1(digest.toHex()), call["p_device_identifier"].text(), call["p_device_nonce"].text()});
    return JsonArray{JsonObject{{"ticket", ticket},
                                {"expires_at", now() + kTicketValidity},
                                {"launch_url", QString(u"tempiro-agent://auth?ticket="_s + ticket)},
                                {"loopback_url", call["p_loopback_url"]},
                                {"runtime_status", "ok"},
                                {"download_url", agentVersionOf(Platform::windows)["download_url"]}}};
}

// Fingerprint, device and nonce have to match on one and the same ticket, which must also be
// acknowledged. With no tickets issued the answer is false.
Json isAcknowledged(Call& call) {
    return std::ranges::any_of(call.state<AgentTickets>().issued, [&](const AgentTicket& ticket) {
        return ticket.acknowledged && call["p_ticket_fingerprint"] == ticket.fingerprint &&
               call["p_device_identifier"] == ticket.deviceIdentifier && call["p_device_nonce"] == ticket.deviceNonce;
    });
}

/// A device is tracked where the member who signs in on it works.
Json trackingScope(Call& call) {
    const Member* member = call.company().findMember(call.user().uid);
    // A caller who is not a member gets an empty list and no refusal.
    if (!member) return JsonArray();
    return JsonArray{JsonObject{{"workspace_id", member->workspaceId},
                                {"workspace_name", call.company().workspaceOf(*member).name},
                                {"member_id", member->memberId},
                                {"scope_kind", "member"}}};
}

JsonArray agentVersions(Call&) {
    return {agentVersionOf(Platform::windows), agentVersionOf(Platform::android)};
}

Json publicAgentVersion(Call& call) {
    JsonArray rows = agentVersions(call);
    // The platform is compared with the full name, such as "tempiro_agent_windows"; an unknown one
    // leaves an empty list.
    rows.removeIf([&](const Json& row) { return row["platform"] != call["p_platform"]; });
    return rows;
}

const Procedure kStatus{"rpc_tempi_runtime_status", "p_user_uid?", runtimeStatus};
const Procedure kWorkspaceStatus{"rpc_workspace_runtime_status_r17t", "p_workspace_id p_user_uid", runtimeStatus};
const Procedure kSession{"rpc_productivity_session_status", "p_user_uid?", sessionStatus};
const Procedure kWorkspaceSession{"rpc_workspace_productivity_session_status_r17t", "p_workspace_id p_user_uid",
                                  sessionStatus};
// Declares no parameters, so sessionOf falls back to the caller: nobody switches another user's
// session through this procedure or the next.
const Procedure kActivate{"rpc_activate_productivity_session", "", activate};
const Procedure kDeactivate{"rpc_deactivate_productivity_session", "", deactivate};
const Procedure kIssueTicket{"rpc_issue_agent_auth_ticket_v17b",
                             "p_workspace_id p_device_id? p_device_identifier? p_device_nonce? p_loopback_url? "
                             "p_platform? p_app_version?",
                             issueTicket};
const Procedure kAcknowledged{"rpc_agent_auth_handoff_acknowledged_r20e",
                              "p_ticket_fingerprint p_device_identifier p_device_nonce", isAcknowledged};
const Procedure kTrackingScope{"rpc_resolve_agent_tracking_scope_v17c", "p_device_identifier p_platform",
                               trackingScope};
// Open to callers who are not signed in, so its handler must not depend on call.user().
const Procedure kPublicVersion{"rpc_public_agent_app_version", "p_platform", publicAgentVersion, Callers::anyone};
const Table kVersions{"public.app_versions", agentVersions};

} // namespace
} // namespace tempi::sandbox
