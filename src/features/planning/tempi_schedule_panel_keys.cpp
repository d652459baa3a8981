/*
 * Hands out each text by reference from a memo whose tuple holds the values it depends on.
 * Anything new that goes into a text belongs in its tuple too, or an outdated text would be
 * returned.
 */
#include "features/planning/tempi_schedule_panel_keys.h"

#include "core/text.h"

namespace tempi {

const QString& TempiSchedulePanelKeys::people(const TempiScopedCacheKey& key, const OptionalText& teamId,
                                              const OptionalText& selectedUserUid) {
    return people_.get(std::tuple(key.actorUid, key.workspaceId, key.actorScope, key.supportMode, key.filters, teamId,
                                  selectedUserUid),
                       [&] {
                           // No team and an empty team id give the same text.
                           return QStringList{key.workspaceIdentity(), key.canonicalFilters(),
                                              teamId.value_or(QString()), trimmed(selectedUserUid)}
                               .join(u'|');
                       });
}

const QString& TempiSchedulePanelKeys::presence(const TempiSchedule& matrix) {
    // Static, because the caller receives a reference.
    static const QString loading = u"loading"_s;
    if (!matrix) return loading;
    return presence_.get(std::tuple(matrix->workspace.id, matrix->agents), [&] {
        QStringList ids;
        for (const TempiScheduleAgent& agent : matrix->agents) ids.append(agent.agentProfileId);
        // Workspace w with agents a and b gives "w|a,b".
        return matrix->workspace.id + u'|' + ids.join(u',');
    });
}

} // namespace tempi
