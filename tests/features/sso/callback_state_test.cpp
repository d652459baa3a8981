/*
 * Feeds callback addresses to the sign-in state and checks what it accepts, where it sends the
 * user next and which return address it rebuilds. Every case goes through `stateOf`, which parses
 * the text as a URI first, so percent-decoding is part of what is tested.
 */
#include "features/sso/tempi_sso_callback_state.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

const QString kState = u"a-state-of-the-account-platform"_s;

TempiSsoCallbackState stateOf(const QString& callback) {
    return TempiSsoCallbackState::fromUri(Uri::parse(callback));
}

TEST(SsoCallbackState, ReadsTheCallbackAddressWithoutTrustingIt) {
    // The code arrives with encoded spaces and is trimmed to `abc`. The return address is rebuilt
    // with `next` alone, leaving out code and state, and the next page goes into the fragment of
    // the application's address.
    const auto ready = stateOf(u"/auth/sso/callback?next=%2Fplanning%3Fteam%3D1&code=%20abc%20&state="_s + kState);
    EXPECT_TRUE(ready.ready);
    EXPECT_EQ(ready.code, u"abc"_s);
    EXPECT_EQ(ready.nextPath, u"/planning?team=1"_s);
    EXPECT_EQ(ready.returnTo->toString(), u"https://tempiro.demo.test/auth/sso/callback?next=%2Fplanning%3Fteam%3D1"_s);
    EXPECT_EQ(ready.nextUri().toString(), u"https://tempiro.demo.test/#/planning?team=1"_s);
    EXPECT_EQ(ready.loading().code, u"abc"_s);
    EXPECT_TRUE(ready.failed(u"x"_s).message.startsWith(u"x : ouvrez une session Corvana valide"));
    EXPECT_FALSE(ready.failed(u"x"_s).ready);

    const struct {
        QString callback;
        QString title;
        QString next;
    } refused[] = {
        {u"/auth/sso/callback?code=abc&state="_s + kState + u"&ACCESS_TOKEN=x"_s, u"Retour SSO refusé"_s, u"/my"_s},
        {u"/auth/sso/callback?code=abc&state="_s + kState + u"#id_token=x"_s, u"Retour SSO refusé"_s, u"/my"_s},
        {u"/auth/sso/callback?code=abc&state=my-Session-is-long-enough"_s, u"Code SSO absent ou expiré"_s, u"/my"_s},
        {u"/auth/sso/callback?code=abc&state=short"_s, u"Code SSO absent ou expiré"_s, u"/my"_s},
        {u"/auth/sso/callback?next=/admin%3Frefresh_token%3Dx&state="_s + kState, u"Code SSO absent ou expiré"_s,
         u"/my"_s},
        {u"/auth/sso/callback?next=https://evil.test/reports&state="_s + kState, u"Code SSO absent ou expiré"_s,
         u"/reports"_s},
    };
    // A token parameter is refused in the query or the fragment, whatever its case. The last two
    // rows have no code, hence their title; they are there for `next`, where a token in the target
    // falls back to `/my` and a foreign address keeps only its path, `/reports`.
    for (const auto& [callback, title, next] : refused) {
        const auto state = stateOf(callback);
        EXPECT_EQ(state.title, title) << callback.toStdString();
        EXPECT_EQ(state.nextPath, next) << callback.toStdString();
        EXPECT_TRUE(state.recovery && !state.ready);
    }
}

TEST(SsoCallbackState, TheReturnAddressStaysOnThisProductsCallback) {
    // The alias path is replaced by the main callback path. A preview host is kept, while an
    // unknown host gives way to the default one.
    const auto onAlias = stateOf(u"/auth/callback?next=/planning&code=abc&state="_s + kState);
    EXPECT_EQ(onAlias.returnTo->toString(), u"https://tempiro.demo.test/auth/sso/callback?next=%2Fplanning"_s);
    const auto absolute =
        stateOf(u"https://review.preview.demo.test/auth/sso/callback?next=/my&code=abc&state="_s + kState);
    EXPECT_EQ(absolute.returnTo->host(), u"review.preview.demo.test"_s);
    const auto foreign = stateOf(u"https://evil.test/auth/sso/callback?next=/my&code=abc&state="_s + kState);
    EXPECT_EQ(foreign.returnTo->host(), u"tempiro.demo.test"_s);
}

} // namespace
} // namespace tempi
