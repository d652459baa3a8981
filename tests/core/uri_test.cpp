/*
 * Checks that addresses and queries are split and written back without changing their meaning, and
 * that ambiguous addresses are refused.
 */
#include "core/uri.h"

#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(Uri, SplitsAnAddressWithoutReinterpretingIt) {
    // Segments are split before they are decoded, so %2F yields a slash inside "a/b". The ".." is
    // not resolved, 127.1 is not expanded, and an empty query still counts as one.
    const Uri uri = Uri::parse(u"HTTP://me@127.1:8080/a%2Fb/../é x?#/route?k=1"_s);
    EXPECT_EQ(uri.scheme(), u"http"_s);
    EXPECT_EQ(uri.userInfo(), u"me"_s);
    EXPECT_EQ(uri.origin(), u"http://127.1:8080"_s);
    EXPECT_EQ(uri.pathSegments(), (QStringList{u"a/b"_s, u".."_s, u"é x"_s}));
    EXPECT_TRUE(uri.hasQuery());
    EXPECT_EQ(uri.fragment(), u"/route?k=1"_s);
    EXPECT_EQ(uri.toString(), u"http://me@127.1:8080/a%2Fb/../%C3%A9%20x?#/route?k=1"_s);

    EXPECT_FALSE(Uri::parse(u"https://a.test:443/"_s).hasPort());
    EXPECT_EQ(Uri::parse(u"http://[::1]:81"_s).host(), u"::1"_s);
    EXPECT_EQ(Uri::parse(u"//a.test/x"_s).host(), u"a.test"_s);
    EXPECT_FALSE(Uri::parse(u"/my/a:b"_s).hasScheme());
}

TEST(Uri, RefusesAddressesThatBrowsersReadDifferently) {
    // Browsers take a backslash for a slash, so the first address would lead them to another host.
    for (const char* text :
         {"https://evil.test\\@a.test/", "https://a@b@c.test/", "https://a%2etest/", "https://a.test\n/",
          "https://a.test:70000/", "https://a.test:8o/", "1ab://x", ":x", " https://a.test"}) {
        EXPECT_FALSE(Uri::tryParse(QString::fromUtf8(text))) << text;
    }
    // Built from parts, reserved characters are escaped and cannot end the host or the path early.
    EXPECT_EQ(Uri::https(u"a.test/@b"_s, u"x?y#z"_s).toString(), u"https://a.test%2F%40b/x%3Fy%23z"_s);
}

TEST(UriQuery, KeepsOrderAndRepeatsInFormEncoding) {
    // Broken escapes stay as typed, and pairs without a key are dropped.
    UriQuery query = UriQuery::parse(u"b=1+2&a&b=%2B%zz%4&&=x&c=d=e"_s);
    EXPECT_EQ(query.keys(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(query.values(u"b"_s), (QStringList{u"1 2"_s, u"+%zz%4"_s}));
    EXPECT_EQ(query.value(u"b"_s), u"+%zz%4"_s);
    EXPECT_EQ(query.set(u"b"_s, u"+01:00 &é"_s).toString(), u"b=%2B01%3A00+%26%C3%A9&a=&c=d%3De"_s);
    EXPECT_EQ(UriQuery::parse(query.toString()), query);
}

} // namespace
} // namespace tempi
