/*
 * Builds JSON values and reads them back in three degrees of strictness over one variant. The
 * exact if-readers look only at the kind held, the opt-readers also convert texts and numbers, and
 * the as-readers pass an optional through required(), which throws when it is empty. Lookups that
 * find nothing return a reference to one shared null, so chains such as json["a"]["b"] need no
 * checks on the way.
 */
#include "core/json.h"

#include "core/errors.h"
#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tempi {
namespace {

// A static, because operator[], firstOf and at return references that must outlive the call.
const Json& null() {
    static const Json kNull;
    return kNull;
}

template <class T>
T required(std::optional<T> value, QStringView kind) {
    if (!value) throw FormatError(u"Expected a JSON %1."_s.arg(kind));
    return *std::move(value);
}

template <class T, class Variant>
std::optional<T> held(const Variant& variant) {
    const T* value = std::get_if<T>(&variant);
    return value ? std::optional(*value) : std::nullopt;
}

/// The elements of `{a,"b, c",NULL}`, given without its braces.
QStringList postgresElements(QStringView body) {
    QStringList elements;
    QString element;
    bool inQuotes = false;
    bool wasQuoted = false;
    const auto finishElement = [&] {
        const QString text = std::exchange(element, {}).trimmed();
        if (!text.isEmpty() && (wasQuoted || text != u"NULL")) elements.append(text);
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // quoting. A backslash at the very end counts as an ordinary character.
        if (body[i] == u'\\' && i + 1 < body.size()) {
            element += body[++i];
        } else if (body[i] == u'"') {
            inQuotes = !inQuotes;
            wasQuoted = true;
        } else if (body[i] == u',' && !inQuotes) {
            finishElement();
        } else {
            element += body[i];
        }
    }
    // The last element has no comma after it to finish it.
    finishElement();
    return elements;
}

} // namespace

