/*
 * Takes JSON from text to value and back: parsing, refusing, building from literals, comparing,
 * reading leniently and mapping structs. Stop and Trip exist for the codec test alone; their
 * kJsonFields tables pair each key with a member. Most checks compare written text, so key order
 * and the spelling of numbers count as much as the values.
 */
#include "core/errors.h"
#include "core/json.h"
#include "core/json_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace tempi {

namespace {

struct Stop {
    QString name;
    std::optional<int> minutes;
    bool operator==(const Stop&) const = default;
};

struct Trip {
    QDate day;
    double share = 0;
    QList<Stop> stops;
    bool operator==(const Trip&) const = default;
};

} // namespace

// The tables stand outside the unnamed namespace because a template may be specialised only in a
// namespace that encloses it.
template <>
constexpr auto kJsonFields<Stop> = std::tuple{JsonField{"name", &Stop::name}, JsonField{"minutes", &Stop::minutes}};
template <>
constexpr auto kJsonFields<Trip> =
    std::tuple{JsonField{"day", &Trip::day}, JsonField{"share", &Trip::share}, JsonField{"stops", &Trip::stops}};

TEST(Json, WritesBackWhatItRead) {
    // Keys stay unsorted, 32 stays apart from 32.0, and the largest 64-bit integer, which a double
    // cannot hold, loses no digit. The literal with the byte order mark is split in two since an
    // "a" right after \xBF would be read as one more hex digit.
    for (const QByteArray text : {
             R"({"z":1,"a":[32,32.0,87.5,0.1,-3,null],"m":{"z":{},"":[]}})",
             R"("é \"q\" \\ \n\u0001 😀")",
             "[9223372036854775807,0.30000000000000004,123456789.12345679]",
             "\"\xEF\xBB\xBF"
             "a\"",
             "true",
         })
        EXPECT_EQ(Json::parse(text).toUtf8().toStdString(), text.toStdString());
    // The last value of a repeated key wins but takes the place of the first, so "a" is still
    // written before "b". The "a" of the inner object is another key.
    EXPECT_EQ(Json::parse(R"({"a":1,"b":{"a":5},"a":2})").dump(), uR"({"a":2,"b":{"a":5}})"_s);
    // Too small to tell from zero is zero, not out of range.
    const JsonArray extremes = Json::parse("[1e-400,1e308]").items();
    EXPECT_EQ(extremes[0].asNumber(), 0.0);
    EXPECT_EQ(extremes[1].asNumber(), 1e308);
}

TEST(Json, RefusesWhatIsNotOneDocument) {
    // The brackets balance, so the depth is the one reason to refuse this text.
    const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    for (const QByteArray& text : QList<QByteArray>{{},
                                                    "<html>",
                                                    R"({"a":)",
                                                    "[1,]",
                                                    "1 2",
                                                    "\"\xFF\"",
                                                    "NaN",
                                                    "1e400",
                                                    R"({"s":-1e400})",
                                                    "123456789e999",
                                                    deep}) {
        // Both ways of reading must agree on what is refused. The message shows 20 bytes, or the
        // nested text would fill the log.
        EXPECT_THROW(Json::parse(text), FormatError) << text.left(20).toStdString();
        EXPECT_FALSE(Json::tryParse(text));
    }
}

TEST(Json, IsWrittenAsLiterals) {
    JsonObject object{{"day", QDate(2026, 3, 1)},
                      {"user", std::optional<QString>()},
                      {"ids", QStringList{u"a"_s}},
                      {"mixed", JsonArray{1, "two", true, 500.0, std::numeric_limits<double>::infinity()}},
                      {"inner", JsonObject{{"n", std::optional(3)}}}};
    // Copied before the changes below, to show that they do not reach a value made earlier.
    const Json before = object;
    // Setting a key that exists keeps its place: "day" stays first.
    object.set("day", 1).remove("ids").remove("mixed");
    EXPECT_EQ(Json(object.withoutNulls()).dump(), uR"({"day":1,"inner":{"n":3}})"_s);
    // An empty optional is written as null, and so is infinity, for which JSON has no number.
    EXPECT_EQ(before.dump(),
              uR"({"day":"2026-03-01","user":null,"ids":["a"],"mixed":[1,"two",true,500.0,null],"inner":{"n":3}})"_s);
    // Plain ASCII is written unit for unit; the units around its bounds are escaped or encoded as they must be.
    const JsonArray bounds{u"id-1 ~"_s, u"\x1f"_s, u"\x7f"_s, u"\x80"_s, u"a\"b\\"_s, u""_s};
    EXPECT_EQ(Json(bounds).toUtf8(), QByteArray("[\"id-1 ~\",\"\\u001f\",\"\x7f\",\"\xC2\x80\",\"a\\\"b\\\\\",\"\"]"));
}

