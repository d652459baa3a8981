// What an owner should fix: members without a planning, a team or a device. The company begins with none.
#include "core/literals.h"
#include "sandbox/frame/call.h"
#include "sandbox/frame/registry.h"

namespace tempi::sandbox {
namespace {

// One cell other than rest, in any week of the rotation, is enough. An empty rotation gives false,
// so a member without any week counts as unplanned.
bool isPlanned(const Member& member) {
    return std::ranges::any_of(member.rotation, [](const auto& week) {
        return std::ranges::any_of(week, [](const PlanCell& cell) { return cell.kind != ShiftKind::rest; });
    });
}

// The problem is the end of a sentence that the member's name begins, hence its lower-case start.
// It holds accented text, so it must be decoded as UTF-8 before it is joined to the name.
JsonObject alert(const char* code, const Member& member, const char* title, const char* problem, const char* action,
                 const char* target) {
    return {{"code", code},         {"key", member.memberId},
            {"title", title},       {"detail", QString(member.displayName() + u' ' + QString::fromUtf8(problem))},
            {"action", action},     {"target", target},
            {"state", member.email}};
}

Json ownerAlerts(Call& call) {
    call.ownedWorkspace();
    JsonArray items;
    for (const Member* member : call.members()) {
        if (!member->active || member->archived) continue;
        // The three checks are independent: a member with no device, only rest days and no team
        // gets three items, in this order, all with the same key and told apart by their code.
        if (member->devices.isEmpty()) {
            // Only this alert carries a request_id, which here is the member's own id.
            items.append(alert("invitation_pending", *member, "Invitation sans réponse", "n’a relié aucun appareil.",
                               "Renvoyez-lui son lien Tempiro.", "resend_invitation")
                             .set("request_id", member->memberId));
        }
        if (!isPlanned(*member)) {
            items.append(alert("planning_missing", *member, "Planning vide", "n’a aucun jour de travail prévu.",
                               "Renseignez ses horaires pour que ses retards soient suivis.", "planning"));
        }
        if (member->teamId.isEmpty()) {
            items.append(alert("team_missing", *member, "Membre sans équipe", "ne fait partie d’aucune équipe.",
                               "Choisissez son équipe.", "teams"));
        }
    }
    return JsonObject{{"items", items}};
}

const Procedure kOwnerAlerts{"tempi_owner_config_alerts_v1", "p_workspace_id", ownerAlerts};

} // namespace
} // namespace tempi::sandbox