Json::Json() noexcept = default;
Json::Json(QString text) : value_(std::in_place_type<QString>, std::move(text)) {}
Json::Json(const char* utf8) : Json(QString::fromUtf8(utf8)) {}
// Dates and times are held as plain strings, so such a value equals one built from the same text
// and isString() is true for it.
Json::Json(QDate date) : Json(dateKey(date)) {}
Json::Json(Instant instant) : Json(toIso(instant)) {}
Json::Json(const DateTime& time) : Json(toIso(time)) {}
Json::Json(JsonArray items) : value_(std::in_place_type<JsonArray>, std::move(items)) {}
Json::Json(JsonObject members) : value_(std::in_place_type<JsonObject>, std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both assignments go through a temporary, because `json = json["child"]` would otherwise destroy its own source.
Json& Json::operator=(const Json& other) {
    return *this = Json(other);
}

Json& Json::operator=(Json&& other) noexcept {
    Json taken(std::move(other));
    value_ = std::move(taken.value_);
    return *this;
}

Json Json::ofReal(double value) {
    Json json;
    // Leaves the value null for nan and infinities, so a double held here is finite if it came
    // through this function.
    if (std::isfinite(value)) json.value_.emplace<double>(value);
    return json;
}

const Json& Json::operator[](JsonKey key) const& {
    const auto* object = std::get_if<JsonObject>(&value_);
    return object ? (*object)[key] : null();
}

// A member that is present but null is passed over like a missing one; an empty string is not null
// and ends the search.
const Json& Json::firstOf(std::initializer_list<JsonKey> keys) const {
    for (const JsonKey key : keys)
        if (const Json& value = (*this)[key]; !value.isNull()) return value;
    return null();
}

const Json& Json::at(qsizetype index) const {
    const auto* array = std::get_if<JsonArray>(&value_);
    return array && index >= 0 && index < array->size() ? array->at(index) : null();
}

bool Json::contains(JsonKey key) const {
    const auto* object = std::get_if<JsonObject>(&value_);
    return object && object->contains(key);
}

qsizetype Json::size() const {
    // Scalars and null count 0, because items() gives them an empty array.
    return isObject() ? members().size() : items().size();
}

const JsonArray Json::items() const {
    return held<JsonArray>(value_).value_or(JsonArray());
}

const JsonObject Json::members() const {
    return held<JsonObject>(value_).value_or(JsonObject());
}

const JsonArray Json::rows() const {
    JsonArray objects = items();
    // Filters the copy that items() returned; this value keeps all its items.
    objects.removeIf([](const Json& item) { return !item.isObject(); });
    return objects;
}

std::optional<QString> Json::optText() const {
    // Booleans and numbers give their JSON spelling, so true reads as "true". Null, arrays and
    // objects fall through to nothing.
    if (isBool() || isNumber()) return dump();
    const auto* string = std::get_if<QString>(&value_);
    if (!string) return std::nullopt;
    QString trimmed = string->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

QString Json::text(const QString& fallback) const {
    return optText().value_or(fallback);
}

std::optional<int> Json::optInteger() const {
    const std::optional<qint64> value = optInteger64();
    if (!value) return std::nullopt;
    // Narrowing without the clamp would wrap: 3000000000 gives 2147483647 here.
    return int(std::clamp<qint64>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<qint64> Json::optInteger64() const {
    if (isInteger()) return ifInteger();
    if (const auto* string = std::get_if<QString>(&value_))
        if (const std::optional<qint64> whole = parseInt64(*string)) return whole;
    const std::optional<double> value = optReal();
    return value ? std::optional(truncateToInt64(*value)) : std::nullopt;
}

std::optional<double> Json::optReal() const {
    const auto* string = std::get_if<QString>(&value_);
    // A boolean is no number here, so real() and integer() give their fallback for true.
    return string ? parseDouble(*string) : ifNumber();
}

std::optional<bool> Json::optFlag() const {
    // Null gives nothing here, which lets flag() use its fallback.
    if (isNull() || isBool()) return ifBool();
    if (isNumber()) return asNumber() != 0;
    // Whatever is left gives an answer: other words, blank texts, arrays and objects are all
    // false, not nothing.
    const QString word = text().toLower();
    return word == u"true" || word == u"1" || word == u"yes";
}

QStringList Json::texts() const {
    // text() is already trimmed, and empty for an array, which therefore goes on to the loop
    // below. Both braces must be there, so the length is at least 2 and "{}" slices to an empty
    // body. A string without braces has no items and gives an empty list.
    if (const QString list = text(); list.startsWith(u'{') && list.endsWith(u'}'))
        return postgresElements(QStringView(list).sliced(1, list.size() - 2));
    QStringList found;
    for (const Json& item : items())
        if (std::optional<QString> itemText = item.optText()) found.append(*std::move(itemText));
    return found;
}

std::optional<DateTime> Json::optDateTime() const {
    const auto* string = std::get_if<QString>(&value_);
    return string ? parseDateTime(QStringView(*string).trimmed()) : std::nullopt;
}

std::optional<Instant> Json::optInstant() const {
    const std::optional<DateTime> value = optDateTime();
    return value ? std::optional(value->instant()) : std::nullopt;
}

std::optional<QDate> Json::optDate() const {
    const std::optional<DateTime> value = optDateTime();
    return value ? std::optional(value->date()) : std::nullopt;
}

std::optional<bool> Json::ifBool() const {
    return held<bool>(value_);
}

std::optional<qint64> Json::ifInteger() const {
    return held<qint64>(value_);
}

std::optional<double> Json::ifNumber() const {
    // An integer widens to double, which rounds beyond 2^53.
    return isInteger() ? double(std::get<qint64>(value_)) : held<double>(value_);
}

std::optional<QString> Json::ifString() const {
    return held<QString>(value_);
}

bool Json::asBool() const {
    return required(ifBool(), u"boolean");
}

int Json::asInteger() const {
    // optInteger() clamps and converts, so its result counts only when it equals the exact
    // integer. 3000000000 clamps to 2147483647 and differs, and the text "5" has no exact integer
    // to match; both throw.
    return required(ifInteger() == optInteger() ? optInteger() : std::nullopt, u"32-bit integer");
}

qint64 Json::asInteger64() const {
    return required(ifInteger(), u"integer");
}

double Json::asNumber() const {
    return required(ifNumber(), u"number");
}

QString Json::asString() const {
    return required(ifString(), u"string");
}

DateTime Json::asDateTime() const {
    // JSON has no kind for dates, so this reads through the optional reader, and a text that does
    // not parse throws just as a wrong kind does.
    return required(optDateTime(), u"date-time");
}

Instant Json::asInstant() const {
    return required(optInstant(), u"date-time");
}

QDate Json::asDate() const {
    return required(optDate(), u"date");
}

const JsonArray Json::asArray() const {
    return required(held<JsonArray>(value_), u"array");
}

const JsonObject Json::asObject() const {
    return required(held<JsonObject>(value_), u"object");
}

bool Json::operator==(const Json& other) const {
    // The variant compares unequal when the kinds differ, so an integer against a real is compared
    // as doubles: 1 equals 1.0, but not "1". Arrays and objects come back to this operator for
    // their contents.
    if (isInteger() != other.isInteger()) return isNumber() && ifNumber() == other.ifNumber();
    return value_ == other.value_;
}

} // namespace tempi
