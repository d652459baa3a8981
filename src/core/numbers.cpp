/*
 * Rounds, prints and reads numbers without consulting the machine's locale. The rounding functions
 * pass through `saturated`, which makes the cast to an integer defined for any double. Printing
 * builds on `fixed` and `groupDigits`, and the French forms swap the point for a comma last. The
 * readers let Qt convert and then refuse text with characters outside a short list.
 */
#include "core/numbers.h"

#include "core/literals.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tempi {

namespace {

template <class Integer>
Integer saturated(double whole) {
    using Limits = std::numeric_limits<Integer>;
    // Must come first, as both comparisons below are false for not-a-number.
    if (std::isnan(whole)) return 0;
    // The largest qint64 becomes 2^63 as a double, one more than the type holds, so equality has
    // to saturate too.
    if (whole >= static_cast<double>(Limits::max())) return Limits::max();
    if (whole <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Integer>(whole);
}

bool holdsOnly(QStringView text, QStringView allowed) {
    return std::ranges::all_of(text, [&](QChar unit) { return allowed.contains(unit); });
}

} // namespace

qint64 roundToInt64(double value) {
    return saturated<qint64>(std::round(value));
}
int roundToInt(double value) {
    return saturated<int>(std::round(value));
}
int ceilToInt(double value) {
    return saturated<int>(std::ceil(value));
}
qint64 truncateToInt64(double value) {
    return saturated<qint64>(value);
}

double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

bool isWhole(double value) {
    return std::isfinite(value) && value == std::trunc(value);
}

QString integerOrEmpty(std::optional<qint64> value) {
    return value ? QString::number(*value) : QString();
}

QString padded(qint64 value, int width) {
    QString text = QString::number(value);
    const int signs = value < 0 ? 1 : 0;
    // `width` counts digits and leaves out the sign: -7 with width 2 lacks one zero and gives
    // "-07".
    const qsizetype missing = width + signs - text.size();
    return missing > 0 ? text.insert(signs, QString(missing, u'0')) : text;
}

QString fixed(double value, int decimals) {
    // Only a multiple of 2^-(decimals + 1) can lie exactly halfway; a nudge settles it away from zero.
    const double halves = std::ldexp(value, decimals + 1);
    // For 2.5 and no decimals, `halves` is 5 and its half is not whole, so the value moves just
    // above 2.5 and prints as "3". Aiming at `value * 2` leads away from zero for either sign.
    if (isWhole(halves) && !isWhole(halves / 2)) value = std::nextafter(value, value * 2);
    const QString text = QString::number(value, 'f', decimals);
    // A small negative value can round to "-0.00"; with no other digit left, the sign goes.
    return text.startsWith(u'-') && holdsOnly(text, u"-0.") ? text.sliced(1) : text;
}

QString fixedTrimmed(double value, int decimals) {
    QString text = fixed(value, decimals);
    // Without a point the zeros belong to the number: "500" must not become "5".
    if (!text.contains(u'.')) return text;
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

QString shortest(double value) {
    if (isWhole(value)) return fixed(value, 1);
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString grouped(qint64 value, QStringView separator) {
    return groupDigits(QString::number(value), separator);
}

QString groupDigits(QString number, QStringView separator) {
    const qsizetype first = number.startsWith(u'-') ? 1 : 0;
    qsizetype end = first;
    while (end < number.size() && number.at(end).isDigit()) ++end;
    // Works from the right, so an insertion does not shift the places still to come: "1234567" is
    // split at 4, then at 1. Digits after a point lie beyond `end` and stay as they are.
    for (qsizetype at = end - 3; at > first; at -= 3) number.insert(at, separator);
    return number;
}

QString frenchInteger(qint64 value) {
    return grouped(value, u" ");
}

QString frenchDecimal(double value, int decimals) {
    return groupDigits(fixedTrimmed(value, decimals), u" ").replace(u'.', u',');
}

QString frenchFixed(double value, int decimals) {
    return groupDigits(fixed(value, decimals), u" ").replace(u'.', u',');
}

QString frenchTyped(double value, int decimals) {
    return fixedTrimmed(value, decimals).replace(u'.', u',');
}

QString frenchAmount(double value) {
    QString text = fixed(value, 2);
    if (text.endsWith(u".00")) text.chop(3);
    return groupDigits(text, u" ").replace(u'.', u',');
}

std::optional<qint64> parseInt64(QStringView text) {
    text = text.trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && holdsOnly(text, u"+-0123456789") ? std::optional(value) : std::nullopt;
}

std::optional<int> parseInt(QStringView text) {
    const auto value = parseInt64(text);
    // 3000000000 changes when cast to int, so the comparison refuses it.
    return value && *value == static_cast<int>(*value) ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

std::optional<double> parseDouble(QStringView text) {
    text = text.trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Qt also converts "nan" and "inf"; their letters are not in the list.
    return ok && holdsOnly(text, u"+-0123456789.eE") ? std::optional(value) : std::nullopt;
}

std::optional<double> parsePlainDecimal(QStringView text) {
    // The pattern covers the whole text, so even surrounding blanks, which `parseDouble` would
    // trim, are refused.
    static const QRegularExpression kPlain(QRegularExpression::anchoredPattern(uR"([0-9]+(?:\.[0-9]+)?)"_s));
    return kPlain.match(text.toString()).hasMatch() ? parseDouble(text) : std::nullopt;
}

std::optional<double> parseDecimal(QStringView text) {
    // A comma is never a thousands separator here: "1,500" reads as 1.5.
    return parseDouble(text.toString().replace(u',', u'.'));
}

} // namespace tempi
