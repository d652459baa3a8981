/*
 * Cleans, tests, compares and joins texts, with absent and blank input mostly handled as one case.
 * The cleaning helpers build on each other: `normalized` and `cleaned` start from `trimmed`, while
 * `firstCleaned` and `cleanedList` pass what they find through `cleaned`. `cleanedList` also
 * remembers its last result on each thread.
 */
#include "core/text.h"

namespace tempi {

bool isBlank(const OptionalText& text) {
    return !text || QStringView(*text).trimmed().isEmpty();
}
QString trimmed(const OptionalText& text) {
    return text ? text->trimmed() : QString();
}
QString normalized(const OptionalText& text) {
    return trimmed(text).toLower();
}
OptionalText cleaned(const OptionalText& text) {
    return nonEmpty(trimmed(text));
}
OptionalText nonEmpty(const OptionalText& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

OptionalText firstCleaned(std::initializer_list<OptionalText> texts) {
    // Stops at the first text with something in it: absent, "  " and " a " give "a". If none has,
    // the result is absent.
    const auto found = std::ranges::find_if_not(texts, isBlank);
    return found == texts.end() ? std::nullopt : cleaned(*found);
}

QString singleLine(const QString& text) {
    const auto turnsDirection = [](char16_t unit) {
        return unit == 0x061C || unit == 0x200E || unit == 0x200F || (unit >= 0x202A && unit <= 0x202E) ||
               (unit >= 0x2066 && unit <= 0x2069);
    };
    QString line;
    line.reserve(text.size());
    for (const QChar unit : text) {
        // A plain or no-break space is a space separator, so it falls to the second branch and is
        // kept as it is. Each unit is replaced by itself, so "a\r\nb" gets two blanks.
        if (unit.isSpace() && (unit.category() == QChar::Other_Control || unit.category() == QChar::Separator_Line ||
                               unit.category() == QChar::Separator_Paragraph))
            line.append(u' ');
        else if (unit.category() != QChar::Other_Control && !turnsDirection(unit.unicode()))
            line.append(unit);
    }
    // Trimmed last, since a line break at either end has become a blank by now.
    return line.trimmed();
}

bool isOneOf(QStringView text, std::initializer_list<QStringView> candidates) {
    return std::ranges::any_of(candidates, [&](QStringView candidate) { return text == candidate; });
}

bool containsAny(QStringView text, std::initializer_list<QStringView> fragments) {
    return std::ranges::any_of(fragments, [&](QStringView fragment) { return text.contains(fragment); });
}

QString joinNonBlank(std::initializer_list<OptionalText> parts, QStringView separator) {
    QStringList kept;
    // Blank parts are left out before joining, so no separator is doubled: "a", absent and " b "
    // with ", " give "a, b".
    for (const OptionalText& part : parts)
        if (!isBlank(part)) kept.append(part->trimmed());
    return kept.join(separator);
}

int compareText(QStringView a, QStringView b) {
    // The comparison may return any integer, of which only the sign counts.
    return std::clamp(a.compare(b), -1, 1);
}

namespace {

bool isCleanText(const QString& text) {
    // As `trimmed` reads white space.
    return !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
}

/// Each item trimmed, not blank and given once.
bool isCleanList(const QStringList& texts) {
    if (!std::ranges::all_of(texts, isCleanText)) return false;
    // In strictly ascending order no item can repeat, so "a", "b", "c" needs no set. "b", "a" is
    // out of order and goes on to the check below.
    if (std::ranges::adjacent_find(texts, std::ranges::greater_equal()) == texts.end()) return true;
    QSet<QString> seen;
    seen.reserve(texts.size());
    for (const QString& text : texts) {
        if (seen.contains(text)) return false;
        seen.insert(text);
    }
    return true;
}

} // namespace

QStringList cleanedList(const QStringList& texts) {
    // The same members are cleaned again and again. A list that shares its storage with the last one found clean has
    // not changed since, as a change would have copied it; a list that is clean already is handed back as it stands.
    thread_local QStringList lastClean;
    // `lastClean` holds on to its storage, so an equal address cannot come from a newer list that
    // reuses freed memory.
    if (texts.constData() == lastClean.constData() && texts.size() == lastClean.size()) return texts;
    if (isCleanList(texts)) return lastClean = texts;

    QStringList kept;
    for (const QString& text : texts)
        if (const auto clean = cleaned(text)) kept.append(*clean);
    // Repeats are dropped after trimming, as " a" and "a" become equal only then.
    return lastClean = distinct(kept);
}

QString lengthPrefixed(std::initializer_list<QStringView> texts) {
    qsizetype size = 0;
    // Room for each length's digits and its colon. This is just a reservation; the text would
    // still grow if it fell short.
    for (const QStringView text : texts) size += text.size() + 12;
    QString joined;
    joined.reserve(size);
    // A reader takes as many units as the length says, so colons and digits inside a text cannot
    // be mistaken for a prefix: "a:b" and "c" give "3:a:b1:c".
    for (const QStringView text : texts) joined.append(QString::number(text.size())).append(u':').append(text);
    return joined;
}

QRegularExpression anchoredPattern(const QString& pattern, Qt::CaseSensitivity sensitivity) {
    // The pattern is anchored as a group, so both sides of an alternation such as "a|b" must match
    // the whole text.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              sensitivity == Qt::CaseSensitive ? QRegularExpression::NoPatternOption
                                                               : QRegularExpression::CaseInsensitiveOption);
}

bool matches(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

bool isUuid(const QString& text) {
    // Eight, four, four, four and twelve hexadecimal digits joined by hyphens, read without a pattern: a member
    // directory asks it of every member and agent several times over.
    constexpr qsizetype kLength = 36;
    if (text.size() != kLength) return false;
    for (qsizetype at = 0; at < kLength; ++at) {
        const char16_t unit = text[at].unicode();
        const bool hyphen = at == 8 || at == 13 || at == 18 || at == 23;
        const bool hex =
            (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
        // A hyphen place takes nothing but a hyphen, and every other place nothing but a
        // hexadecimal digit.
        if (hyphen ? unit != u'-' : !hex) return false;
    }
    return true;
}

bool looksLikeEmail(const QString& text) {
    static const auto pattern = anchoredPattern(uR"([^@]+@[^@]+\.[^@]+)"_s);
    return std::ranges::none_of(text, [](QChar unit) { return unit.isSpace(); }) && matches(pattern, text);
}

} // namespace tempi
