// JSON text in both directions. Boost.JSON only cuts the text into tokens; the values are built here.
#include "core/errors.h"
#include "core/json.h"
#include "core/numbers.h"

// The library is compiled in with this file, so no platform needs a build of it.
#include <boost/json/src.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tempi {
namespace {

using Token = boost::json::string_view;
using ParseError = boost::json::error_code;

QString decoded(std::string_view utf8) {
    // `fromUtf8` would drop a leading byte-order mark, which inside a string is a character like any other.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    qsizetype marks = 0;
    for (; utf8.starts_with(kByteOrderMark); utf8.remove_prefix(kByteOrderMark.size())) ++marks;
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (marks > 0) text.prepend(QString(marks, QChar::ByteOrderMark));
    return text;
}

/// The strings seen lately, so that the ids, zones and labels that rows repeat are stored once.
class RecentStrings {
public:
    // One slot for every 64 bytes of text, so 640 bytes give 11 slots, and never more than 4096.
    // The added 1 keeps the table from being empty, as `get` divides by its size.
    explicit RecentStrings(qsizetype documentSize)
        : slots_(std::size_t(std::min(documentSize / kBytesPerSlot + 1, kMostSlots))) {}

    // Each text has exactly one slot it can be in, chosen by its hash. Two texts that share a slot
    // push each other out, which costs another decoding but never gives a wrong string, since the
    // bytes are compared in full.
    QString get(std::string_view utf8) {
        Slot& slot = slots_[std::hash<std::string_view>{}(utf8) % slots_.size()];
        if (slot.utf8 != utf8) {
            slot.utf8 = utf8;
            slot.text = decoded(utf8);
        }
        return slot.text;
    }

private:
    static constexpr qsizetype kBytesPerSlot = 64;
    static constexpr qsizetype kMostSlots = 4096;

    // Holds its own copy of the bytes, because the view passed to `get` may point into a buffer
    // that the next string overwrites.
    struct Slot {
        std::string utf8;
        QString text;
    };

    std::vector<Slot> slots_;
};

/// The member names of one document, each stored once.
class Names {
public:
    // `utf8` views the key of the map entry that holds this name. `lastObject` and `lastPosition`
    // tell in which object the name was last put and at what index; 0 means none yet, since
    // `Builder` numbers objects from 1.
    struct Name {
        std::string_view utf8;
        QString text;
        Name* follower = nullptr;
        std::size_t lastObject = 0;
        qsizetype lastPosition = 0;
    };

    Name& get(std::string_view utf8) {
        // Rows list their members in the same order, so the name that followed last time is nearly always right.
        Name*& expected = previous_ ? previous_->follower : previous_;
        // `expected` is a reference to the previous name's `follower`, so a failed guess also
        // corrects the link. With rows of id and size, the first row links id to size and the
        // second links size back to id; from then on no name is hashed. For the very first name it
        // refers to `previous_` itself.
        if (!expected || expected->utf8 != utf8) expected = &lookUp(utf8);
        previous_ = expected;
        return *previous_;
    }

private:
    Name& lookUp(std::string_view utf8) {
        const auto [entry, isNew] = names_.try_emplace(std::string(utf8));
        // The view must be of the stored key, not of the argument, which is gone after the event.
        // Entries of an unordered_map stay where they are when it grows, so this view and the
        // `Name` pointers held elsewhere remain valid.
        if (isNew) entry->second = {.utf8 = entry->first, .text = decoded(utf8)};
        return entry->second;
    }

    std::unordered_map<std::string, Name> names_;
    Name* previous_ = nullptr;
};

/// Receives the parser's events, under the names that it prescribes, and keeps finished values on a stack.
class Builder {
public:
    // Converted to an unsigned type, -1 is the largest size there is, so these four set no
    // practical limit. Nesting is limited separately, by `max_depth` in `parseDocument`.
    static constexpr std::size_t max_object_size = -1;
    static constexpr std::size_t max_array_size = -1;
    static constexpr std::size_t max_key_size = -1;
    static constexpr std::size_t max_string_size = -1;

    explicit Builder(qsizetype documentSize) : strings_(documentSize) {}

    // Only for use once, after a parse without error: by then every array and object has been
    // folded into a single value, which is moved out.
    Json result() { return std::move(values_.back()); }

    bool on_document_begin(ParseError&) { return true; }
    bool on_document_end(ParseError&) { return true; }
    bool on_array_begin(ParseError&) { return true; }
    bool on_object_begin(ParseError&) { return true; }
    bool on_number_part(Token, ParseError&) { return true; }
    bool on_comment_part(Token, ParseError&) { return true; }
    bool on_comment(Token, ParseError&) { return true; }
    bool on_null(ParseError&) { return push(nullptr); }
    bool on_bool(bool value, ParseError&) { return push(value); }
    bool on_int64(std::int64_t value, Token, ParseError&) { return push(value); }
    // The parser sends integers here only when they exceed the signed 64-bit range, such as
    // 9223372036854775808. As a double they keep about 16 significant digits.
    bool on_uint64(std::uint64_t value, Token, ParseError&) { return push(double(value)); }

