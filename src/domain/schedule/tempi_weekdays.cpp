/*
 * Turns loosely formatted weekdays and times into the forms that schedules use, dropping or
 * refusing what does not fit.
 */
#include "domain/schedule/tempi_weekdays.h"

#include "core/numbers.h"

namespace tempi {

QList<int> tempiWeekdaysFrom(const Json& value) {
    const auto isBracket = [](QChar unit) { return QStringView(u"{}[]\"").contains(unit); };
    const Json items = value.isArray() ? value : Json(value.text().removeIf(isBracket).split(u','));
    QList<int> days;
    for (const Json& item : items.items())
        if (const int day = item.integer(); day >= Qt::Monday && day <= Qt::Sunday) days.append(day);
    return sortedDistinct(days);
}

OptionalText tempiTimeOfDayFrom(const Json& value) {
    // Only the beginning is anchored, so "8:30:15" gives "08:30", while "24:00" gives nothing.
    static const QRegularExpression pattern(uR"(\A([01]?\d|2[0-3]):([0-5]\d))"_s);
    const auto match = pattern.match(value.text());
    if (!match.hasMatch()) return std::nullopt;
    return padded(match.captured(1).toInt()) + u':' + match.captured(2);
}

} // namespace tempi
