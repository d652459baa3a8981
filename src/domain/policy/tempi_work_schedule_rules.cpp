#include "domain/policy/tempi_work_schedule_rules.h"

#include <QRegularExpression>

#include "core/date_time.h"
#include "core/numbers.h"

namespace tempi {

namespace {

constexpr int kMinutesPerDay = 24 * 60;
const QString kNoTime = u"--:--"_s;

bool hasTimeShape(const QString& text) {
    static const QRegularExpression shape(u"^\\d\\d:\\d\\d$"_s);
    return shape.match(text).hasMatch();
}

QString joinedIdentity(const TempiMemberProfile& member) {
    QStringList parts;
    for (const OptionalText& part : {member.displayName, member.email, OptionalText(member.userUid), member.groupName})
        if (part && !part->isEmpty()) parts.append(*part);
    return parts.join(u' ').toLower();
}

} // namespace

OptionalText tempiScheduleCleanTime(const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) return std::nullopt;
    static const QRegularExpression leading(u"^(\\d{1,2}):(\\d{2})"_s);
    const auto match = leading.match(value);
    if (!match.hasMatch()) return value;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59) return value;
    return padded(hour) + u':' + padded(minute);
}

std::optional<int> tempiScheduleToInt(const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) return std::nullopt;
    return parseInt(value);
}

QString tempiScheduleAddMinutes(const QString& time, int minutes) {
    const QStringList parts = time.split(u':');
    const int hours = parseInt(parts.value(0)).value_or(0);
    const int past = parseInt(parts.value(1)).value_or(0);
    const qint64 total = qint64(hours) * 60 + past + minutes;
    // The remainder of a negative total is negative: bring it back into the day.
    const int ofDay = int(((total % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay);
    return padded(ofDay / 60) + u':' + padded(ofDay % 60);
}

QString tempiScheduleLateFrom(const OptionalText& start, const std::optional<int>& graceMinutes) {
    if (!start || !graceMinutes) return kNoTime;
    return tempiScheduleAddMinutes(*start, *graceMinutes + 1);
}

QString tempiSchedulePreviewText(const TempiWorkspaceSchedulePolicy& policy) {
    return u"Cet employé sera considéré en retard à partir de "_s +
           tempiScheduleLateFrom(policy.workStart, policy.lateToleranceMinutes) + u" · Fin attendue : "_s +
           policy.workEnd.value_or(kNoTime) + u" · Début : "_s + policy.workStart.value_or(kNoTime);
}

OptionalText tempiValidateSchedulePolicy(const TempiWorkspaceSchedulePolicy& policy) {
    const QList<std::pair<QString, OptionalText>> times{{u"Début de journée"_s, policy.workStart},
                                                        {u"Fin de journée"_s, policy.workEnd},
                                                        {u"Pause déjeuner début"_s, policy.lunchBreakStart},
                                                        {u"Pause déjeuner fin"_s, policy.lunchBreakEnd}};
    for (const auto& [label, value] : times)
        if (value && !hasTimeShape(*value)) return label + u" doit être au format HH:MM."_s;
    for (const auto& minutes :
         {policy.lateToleranceMinutes, policy.earlyLeaveToleranceMinutes, policy.minimumProductiveMinutes})
        if (minutes && *minutes < 0) return u"Les tolérances doivent être positives."_s;
    if (policy.activeDays.isEmpty()) return u"Sélectionnez au moins un jour actif."_s;
    return std::nullopt;
}

std::optional<QList<int>> tempiScheduleTypedDays(const QString& text) {
    QList<int> days;
    for (const QString& piece : text.split(u',')) {
        const auto day = parseInt(piece.trimmed());
        if (day && *day >= 1 && *day <= 7 && !days.contains(*day)) days.append(*day);
    }
    if (days.isEmpty()) return std::nullopt;
    std::ranges::sort(days);
    return days;
}

std::optional<QDate> tempiScheduleTypedDate(const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) return std::nullopt;
    return parseDate(value);
}

bool tempiScheduleMemberMatches(const TempiMemberProfile& member, const QString& search) {
    const QString wanted = search.trimmed().toLower();
    return wanted.isEmpty() || joinedIdentity(member).contains(wanted);
}

QList<TempiMemberProfile> tempiScheduleMembersFound(const QList<TempiMemberProfile>& members, const QString& search,
                                                    int limit) {
    QList<TempiMemberProfile> found;
    for (const auto& member : members) {
        if (found.size() >= limit) break;
        if (tempiScheduleMemberMatches(member, search)) found.append(member);
    }
    return found;
}

QList<TempiEmployeeScheduleOverride> tempiScheduleOverridesWith(const QList<TempiEmployeeScheduleOverride>& overrides,
                                                                const TempiEmployeeScheduleOverride& saved) {
    QList<TempiEmployeeScheduleOverride> result;
    for (const auto& exception : overrides)
        if (exception.employeeUserId != saved.employeeUserId) result.append(exception);
    result.append(saved);
    return result;
}

} // namespace tempi