    bool on_double(double rough, Token text, ParseError& error) {
        // The parser's own conversion can be off in the last digit.
        double exact = rough;
        // `text` is the whole number, since `parseDocument` passes the document in one piece and
        // no part goes to `on_number_part`. When the value is out of range `from_chars` leaves
        // `exact` alone, and `rough` has to tell which end was passed: 1e-400 is below 1 and
        // accepted, 1e400 is not.
        const auto outcome = std::from_chars(text.data(), text.data() + text.size(), exact).ec;
        // A number too small to be told from zero is zero; one beyond the largest double is no number at all.
        const bool beyond = outcome == std::errc::result_out_of_range && !(std::abs(rough) < 1);
        // Multiplying keeps the sign, so a tiny negative number becomes -0.0.
        if (outcome == std::errc::result_out_of_range) exact = 0.0 * rough;
        if (beyond || !std::isfinite(rough)) {
            error = boost::json::error::exponent_overflow;
            return false;
        }
        return push(exact);
    }

    // A string may come in pieces, for instance around an escape. All but the last are gathered in
    // `parts_`, and `on_string` or `on_key` adds the last one.
    bool on_string_part(Token part, std::size_t, ParseError&) { return keep(part); }
    bool on_key_part(Token part, std::size_t, ParseError&) { return keep(part); }

    bool on_string(Token last, std::size_t, ParseError&) {
        push(strings_.get(completed(last)));
        // Cleared only after `get` has taken its copy, as the completed text may lie in `parts_`.
        // Left uncleared, it would be put in front of the next string.
        parts_.clear();
        return true;
    }

    bool on_key(Token last, std::size_t, ParseError&) {
        keys_.push_back(&names_.get(completed(last)));
        parts_.clear();
        return true;
    }

    // The array's items are the top `count` values, inner arrays having already been folded into
    // one value each. For [1,[2,3]] the stack goes from 1, 2, 3 to 1, [2,3], and then to the whole
    // array.
    bool on_array_end(std::size_t count, ParseError&) {
        const auto first = values_.end() - std::ptrdiff_t(count);
        JsonArray items(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
        values_.erase(first, values_.end());
        return push(std::move(items));
    }

    bool on_object_end(std::size_t count, ParseError&) {
        const auto firstKey = keys_.end() - std::ptrdiff_t(count);
        const auto firstValue = values_.end() - std::ptrdiff_t(count);
        QList<JsonMember> members;
        members.reserve(qsizetype(count));
        // A new number for each object lets `add` recognise a repeated name without searching or
        // resetting anything. Inner objects end before the outer one and so have used lower
        // numbers.
        ++objects_;
        // Keys and values were pushed in step, so the i-th of the top `count` keys belongs to the
        // i-th of the top `count` values. A repeated name is counted each time it occurs.
        for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(count); ++i) add(members, *firstKey[i], std::move(firstValue[i]));
        keys_.erase(firstKey, keys_.end());
        values_.erase(firstValue, values_.end());
        return push(JsonObject::ofDistinct(std::move(members)));
    }

private:
    template <class Value>
    bool push(Value&& value) {
        values_.emplace_back(std::forward<Value>(value));
        return true;
    }

    bool keep(Token part) {
        parts_.append(part.data(), part.size());
        return true;
    }

    // The result views either the parser's own text, which spares a copy for a string in one
    // piece, or `parts_`. It holds only until `parts_` changes.
    std::string_view completed(Token last) {
        if (parts_.empty()) return {last.data(), last.size()};
        return parts_.append(last.data(), last.size());
    }

    /// Of a name given twice, the last value counts.
    void add(QList<JsonMember>& members, Names::Name& name, Json&& value) {
        // For a=1, b=2, a=3 the second a finds its position 0 and overwrites the value there,
        // giving a=3, b=2. This is what makes the list fit for `ofDistinct`.
        if (name.lastObject == objects_) {
            members[name.lastPosition].value = std::move(value);
            return;
        }
        name.lastObject = objects_;
        name.lastPosition = members.size();
        members.emplaceBack(name.text, std::move(value));
    }

