/*
 * Reduces a schedule matrix to the agents that the planning shows. The agents are filtered,
 * deduplicated and relabelled first, then the matrix is rebuilt for that list; if this loses every
 * row, a second pass lets in those whom the first left out as non-employees.
 */
#include "viewmodel/tempi_schedule_filters.h"

#include "domain/people/tempi_person_name.h"
#include "domain/schedule/tempi_planning_models.h"
#include "platform/deployment.h"

namespace tempi {
namespace {

// The label is lowercased before the comparison, so the deployment's labels and fragments match
// only when written in lower case. A label must match whole, a fragment anywhere; an empty
// fragment would exclude everybody.
bool isEmployee(const TempiScheduleAgent& agent) {
    const QString label = agent.displayLabel.toLower();
    const auto isInLabel = [&](const QString& fragment) { return label.contains(fragment); };
    return !tempiIsPlanningOwnerRole(agent.roleCode) && !deployment().excludedEmployeeLabels.contains(label) &&
           std::ranges::none_of(deployment().excludedEmployeeFragments, isInLabel);
}

// The code decides first: "Mme." loses its dot and gives "Mme". The label's prefix counts only
// when the code is neither "mme" nor "m", and everything else becomes "M".
QString cleanCivility(QString civility, const QString& label) {
    const QString code = normalized(civility.remove(u'.'));
    const bool isMadam = code == u"mme" || (code != u"m" && normalized(label).startsWith(u"mme "));
    return isMadam ? u"Mme"_s : u"M"_s;
}

QList<TempiScheduleAgent> selectAgents(const QList<TempiScheduleAgent>& agents, bool includeOwners) {
    QList<TempiScheduleAgent> kept;
    QSet<QString> seen;
    for (TempiScheduleAgent agent : agents) {
        if (!agent.isActive || agent.isArchived || (!includeOwners && !isEmployee(agent))) continue;
        const QString identity = trimmed(firstCleaned({agent.userUid, agent.memberId, agent.agentProfileId}));
        if (seen.contains(identity)) continue;
        seen.insert(identity);
        // Reads the label's prefix, so it must run before the label is replaced below.
        agent.civility = cleanCivility(agent.civility, agent.displayLabel);
        agent.displayLabel = tempiCompactScheduleAgentLabel(agent);
        kept.append(agent);
    }
    return kept;
}

bool hasRows(const TempiTeamScheduleMatrix& matrix) {
    return !matrix.week1.isEmpty() || !matrix.week2.isEmpty();
}

} // namespace

bool tempiIsPlanningOwnerRole(const QString& roleCode) {
    const QString role = normalized(roleCode);
    return isOneOf(role, {u"admin", u"ceo"}) || containsAny(role, {u"owner", u"proprietaire", u"propriétaire"});
}

QString tempiCompactScheduleAgentLabel(const TempiScheduleAgent& agent) {
    return tempiPersonDisplayName(agent.displayLabel.isEmpty() ? agent.firstName : agent.displayLabel);
}

TempiTeamScheduleMatrix tempiPlanningEmployeesOnly(const TempiTeamScheduleMatrix& matrix) {
    const TempiTeamScheduleMatrix employees = tempiMatrixForAgents(matrix, selectAgents(matrix.agents, false));
    // A matrix that had no rows to begin with needs no second pass. That pass still drops inactive
    // and archived agents.
    if (hasRows(employees) || !hasRows(matrix)) return employees;
    return tempiMatrixForAgents(matrix, selectAgents(matrix.agents, true));
}

} // namespace tempi
