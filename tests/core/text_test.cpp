/*
 * Checks the text helpers: cleaning and sorting lists, joining texts without ambiguity, reducing
 * input to one line and matching whole patterns. Several tests compare constData() as well as
 * content, because equal pointers show that a list was handed back without a copy. Those tests
 * then change the list, to show that no outdated answer is given.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

TEST(Text, CleansAndKeepsOrder) {
    EXPECT_EQ(firstCleaned({std::nullopt, u" \n"_s, u" a "_s}), u"a"_s);
    // Trimming comes before the search for repeats, so " b" falls away as a second "b".
    EXPECT_EQ(cleanedList({u"b "_s, u""_s, u"a"_s, u" b"_s}), (QStringList{u"b"_s, u"a"_s}));
    const std::pair<QStringList, QStringList> cases[] = {
        {{u"c"_s, u"a"_s, u"c"_s}, {u"c"_s, u"a"_s}},
        {{u"a"_s, u"a"_s}, {u"a"_s}},
        {{u"a"_s, u"b\t"_s}, {u"a"_s, u"b"_s}},
        {{u"\u00A0a"_s}, {u"a"_s}},
        {{}, {}},
    };
    for (const auto& [texts, expected] : cases)
        EXPECT_EQ(cleanedList(texts), expected) << texts.join(u',').toStdString();
}

TEST(Text, HandsBackAListCleanAlreadyAndCleansItAgainOnceChanged) {
    QStringList members{u"m2"_s, u"m1"_s, u"m3"_s};
    const QStringList clean = cleanedList(members);
    EXPECT_EQ(clean, members);
    EXPECT_EQ(clean.constData(), members.constData());
    EXPECT_EQ(cleanedList(members).constData(), members.constData());

    // Writing detaches members from the storage it shares with clean, so the earlier result keeps
    // its content.
    members[1] = u" m2 "_s;
    EXPECT_EQ(cleanedList(members), (QStringList{u"m2"_s, u"m3"_s}));
    members.append(u"m3"_s);
    // The list is now m2, m1, m3, m3: one repeat at the end is enough to need a new list.
    members[1] = u"m1"_s;
    EXPECT_EQ(cleanedList(members), (QStringList{u"m2"_s, u"m1"_s, u"m3"_s}));
    EXPECT_EQ(clean, (QStringList{u"m2"_s, u"m1"_s, u"m3"_s}));
}

TEST(Text, LengthPrefixedTellsEverySplitApart) {
    EXPECT_EQ(lengthPrefixed({u"abc", u"", u"d"}), u"3:abc0:1:d"_s);
    // The same few characters, split in ways that plain joining would confuse. {"ab", ""} is
    // written "2:ab0:", and {"2:ab"} becomes "4:2:ab", so a text that looks like a prefix is still
    // told apart.
    const std::initializer_list<QStringView> splits[] = {
        {u"ab", u""}, {u"a", u"b"}, {u"", u"ab"}, {u"ab"}, {u"2:ab"}, {u"1:a", u"b"}, {u"a", u"1:b"}, {},
    };
    // A set folds equal strings, so its size matches only if no two splits are written alike.
    QSet<QString> written;
    for (const auto& texts : splits) written.insert(lengthPrefixed(texts));
    EXPECT_EQ(written.size(), qsizetype(std::size(splits)));
}

TEST(Text, SortedDistinctKeepsEachItemOnceInOrder) {
    // The order is that of the code units, not of a language: Z is 0x5A, z is 0x7A and é is 0xE9.
    const std::pair<QStringList, QStringList> cases[] = {
        {{u"é"_s, u"z"_s, u"Z"_s, u"z"_s}, {u"Z"_s, u"z"_s, u"é"_s}},
        {{u"a"_s, u"b"_s, u"b"_s}, {u"a"_s, u"b"_s}},
        {{u"a"_s, u"c"_s, u"b"_s}, {u"a"_s, u"b"_s, u"c"_s}},
        {{u"b"_s, u"a"_s, u"b"_s, u"a"_s}, {u"a"_s, u"b"_s}},
        {{u"a"_s}, {u"a"_s}},
        {{}, {}},
    };
    for (const auto& [items, expected] : cases)
        EXPECT_EQ(sortedDistinct(items), expected) << items.join(u',').toStdString();

    const QStringList ascending{u"a"_s, u"b"_s, u"c"_s};
    EXPECT_EQ(sortedDistinct(ascending).constData(), ascending.constData());
    EXPECT_EQ(sortedDistinct(QList<int>{3, 1, 3, 2}), (QList<int>{1, 2, 3}));

    // The last list sorted is answered again while it is unchanged, and sorted anew once changed.
    QStringList members{u"m3"_s, u"m1"_s, u"m2"_s};
    const QStringList first = sortedDistinct(members);
    EXPECT_EQ(sortedDistinct(members).constData(), first.constData());
    // The change must reach neither the remembered answer nor the list handed out before.
    members[0] = u"m0"_s;
    EXPECT_EQ(sortedDistinct(members), (QStringList{u"m0"_s, u"m1"_s, u"m2"_s}));
    EXPECT_EQ(first, (QStringList{u"m1"_s, u"m2"_s, u"m3"_s}));
}

TEST(Text, OneLineKeepsNoControlCharacters) {
    // Tabs, line breaks and U+2028 become a space, while other control characters and direction
    // marks vanish without a gap. The joiner inside the emoji must stay, or one picture would fall
    // apart into two.
    const std::pair<QString, QStringView> cases[] = {
        {u" Équipe\tNord\n"_s, u"Équipe Nord"},
        {u"A"_s + QChar(0) + u"B" + QChar(0x7F) + QChar(0x9B), u"AB"},
        {u"\u202Egpj.exe\u202C"_s, u"gpj.exe"},
        {u"a\u2066b\u2069\u200Fc\u061C"_s, u"abc"},
        {u"l\u2028igne"_s, u"l igne"},
        {u"Awa 👩🏾‍💼 d’Abidjan"_s, u"Awa 👩🏾‍💼 d’Abidjan"},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(singleLine(typed), kept.toString());
}

TEST(Text, SortingKeepsTheOrderOfEquals) {
    QList<int> numbers, evenFirst;
    // The first fifty entries are the even numbers 0 to 98, the rest the odd ones: n = 50 gives 1
    // and n = 99 gives 99.
    for (int n = 0; n < 100; ++n) {
        numbers.append(n);
        evenFirst.append(n < 50 ? n * 2 : n * 2 - 99);
    }
    EXPECT_EQ(sorted(numbers, [](int n) { return n % 2; }), evenFirst);
}

TEST(Text, PatternsCoverTheWholeText) {
    EXPECT_TRUE(matches(anchoredPattern(u"a|b"_s), u"b"_s));
    // The anchors have to enclose the whole alternative: "^a|b$" would find the "a" that begins
    // "ab".
    EXPECT_FALSE(matches(anchoredPattern(u"a|b"_s), u"ab"_s));
    EXPECT_TRUE(isUuid(u"123e4567-e89b-12d3-A456-426614174000"_s));
    // A plain "$" also matches before a final line break, which must not pass here.
    EXPECT_FALSE(isUuid(u"123e4567-e89b-12d3-a456-426614174000\n"_s));
    // Some of these have the right length of 36 and fail on a moved hyphen, a full-width digit or
    // a leading space.
    for (const QString& notOne :
         {u""_s, u"123e4567-e89b-12d3-a456-42661417400"_s, u"123e4567e-89b-12d3-a456-426614174000"_s,
          u"123e4567-e89b-12d3-a456-42661417400g"_s, u"123e4567-e89b-12d3-a456_426614174000"_s,
          u"123e4567-e89b-12d3-a456-４26614174000"_s, u" 123e4567-e89b-12d3-a456-42661417400"_s})
        EXPECT_FALSE(isUuid(notOne)) << notOne.toStdString();
    EXPECT_TRUE(looksLikeEmail(u"awa@demo.test"_s));
    EXPECT_FALSE(looksLikeEmail(u"awa @demo.test"_s));
}

} // namespace
} // namespace tempi
