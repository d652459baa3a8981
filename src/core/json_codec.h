// Strict conversion of records to JSON and back, both driven by one list of fields:
//
//     template <>
//     inline constexpr auto kJsonFields<Team> = std::tuple{JsonField{"id", &Team::id}, JsonField{"size", &Team::size}};
//
//     const Json json = toJson(team);
//     const Team same = fromJson<Team>(json);
//
// A member of the wrong kind throws `FormatError`, and so does a missing one unless its field is optional.
#pragma once

#include "core/json.h"

#include <memory>
#include <tuple>

namespace tempi {

template <class Record, class Value>
struct JsonField {
    const char* key;
    Value Record::* member;
};

template <class Record>
inline constexpr auto kJsonFields = nullptr;

/// How one type is written and read. Specialise it for a type that is not a plain list of fields.
template <class T>
struct JsonCodec;

template <class T>
Json toJson(const T& value) {
    return JsonCodec<T>::encode(value);
}

template <class T>
T fromJson(const Json& json) {
    return JsonCodec<T>::decode(json);
}

template <class Record>
struct JsonCodec {
    static Json encode(const Record& record) {
        return std::apply(
            [&](const auto&... fields) {
                static const QString kKeys[] = {QString::fromLatin1(fields.key)...};
                const QString* key = kKeys;
                QList<JsonMember> members;
                members.reserve(sizeof...(fields));
                (members.emplaceBack(*key++, toJson(record.*fields.member)), ...);
                return JsonObject::ofDistinct(std::move(members));
            },
            kJsonFields<Record>);
    }

    static Record decode(const Json& json) {
        const JsonObject object = json.asObject();
        Record record{};
        const auto read = [&]<class Owner, class Value>(const JsonField<Owner, Value>& field) {
            record.*field.member = fromJson<Value>(object[field.key]);
        };
        std::apply([&](const auto&... fields) { (read(fields), ...); }, kJsonFields<Record>);
        return record;
    }
};

/// The codec of a type that `Json` is built from and has a strict reader for.
template <class T, T (Json::*Read)() const>
struct JsonScalarCodec {
    static Json encode(const T& value) { return value; }
    static T decode(const Json& json) { return (json.*Read)(); }
};

// clang-format off
template <> struct JsonCodec<bool> : JsonScalarCodec<bool, &Json::asBool> {};
template <> struct JsonCodec<int> : JsonScalarCodec<int, &Json::asInteger> {};
template <> struct JsonCodec<qint64> : JsonScalarCodec<qint64, &Json::asInteger64> {};
template <> struct JsonCodec<double> : JsonScalarCodec<double, &Json::asNumber> {};
template <> struct JsonCodec<QString> : JsonScalarCodec<QString, &Json::asString> {};
template <> struct JsonCodec<QDate> : JsonScalarCodec<QDate, &Json::asDate> {};
template <> struct JsonCodec<Instant> : JsonScalarCodec<Instant, &Json::asInstant> {};
template <> struct JsonCodec<DateTime> : JsonScalarCodec<DateTime, &Json::asDateTime> {};
// clang-format on

template <>
struct JsonCodec<Json> {
    static Json encode(const Json& value) { return value; }
    static Json decode(const Json& json) { return json; }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static Json encode(const std::optional<T>& value) { return value ? toJson(*value) : Json(); }
    static std::optional<T> decode(const Json& json) {
        return json.isNull() ? std::nullopt : std::optional(fromJson<T>(json));
    }
};

template <class T>
struct JsonCodec<std::shared_ptr<const T>> {
    static Json encode(const std::shared_ptr<const T>& value) { return value ? toJson(*value) : Json(); }
    static std::shared_ptr<const T> decode(const Json& json) {
        return json.isNull() ? nullptr : std::make_shared<const T>(fromJson<T>(json));
    }
};

template <class T>
struct JsonCodec<QList<T>> {
    static Json encode(const QList<T>& values) {
        JsonArray items;
        items.reserve(values.size());
        for (const T& value : values) items.append(toJson(value));
        return items;
    }

    static QList<T> decode(const Json& json) {
        QList<T> values;
        values.reserve(json.size());
        for (const Json& item : json.asArray()) values.append(fromJson<T>(item));
        return values;
    }
};

} // namespace tempi
