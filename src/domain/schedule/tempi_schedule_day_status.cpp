/*
 * Decides what a schedule cell says about its day: the live state for today, a judgement from the
 * tracked history for past days, and nothing for the future. The entry point settles date, history
 * and presence first, then hands worked days to a comparison of tracked with planned time; rest
 * days matter only if the agent was present. Past results carry a short label and a multi-line
 * detail text built from the same reading.
 */
#include "domain/schedule/tempi_schedule_day_status.h"

#include "core/enum_text.h"
#include "domain/format/tempi_formatters.h"

namespace tempi {
namespace {

// What one past day is judged on, in seconds. A planned value of 0 stands for a day off and keeps
// the percentage out of the details.
struct Reading {
    QString status;
    qint64 planned = 0;
    qint64 tracked = 0;
    // What the cell plans today, when it is not what the day had.
    std::optional<qint64> displayedPlanned;
};

QString percentOf(double value) {
    return tempiFormatPercent(value);
}

QString timeOf(const std::optional<WallClock>& time) {
    return tempiFormatTime(time);
}

QString historyText(QDate date, const TempiScheduleHistoryDay& day, const Reading& reading) {
    const TempiDailyHistoryBucket& bucket = day.bucket;
    QStringList lines{u"Historique du "_s + tempiFormatDate(date), u"Statut : "_s + reading.status};
    QString followed = u"Suivi : "_s + tempiFormatDuration(reading.tracked);
    // Also guards the division. With 14400 seconds tracked of 28800 planned the line ends in 50
    // percent.
    if (reading.planned >= 1)
        followed += u" / %1 (%2)"_s.arg(tempiFormatDuration(reading.planned),
                                        percentOf(double(reading.tracked) * 100 / double(reading.planned)));
    lines.append(followed);
    // Says that the comparison used the hours recorded for that day and not those of the cell.
    if (day.scheduledSeconds > 0) lines.append(u"Référence : horaire historique de cette journée"_s);
    // The cell's present hours are mentioned only when both values are above 0 and differ, so that
    // a schedule changed since then explains the gap.
    if (reading.planned > 0 && reading.displayedPlanned && *reading.displayedPlanned > 0 &&
        *reading.displayedPlanned != reading.planned)
        lines.append(u"Horaire affiché actuellement : "_s + tempiFormatDuration(*reading.displayedPlanned));
    lines.append(u"Actif : "_s + tempiFormatDuration(bucket.effectiveActiveSeconds()));
    lines.append(u"Productif : "_s + tempiFormatDuration(bucket.effectiveProductiveSeconds()));
    lines.append(u"Neutre : "_s + tempiFormatDuration(bucket.effectiveNeutralSeconds()));
    lines.append(u"Inactif : "_s + tempiFormatDuration(bucket.effectiveIdleSeconds()));
    if (bucket.timeAtWorkSeconds() > 0)
        lines.append(u"Temps au travail : "_s + tempiFormatDuration(bucket.timeAtWorkSeconds()));
    if (day.checkIns > 0) lines.append(u"Pointages : "_s + QString::number(day.checkIns));
    lines.append(u"Productivité : "_s + percentOf(bucket.productivityPercent()));
    lines.append(u"Arrivée : "_s + timeOf(bucket.arrivalTime()));
    lines.append(u"Départ : "_s + timeOf(bucket.departureTime()));
    return lines.join(u'\n');
}

TempiScheduleDayStatus pastStatus(TempiScheduleDayStatusKind kind, QDate date, const TempiScheduleHistoryDay& day,
                                  const Reading& reading, QString label) {
    return {.kind = kind, .details = historyText(date, day, reading), .label = std::move(label)};
}

std::optional<TempiScheduleDayStatus> plannedDayStatus(const TempiScheduleCell& cell, QDate date,
                                                       const TempiScheduleHistoryDay& day, bool presence) {
    const qint64 displayed = qint64(cell.expectedWorkMinutes) * 60;
    // Hours recorded in the history win over the cell's: with 28800 seconds recorded and a cell of
    // 540 minutes (32400), the day is judged on 28800.
    const qint64 planned = day.scheduledSeconds >= 1 ? day.scheduledSeconds : displayed;
    // Without planned time there is nothing to measure against, and the division below needs a
    // value above 0.
    if (planned < 1) return std::nullopt;
    const qint64 tracked = day.bucket.effectiveTrackedSeconds();
    const QString on = tempiFormatDate(date);
    if (tracked >= 1) {
        const double ratio = double(tracked) * 100 / double(planned);
        // Only two kinds come from tracked time. 27000 of 28800 seconds is 93.75 percent, thus
        // partial; below 50 percent the kind stays partial and just the wording changes.
        const auto kind = ratio >= 100 ? TempiScheduleDayStatusKind::complete : TempiScheduleDayStatusKind::partial;
        const QString status = ratio >= 100  ? u"Présence complète"_s
                               : ratio >= 50 ? u"Présence partielle"_s
                                             : u"Présence insuffisante (moins de 50 %)"_s;
        return pastStatus(kind, date, day, {status, planned, tracked, displayed},
                          u"%1 le %2, %3"_s.arg(status, on, percentOf(ratio)));
    }
    // Tracked time was handled above, so presence here rests on a check-in or time at work. It
    // keeps a day without tracking from being called an absence.
    if (presence)
        return pastStatus(TempiScheduleDayStatusKind::partial, date, day,
                          {u"Présence détectée, suivi détaillé indisponible"_s, planned, 0, displayed},
                          u"Présence détectée le %1, suivi indisponible"_s.arg(on));
    // Reached only with a history entry for the day that shows no sign of presence; a day without
    // an entry gets no status at all.
    return pastStatus(TempiScheduleDayStatusKind::absent, date, day,
                      {u"Absence : aucune activité suivie"_s, planned, 0, displayed}, u"Absent le "_s + on);
}

} // namespace

QString tempiScheduleDayStatusName(TempiScheduleDayStatusKind kind) {
    static constexpr const char16_t* kNames[] = {u"liveOnline", u"liveOffline", u"complete", u"partial", u"absent"};
    return enumText(kind, kNames);
}

TempiScheduleDayStatus tempiScheduleLiveStatus(bool online) {
    if (online) return {TempiScheduleDayStatusKind::liveOnline, u"Statut actuel : en ligne"_s, u"Agent en ligne"_s};
    return {TempiScheduleDayStatusKind::liveOffline, u"Statut actuel : hors ligne"_s, u"Agent hors ligne"_s};
}

std::optional<TempiScheduleDayStatus> tempiScheduleDayStatusFor(const TempiScheduleAgent* agent,
                                                                const TempiScheduleCell& cell,
                                                                const TempiScheduleHistorySnapshot& history,
                                                                bool online, const QString&, QDate today) {
    // A cell without a date in the current cycle cannot be matched to a day.
    if (!cell.dateForCurrentCycle) return std::nullopt;
    const QDate date = *cell.dateForCurrentCycle;
    // Today comes before the history check, so the live state shows even while the history is not
    // loaded. `online` plays no part for other days.
    if (date == today) return tempiScheduleLiveStatus(online);
    if (date > today || !history.loaded) return std::nullopt;

    // A missing agent and a blank identifier both end in no lookup, hence no status.
    const QString userUid = agent ? trimmed(agent->userUid) : QString();
    const TempiScheduleHistoryDay* day = userUid.isEmpty() ? nullptr : history.dayFor(userUid, date);
    if (!day) return std::nullopt;
    const qint64 tracked = day->bucket.effectiveTrackedSeconds();
    // Any one sign is enough: a tracked second, a check-in or a second at work.
    const bool presence = tracked >= 1 || day->checkIns >= 1 || day->bucket.timeAtWorkSeconds() >= 1;
    // Each code other than rest takes this path, where an absence can be reported; a rest day
    // without presence gives no status.
    if (cell.shiftCode != kTempiRestShift) return plannedDayStatus(cell, date, *day, presence);
    if (!presence) return std::nullopt;
    // Planned time is 0 and the displayed plan stays unset, so the details give the tracked time
    // without a percentage or a comparison of hours.
    return pastStatus(TempiScheduleDayStatusKind::partial, date, *day, {u"Présence hors planning"_s, 0, tracked},
                      u"Présence hors planning le "_s + tempiFormatDate(date));
}

} // namespace tempi
