// An immutable JSON value that is cheap to copy, with lenient and strict readers.
#pragma once

#include "core/date_time.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <variant>

namespace tempi {

class Json;
struct JsonMember;

using JsonArray = QList<Json>;

/// A member's name for the length of one call: an ASCII literal or a string, never copied.
class JsonKey {
public:
    JsonKey(const char* ascii) : ascii_(ascii), size_(qsizetype(std::char_traits<char>::length(ascii))) {}
    JsonKey(QStringView text) : utf16_(text.utf16()), size_(text.size()) {}
    JsonKey(const QString& text) : JsonKey(QStringView(text)) {}

    bool matches(const QString& name) const { return name.size() == size_ && hasSameCharacters(name); }
    QString toString() const;

private:
    bool hasSameCharacters(const QString& name) const;

    const char* ascii_ = nullptr;
    const char16_t* utf16_ = nullptr;
    qsizetype size_;
};

/// The members of an object in their order, to write one or to go through one: `JsonObject{{"p_start", start}}`.
class JsonObject {
public:
    JsonObject();
    JsonObject(std::initializer_list<JsonMember> members);
    JsonObject(const JsonObject&);
    JsonObject(JsonObject&&) noexcept;
    JsonObject& operator=(const JsonObject&);
    JsonObject& operator=(JsonObject&&) noexcept;
    ~JsonObject();

    /// Takes members whose names are known to differ, without comparing them.
    static JsonObject ofDistinct(QList<JsonMember> members);

    /// Null when there is no such member.
    const Json& operator[](JsonKey key) const;
    bool contains(JsonKey key) const;
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    QStringList keys() const;
    const JsonMember* begin() const;
    const JsonMember* end() const;

    /// A member that exists keeps its place; a new one goes last.
    JsonObject& set(JsonKey key, Json value);
    JsonObject& setAll(const JsonObject& other);
    JsonObject& remove(JsonKey key);
    JsonObject withoutNulls() const;

    /// The order of the members does not count.
    bool operator==(const JsonObject& other) const;

private:
    const JsonMember* find(JsonKey key) const;

    QList<JsonMember> members_;
};

class Json {
public:
    /// Arrays and objects nested deeper than this are refused by the parser.
    static constexpr int kMaxDepth = 64;

    Json() noexcept;
    Json(std::nullptr_t) noexcept : Json() {}
    Json(std::nullopt_t) noexcept : Json() {}
    template <std::same_as<bool> T>
    Json(T value) : value_(std::in_place_type<bool>, value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : value_(std::in_place_type<qint64>, qint64(value)) {}
    /// JSON has no `nan` or `inf`: they become null.
    template <std::floating_point T>
    Json(T value) : Json(ofReal(double(value))) {}
    Json(QString text);
    Json(const char* utf8);
    /// "YYYY-MM-DD".
    Json(QDate date);
    /// ISO 8601, ending in "Z".
    Json(Instant instant);
    /// ISO 8601, ending in "Z" for an instant.
    Json(const DateTime& time);
    Json(JsonArray items);
    Json(JsonObject members);
    template <std::convertible_to<Json> T>
    Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}
    template <class T>
        requires(!std::same_as<T, Json> && std::convertible_to<T, Json>)
    Json(const QList<T>& items) : Json(JsonArray(items.begin(), items.end())) {}

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    /// Throws `FormatError` for anything but one complete UTF-8 document. Equal strings share their storage.
    static Json parse(QByteArrayView utf8);
    static std::optional<Json> tryParse(QByteArrayView utf8);
    /// Compact text; reals take their shortest form and keep a fraction (`87.5`, `500.0`).
    QByteArray toUtf8() const;
    QString dump() const;

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    /// `32` is an integer, `32.0` is not.
    bool isInteger() const { return std::holds_alternative<qint64>(value_); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<QString>(value_); }
    bool isArray() const { return std::holds_alternative<JsonArray>(value_); }
    bool isObject() const { return std::holds_alternative<JsonObject>(value_); }
    bool isTrue() const { return ifBool() == true; }
    bool isFalse() const { return ifBool() == false; }

