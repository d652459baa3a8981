#include "domain/performance/tempi_v32e_formatters.h"

#include "core/literals.h"
#include "core/numbers.h"

#include <cmath>

namespace tempi::performance {

namespace {

constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerMinute = 60;
const QString kNoValue = u"-"_s;

} // namespace

QString tempiFormatFcfa(double amount) {
    return frenchInteger(roundToInt64(amount)) + u" FCFA";
}

QString tempiFormatDuration(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    const qint64 hours = seconds / kSecondsPerHour;
    const qint64 minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    if (hours == 0) return QString::number(minutes) + u"min";
    return frenchInteger(hours) + u"h " + padded(minutes);
}

QString tempiFormatDate(const std::optional<QDate>& date) {
    if (!date || !date->isValid()) return kNoValue;
    return padded(date->day()) + u'/' + padded(date->month()) + u'/' + QString::number(date->year());
}

QString tempiFormatEuro(std::optional<double> amount) {
    if (!amount || !std::isfinite(*amount)) return kNoValue;
    return groupDigits(fixed(*amount, 2), u" ").replace(u'.', u',') + u" EUR";
}

} // namespace tempi::performance