TEST(Json, ComparesByContent) {
    EXPECT_EQ(Json::parse(R"({"a":1,"b":[2.0]})"), Json::parse(R"({"b":[2],"a":1.0})"));
    // Both objects have one key and both values are null, so a lookup that takes a missing key for
    // null would find them equal.
    EXPECT_NE(Json::parse(R"({"a":null})"), Json::parse(R"({"b":null})"));
    EXPECT_NE(Json(1), Json(true));
    EXPECT_NE(Json(1), Json("1"));
    Json json = Json::parse(R"({"child":["kept"]})");
    // The value assigned is a part of the value overwritten: it has to outlive the object that
    // held it.
    json = json["child"];
    EXPECT_TRUE(json.at(0) == "kept");
}

TEST(Json, ReadsLeniently) {
    const Json row = Json::parse(R"({"n":" 12 ","r":-2.9,"big":1e300,"nan":"NaN","yes":"YES","blank":"  ","nil":null,
        "pg":"{a, \"b,\\\"c\",NULL,\"NULL\"}","list":[" x ","",3,null,{}],"at":"2026-03-01T23:30:00-01:00"})");
    EXPECT_EQ(row["n"].integer(), 12);
    // The fraction is cut off, not rounded: -2.9 gives -2, while a number too big for int stops at
    // its largest value.
    EXPECT_EQ(row["r"].integer(), -2);
    EXPECT_EQ(row["big"].integer(), std::numeric_limits<int>::max());
    EXPECT_EQ(row["nan"].real(7), 7);
    EXPECT_TRUE(row["yes"].flag());
    // Blank text is a false of its own, so the fallback is not used; a missing key does use it,
    // even two steps deep.
    EXPECT_FALSE(row["blank"].flag(true));
    EXPECT_TRUE(row["missing"]["deeper"].flag(true));
    EXPECT_EQ(row["blank"].text(u"none"_s), u"none"_s);
    EXPECT_EQ(row.firstOf({"missing", "nil", "n"}).text(), u"12"_s);
    // In a PostgreSQL array literal a bare NULL is no element, while a quoted one is the text
    // "NULL".
    EXPECT_EQ(row["pg"].texts(), (QStringList{u"a"_s, u"b,\"c"_s, u"NULL"_s}));
    // The blank text, the null and the object are left out; rows() takes just the object.
    EXPECT_EQ(row["list"].texts(), (QStringList{u"x"_s, u"3"_s}));
    EXPECT_EQ(row["list"].rows().size(), 1);
    EXPECT_EQ(Json(row["at"].optInstant()), Json("2026-03-02T00:30:00.000Z"));
}

TEST(JsonCodec, RoundTripsAndRefusesOtherKinds) {
    const Trip trip{QDate(2026, 3, 1), 0.5, {{u"a"_s, 3}, {u"b"_s, std::nullopt}}};
    EXPECT_EQ(fromJson<Trip>(Json::parse(toJson(trip).toUtf8())), trip);
    EXPECT_EQ(fromJson<Stop>(JsonObject{{"name", "a"}}).minutes, std::nullopt);
    // The codec does not convert: text is no number and 3.0 is no integer. 4294967296 is 2^32,
    // which would wrap to 0 in 32 bits.
    for (const char* text : {"[]", "{}", R"({"name":1})", R"({"name":"a","minutes":"3"})",
                             R"({"name":"a","minutes":3.0})", R"({"name":"a","minutes":4294967296})"})
        EXPECT_THROW(fromJson<Stop>(Json::parse(text)), FormatError) << text;
}

} // namespace tempi
