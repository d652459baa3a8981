/*
 * Compares printed, rounded and parsed numbers with exact expectations, including the French forms
 * with a decimal comma. Printing and rounding always give a result, even for NaN or huge values,
 * while the parsers answer with an empty optional when the text is not acceptable as a whole.
 */
#include "core/numbers.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tempi {
namespace {

TEST(Numbers, PrintHalvesAwayFromZeroAndNeverMinusZero) {
    // 2.5 and -0.125 are exact halves in binary and go away from zero. 1.005 is stored slightly
    // below its name, so it gives 1.00. A value that rounds to nothing loses its minus sign, as
    // -0.04 does.
    const std::pair<QString, QStringView> cases[] = {
        {fixed(2.5, 0), u"3"},
        {fixed(-0.125, 2), u"-0.13"},
        {fixed(1.005, 2), u"1.00"},
        {fixed(-0.04, 1), u"0.0"},
        {fixedTrimmed(100, 2), u"100"},
        {fixedTrimmed(0.6250, 4), u"0.625"},
        {shortest(500), u"500.0"},
        {shortest(0.1), u"0.1"},
        {padded(-7), u"-07"},
        {grouped(-123456, u","), u"-123,456"},
        {grouped(999, u","), u"999"},
        {groupDigits(u"1234567.8912"_s, u" "), u"1 234 567.8912"},
        {frenchInteger(-1000), u"-1 000"},
        {frenchInteger(4246), u"4 246"},
        {frenchDecimal(1234.5, 2), u"1 234,5"},
        {frenchDecimal(-0.004, 2), u"0"},
        {frenchDecimal(12.0, 1), u"12"},
        {frenchDecimal(1250000.25, 1), u"1 250 000,3"},
        {frenchFixed(12, 1), u"12,0"},
        {frenchAmount(2500.5), u"2 500,50"},
        {frenchAmount(10000), u"10 000"},
        {frenchAmount(12.004), u"12"},
        {frenchAmount(-0.001), u"0"},
        {frenchAmount(0.125), u"0,13"},
        {frenchTyped(1500.5, 2), u"1500,5"},
        {frenchTyped(-0.0, 1), u"0"},
    };
    for (const auto& [printed, expected] : cases) EXPECT_EQ(printed, expected.toString());
}

TEST(Numbers, StayDefinedOnWildInput) {
    EXPECT_EQ(roundToInt(-2.5), -3);
    EXPECT_EQ(roundToInt(NAN), 0);
    EXPECT_EQ(roundToInt64(1e300), std::numeric_limits<qint64>::max());
    // With the bounds crossed the lower one wins, where std::clamp would be undefined.
    EXPECT_EQ(clamp(5, 3, 1), 3);
    EXPECT_EQ(clamp(std::nan(""), 0, 1), 0);
}

TEST(Numbers, ReadOnlyPlainFiniteDecimals) {
    EXPECT_EQ(parseInt(u" +42 "), 42);
    EXPECT_EQ(parseDouble(u"-1.5e2"), -150);
    EXPECT_EQ(parseDecimal(u"0,625"), 0.625);
    // The last text is a whole number but exceeds the range of int.
    for (const QStringView text : {u"", u"1.0", u"1,000", u"0x10", u"3000000000"}) EXPECT_FALSE(parseInt(text));
    for (const QStringView text : {u"", u"nan", u"inf", u"1e999", u"1,500", u"-"}) EXPECT_FALSE(parseDouble(text));
    EXPECT_EQ(parsePlainDecimal(u"140000.5"), 140000.5);
    // Stricter than parseDouble: no exponent, no surrounding space, no bare point.
    for (const QStringView text : {u"", u"1e308", u"-0", u"+5", u"1.", u".5", u"1.2.3", u" 5", u"0x10"})
        EXPECT_FALSE(parsePlainDecimal(text)) << text.toString().toStdString();
}

} // namespace
} // namespace tempi
