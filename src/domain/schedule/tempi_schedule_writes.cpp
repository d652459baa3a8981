/*
 * Reduces a batch of cell changes to one write per cell and derives a text key from the result.
 * Since the batch is reduced before its key is built, the order of writes to different cells does
 * not affect the key.
 */
#include "domain/schedule/tempi_schedule_writes.h"

#include <QMap>

namespace tempi {

QString TempiScheduleCellWrite::cellKey() const {
    return QStringList{agentProfileId, QString::number(weekNo), QString::number(weekday)}.join(u':');
}

// Absent values leave their place empty: agent "a", week 2, weekday 3 and code 5 without custom
// values give "a:2:3:5::::".
QString TempiScheduleCellWrite::mutationKey() const {
    const QString pause = customPauseMinutes ? QString::number(*customPauseMinutes) : QString();
    return cellKey() + u':' + QString::number(shiftCode) + u"::" + customStartTime.value_or(QString()) + u':' +
           customEndTime.value_or(QString()) + u':' + pause;
}

JsonObject TempiScheduleCellWrite::toPayload() const {
    return {
        {"agent_profile_id", agentProfileId},
        {"week_no", weekNo},
        {"weekday", weekday},
        {"shift_code", shiftCode},
        {"shift_template_id", shiftTemplateId},
        {"custom_start_time", customStartTime},
        {"custom_end_time", customEndTime},
        {"custom_pause_minutes", customPauseMinutes},
    };
}

QList<TempiScheduleCellWrite> tempiCanonicalScheduleWrites(const QList<TempiScheduleCellWrite>& writes) {
    QMap<QString, TempiScheduleCellWrite> byCell;
    // Inserting replaces an earlier write of the same cell. Keys sort as text, so week 10 comes
    // before week 2.
    for (const TempiScheduleCellWrite& write : writes) byCell.insert(write.cellKey(), write);
    return byCell.values();
}

QString tempiScheduleWritesMutationKey(const QString& prefix, const QList<TempiScheduleCellWrite>& writes) {
    QStringList keys;
    for (const TempiScheduleCellWrite& write : tempiCanonicalScheduleWrites(writes)) keys.append(write.mutationKey());
    return prefix + u'|' + keys.join(u'|');
}

} // namespace tempi
