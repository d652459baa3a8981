/*
 * Reads single JSON values into typed ones and ends in one and the same FormatError for whatever
 * is out of shape. The string readers build on text(), which bounds, checks and trims; matching()
 * then holds the result against a pattern. Since the checks go through require(), a caller gets a
 * whole value or an exception.
 */
#include "access/tempi_reviewer_protocol.h"

#include "core/errors.h"
#include "core/text.h"

#include <algorithm>

namespace tempi::TempiReviewerProtocol {
namespace {

/// From this many digits on, a text may hold a telephone number.
constexpr int kTelephoneDigits = 7;

const QString kTimeOfDay = uR"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d)"_s;

// `maximum` bounds the raw text and the pattern sees the trimmed one, so a uuid of 36 characters
// with a space after it fails at 37.
QString matching(const Json& value, int maximum, const QRegularExpression& pattern) {
    const QString read = text(value, maximum);
    require(matches(pattern, read));
    return read;
}

qsizetype digitCount(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

qsizetype letterCount(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    return std::count_if(characters.begin(), characters.end(), [](uint c) { return QChar::isLetter(c); });
}

bool mayBeTelephoneNumber(const QString& name) {
    static const QRegularExpression run(uR"(\+?[0-9][0-9 ().-]*[0-9])"_s);
    static const QRegularExpression label(uR"(^(tel|tél|telephone|téléphone|phone|mobile|whatsapp)[\s:+.-])"_s,
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    for (const auto& match : run.globalMatch(name)) {
        if (digitCount(match.captured()) >= kTelephoneDigits) return true;
    }
    // Other separators break the runs above: "06/12/34/56" gives four runs of two, yet eight
    // digits against no letters. "Studio 2024" has four digits and stays.
    const qsizetype digits = digitCount(name);
    return digits >= kTelephoneDigits && (digits >= 2 * letterCount(name) || name.contains(label));
}

} // namespace

void invalid() {
    throw FormatError(u"Invalid reviewer response."_s);
}

void require(bool condition) {
    if (!condition) invalid();
}

QString text(const Json& value, int maximum) {
    // Anything but a string reads as empty and so fails as blank.
    const QString raw = value.ifString().value_or(QString());
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    // Controls are looked for before trimming, so a trailing line break fails too.
    require(raw.size() <= maximum && !isBlank(raw) && std::none_of(raw.begin(), raw.end(), isControl));
    return trimmed(raw);
}

QString uuid(const Json& value) {
    static const auto pattern = anchoredPattern(u"[a-f0-9]{8}(-[a-f0-9]{4}){3}-[a-f0-9]{12}"_s);
    return matching(value, 36, pattern);
}

QString revision(const Json& value) {
    static const auto pattern = anchoredPattern(u"[a-f0-9]{64}"_s);
    return matching(value, 64, pattern);
}

Instant instant(const Json& value) {
    static const auto pattern = anchoredPattern(uR"(\d{4}-\d{2}-\d{2}T%1(\.\d{1,6})?(Z|\+00:00))"_s.arg(kTimeOfDay));
    const QString written = matching(value, 40, pattern);
    const auto parsed = parseInstant(written);
    // The pattern checks only the shape of a date, and 2024-02-31 has it, so the day must also
    // pass parseDateKey().
    require(parsed && parseDateKey(written.section(u'T', 0, 0)));
    return *parsed;
}

QDate date(const Json& value) {
    const auto parsed = parseDateKey(text(value, 10));
    require(parsed.has_value());
    return *parsed;
}

std::optional<QString> time(const Json& value) {
    static const auto pattern = anchoredPattern(kTimeOfDay);
    // Null must leave before matching(), where text() would fail it.
    if (value.isNull()) return {};
    return matching(value, 8, pattern);
}

qint64 integer(const Json& value) {
    // An empty optional compares less than any number, so a value that is no integer fails just as
    // -1 does.
    require(value.ifInteger() >= 0);
    return value.asInteger64();
}

double number(const Json& value) {
    require(value.ifNumber() >= 0);
    return value.asNumber();
}

JsonArray list(const Json& value, int maximum) {
    require(value.isArray() && value.size() <= maximum);
    return value.items();
}

JsonObject object(const Json& value) {
    require(value.isObject());
    return value.members();
}

void keys(const JsonObject& map, const QStringList& allowed) {
    // Only a surplus key fails; a missing one passes.
    for (const JsonMember& member : map) require(allowed.contains(member.key));
}

QString publicName(const Json& value) {
    const QString name = text(value, 100);
    // Comes before the telephone test, so a name with "@" fails even where its digits would have
    // had it replaced.
    require(!name.contains(u'@'));
    return mayBeTelephoneNumber(name) ? u"Profil"_s : name;
}

} // namespace tempi::TempiReviewerProtocol