    // Structure. What is missing or of another kind reads as null or as empty.

    const Json& operator[](JsonKey key) const&;
    Json operator[](JsonKey key) const&& { return (*this)[key]; }
    /// The first of these members that is not null.
    const Json& firstOf(std::initializer_list<JsonKey> keys) const;
    const Json& at(qsizetype index) const;
    /// True for a member that is present, even as null.
    bool contains(JsonKey key) const;
    /// The number of items or members.
    qsizetype size() const;
    // These are constant so that a loop over them copies nothing, and values so that it cannot dangle.
    const JsonArray items() const;
    const JsonObject members() const;
    /// The items that are objects.
    const JsonArray rows() const;
    /// Each of `rows()` through a reader: `answer["agents"].rows(TempiAgentProfile::fromMap)`.
    template <std::invocable<const Json&> Reader>
    auto rows(Reader read) const {
        QList<std::invoke_result_t<Reader, const Json&>> records;
        records.reserve(size());
        for (const Json& item : items())
            if (item.isObject()) records.append(read(item));
        return records;
    }

    // Lenient readers: they never fail, and give nothing or the fallback for what they cannot read.

    /// A string, number or boolean as trimmed text; nothing when blank.
    std::optional<QString> optText() const;
    QString text(const QString& fallback = {}) const;
    /// A number, truncated, or a numeric text. Values beyond the type stop at its limits.
    std::optional<int> optInteger() const;
    int integer(int fallback = 0) const { return optInteger().value_or(fallback); }
    std::optional<qint64> optInteger64() const;
    qint64 integer64(qint64 fallback = 0) const { return optInteger64().value_or(fallback); }
    /// A number or a numeric text; always finite.
    std::optional<double> optReal() const;
    double real(double fallback = 0) const { return optReal().value_or(fallback); }
    /// True for true, a number other than 0, and "true", "1" or "yes" in any case; nothing only for null.
    std::optional<bool> optFlag() const;
    bool flag(bool fallback = false) const { return optFlag().value_or(fallback); }
    /// The texts, not blank, of an array or of a PostgreSQL array text such as `{a,"b c"}`.
    QStringList texts() const;
    /// An ISO 8601 text: an instant when it has an offset, else a wall clock.
    std::optional<DateTime> optDateTime() const;
    /// As `optDateTime`, a wall clock being read in the computer's zone.
    std::optional<Instant> optInstant() const;
    /// The calendar date of `optDateTime`.
    std::optional<QDate> optDate() const;

    // Exact readers: the value when it is of that very kind, with nothing trimmed or converted.

    std::optional<bool> ifBool() const;
    std::optional<qint64> ifInteger() const;
    std::optional<double> ifNumber() const;
    std::optional<QString> ifString() const;

    // Strict readers: as the exact ones, but any other kind throws `FormatError`.

    bool asBool() const;
    int asInteger() const;
    qint64 asInteger64() const;
    double asNumber() const;
    QString asString() const;
    DateTime asDateTime() const;
    Instant asInstant() const;
    QDate asDate() const;
    const JsonArray asArray() const;
    const JsonObject asObject() const;

    /// Deep comparison, in which `1` equals `1.0`: `answer["status"] == "ok"`.
    bool operator==(const Json& other) const;

private:
    static Json ofReal(double value);

    std::variant<std::monostate, bool, qint64, double, QString, JsonArray, JsonObject> value_;
};

struct JsonMember {
    JsonMember(const char* name, Json content);
    JsonMember(QString name, Json content) : key(std::move(name)), value(std::move(content)) {}

    QString key;
    Json value;
};

std::ostream& operator<<(std::ostream& stream, const Json& json);

} // namespace tempi
