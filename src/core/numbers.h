// Rounding, printing and reading numbers, the same on every machine whatever its locale.
#pragma once

#include <QString>

#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>

namespace tempi {

/// Unlike std::clamp it is defined when `low` exceeds `high` (`low` wins), and the bounds take the value's type.
/// Not-a-number gives `low`.
template <class T>
constexpr T clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    if (value > high) value = high;
    return value >= low ? value : low;
}

/// Halves round away from zero. Values out of range saturate, and not-a-number gives 0.
qint64 roundToInt64(double value);
int roundToInt(double value);
int ceilToInt(double value);
qint64 truncateToInt64(double value);
double roundTo(double value, int decimals);

bool isWhole(double value);

/// These never print "-0".
QString padded(qint64 value, int width = 2);                ///< 7 → "07"
QString integerOrEmpty(std::optional<qint64> value);        ///< 12 → "12", none → ""
QString fixed(double value, int decimals);                  ///< 2.5, 0 → "3"
QString fixedTrimmed(double value, int decimals);           ///< at most so many decimals: 2.50 → "2.5", 2.00 → "2"
QString shortest(double value);                             ///< the shortest text that reads back: "87.5", "500.0"
QString grouped(qint64 value, QStringView separator);       ///< 1500, "," → "1,500"
QString groupDigits(QString number, QStringView separator); ///< the same on a printed number: "1500.25" → "1,500.25"

/// As a French reader reads numbers on screen: thousands grouped with a plain space and a decimal comma. Files keep
/// the formats their readers expect, and use the functions above.
QString frenchInteger(qint64 value);               ///< 1500 → "1 500"
QString frenchDecimal(double value, int decimals); ///< at most so many decimals: 1234.50, 2 → "1 234,5"
QString frenchFixed(double value, int decimals);   ///< every decimal kept: 12, 1 → "12,0"
QString frenchAmount(double value);                ///< a sum of money, whole or to the hundredth: 2500.5 → "2 500,50"
QString frenchTyped(double value, int decimals);   ///< as a field holds it, ungrouped: 1500.5, 2 → "1500,5"

/// Decimal digits with an optional sign and blanks around. Reals take a point and an exponent, never "nan" or "inf".
std::optional<int> parseInt(QStringView text);
std::optional<qint64> parseInt64(QStringView text);
std::optional<double> parseDouble(QStringView text);
std::optional<double> parseDecimal(QStringView text);      ///< as typed in a form: a comma may stand for the point
std::optional<double> parsePlainDecimal(QStringView text); ///< digits with at most one point: no sign, no exponent

/// The sum of `valueOf` (a member or a function) over `items`.
template <class Range, class ValueOf>
auto sumOf(const Range& items, ValueOf valueOf) {
    std::remove_cvref_t<std::invoke_result_t<ValueOf, decltype(*std::begin(items))>> total{};
    for (const auto& item : items) total += std::invoke(valueOf, item);
    return total;
}

} // namespace tempi