    std::vector<Json> values_;
    std::vector<Names::Name*> keys_;
    std::string parts_;
    std::size_t objects_ = 0;
    Names names_;
    RecentStrings strings_;
};

std::optional<Json> parseDocument(QByteArrayView utf8, ParseError& error) {
    boost::json::parse_options options;
    options.max_depth = Json::kMaxDepth;
    boost::json::basic_parser<Builder> parser(options, utf8.size());
    const auto size = std::size_t(utf8.size());
    // The `false` says that no more text follows, so a document that breaks off is an error rather
    // than a pause.
    const std::size_t used = parser.write_some(false, utf8.isNull() ? "" : utf8.data(), size, error);
    // The parser stops after the first complete value and reports how much it used. Without this
    // test "1 2" would be read as 1.
    if (!error && used < size) error = boost::json::error::extra_data;
    if (error) return std::nullopt;
    return parser.handler().result();
}

void writeEscape(std::string& out, char16_t character) {
    switch (character) {
    case u'"': out += "\\\""; break;
    case u'\\': out += "\\\\"; break;
    case u'\b': out += "\\b"; break;
    case u'\f': out += "\\f"; break;
    case u'\n': out += "\\n"; break;
    case u'\r': out += "\\r"; break;
    case u'\t': out += "\\t"; break;
    default: out += "\\u" + QByteArray::number(int(character), 16).rightJustified(4, '0').toStdString();
    }
}

bool needsEscape(char16_t character) {
    return character < u' ' || character == u'"' || character == u'\\';
}

/// Nearly every string is plain ASCII, which needs no encoder.
void writePlain(std::string& out, QStringView text) {
    const std::u16string_view units(text.utf16(), std::size_t(text.size()));
    if (std::ranges::any_of(units, [](char16_t unit) { return unit > 0x7F; })) {
        out += text.toUtf8().toStdString();
        return;
    }
    out.resize(out.size() + units.size());
    // Each unit is at most 0x7F here, so narrowing it to one byte loses nothing.
    std::ranges::copy(units, out.end() - text.size());
}

/// Printable ASCII other than a quote or a backslash, as nearly every id and label is: written unit for unit.
bool isPlainAscii(std::u16string_view units) {
    // One pass without an early exit, so that the compiler can test many units at a time.
    bool plain = true;
    for (const char16_t unit : units) plain &= unit >= u' ' && unit < 0x80 && unit != u'"' && unit != u'\\';
    return plain;
}

void writeString(std::string& out, QStringView text) {
    const std::u16string_view units(text.utf16(), std::size_t(text.size()));
    if (isPlainAscii(units)) {
        const std::size_t from = out.size();
        out.resize(from + units.size() + 2);
        char* written = out.data() + from;
        *written++ = '"';
        written = std::ranges::copy(units, written).out;
        *written = '"';
        return;
    }
    out += '"';
    qsizetype plainFrom = 0;
    // Writes the runs between escapes whole. For a"b the quote at 1 first flushes a, then
    // `plainFrom` becomes 2 and b is written after the loop. A surrogate is never escaped, so no
    // run cuts a pair in two.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!needsEscape(text[i].unicode())) continue;
        writePlain(out, text.sliced(plainFrom, i - plainFrom));
        writeEscape(out, text[i].unicode());
        plainFrom = i + 1;
    }
    writePlain(out, text.sliced(plainFrom));
    out += '"';
}

void writeInteger(std::string& out, qint64 value) {
    // The longest value, the lowest 64-bit integer, takes 20 characters, so the conversion always
    // fits.
    std::array<char, 24> digits;
    out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

void write(std::string& out, const Json& json) {
    const char* separator = "";
    if (json.isObject()) {
        out += '{';
        for (const auto& [key, value] : json.members()) {
            // Yields nothing before the first member and a comma before each later one.
            out += std::exchange(separator, ",");
            writeString(out, key);
            out += ':';
            write(out, value);
        }
        out += '}';
    } else if (json.isArray()) {
        out += '[';
        for (const Json& item : json.items()) {
            out += std::exchange(separator, ",");
            write(out, item);
        }
        out += ']';
    } else if (json.isString()) {
        writeString(out, json.asString());
    } else if (json.isInteger()) {
        // Tested ahead of `isNumber`, whose branch would print a whole value with a decimal:
        // `shortest` turns 500 into "500.0".
        writeInteger(out, json.asInteger64());
    } else if (json.isNumber()) {
        out += shortest(json.asNumber()).toStdString();
    } else {
        out += json.isNull() ? "null" : json.isTrue() ? "true" : "false";
    }
}

} // namespace

Json Json::parse(QByteArrayView utf8) {
    ParseError error;
    std::optional<Json> json = parseDocument(utf8, error);
    if (!json) throw FormatError(u"Invalid JSON: %1."_s.arg(QString::fromStdString(error.message())));
    return *std::move(json);
}

// Differs from `parse` only in dropping the reason for a failure instead of throwing it.
std::optional<Json> Json::tryParse(QByteArrayView utf8) {
    ParseError error;
    return parseDocument(utf8, error);
}

QByteArray Json::toUtf8() const {
    std::string out;
    write(out, *this);
    return QByteArray::fromStdString(out);
}

QString Json::dump() const {
    std::string out;
    write(out, *this);
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

std::ostream& operator<<(std::ostream& stream, const Json& json) {
    return stream << json.toUtf8().toStdString();
}

} // namespace tempi
