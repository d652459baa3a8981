// The authentication service: passwords, e-mailed codes, links with PKCE, refresh and sign-out.
#include "core/clock.h"
#include "core/text.h"
#include "sandbox/company/dice.h"
#include "sandbox/frame/services.h"
#include "sandbox/frame/tokens.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tempi::sandbox {
namespace {

// The refusal in signUp spells this number out, so the two change together.
constexpr int kShortestPassword = 6;
// Code and link travel in the same mail and count from the same moment. For a mail sent at 10:00
// the link works until 10:05 and the code until 11:00, both ends excluded.
constexpr Duration kCodeLifetime = 1h;
constexpr Duration kLinkLifetime = 5min;

// The last mail to an address, with the PKCE challenge of the client that asked for it.
struct PendingMail {
    Mail mail;
    QString challenge;
    Instant sentAt;
};

/// The company's own users are confirmed and share the demo password; this holds what differs for newcomers.
struct Credentials {
    // Three cases by address: no entry means the demo password, an empty optional means no
    // password at all, and a string is the one chosen at sign-up.
    QHash<QString, std::optional<QString>> passwords;
    QSet<QString> unconfirmed;
    // Keyed by address, so a new mail replaces the one before and its code and link stop working.
    QHash<QString, PendingMail> pending;
    /// The same new users' ids in every run.
    Dice ids{0xA117};
};

// The S256 method of PKCE: SHA-256 in the URL alphabet of base64 without padding, always 43
// characters. Plain base64 would not match what clients send.
QString challengeOf(const QString& verifier) {
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Serves one request and is then gone. What must last between requests lives in the sandbox's
// Tokens and Credentials, reached through references.
class AuthRequest {
public:
    AuthRequest(Sandbox& sandbox, const Request& request)
        : sandbox_(sandbox), request_(request), body_(request.json()), email_(normalized(body_["email"].text())) {}

    // Method and path together choose the operation. This method, grant and redeemLink end in
    // refuse without a return, so they rely on it to throw.
    Reply serve() {
        const QString route = QString::fromLatin1(request_.method) + u' ' + request_.route().join(u'/');
        if (route == u"POST token") return Reply::json(sessionJson(grant()));
        if (route == u"POST verify") return Reply::json(sessionJson(verifyCode()));
        if (route == u"POST signup") return Reply::json(signUp());
        if (route == u"POST otp") return sendCode();
        if (route == u"POST recover") return sendRecovery();
        if (route == u"POST logout") return signOut();
        if (route == u"GET user") return Reply::json(userJson(*sandbox_.company().findUser(claims()["sub"].text())));
        refuse("not_found", "No such operation", 404);
    }

private:
    // The grant type comes from the URL's query, the credentials from the body.
    IssuedTokens grant() {
        const auto type = request_.url.queryValue(u"grant_type"_s);
        if (type == u"password"_s) return checkPassword();
        if (type == u"refresh_token"_s) return tokens_.refresh(body_["refresh_token"].text());
        if (type == u"pkce"_s) return redeemLink();
        refuse("validation_failed", "Unsupported grant type");
    }

    // An unknown address and a wrong password get the same refusal. The unconfirmed state is told
    // only after the password has matched.
    IssuedTokens checkPassword() {
        const User* user = userOf(email_);
        if (!user || credentials_.passwords.value(email_, kDemoPassword) != body_["password"].asString())
            refuse("invalid_credentials", "Invalid login credentials");
        if (credentials_.unconfirmed.contains(email_)) refuse("email_not_confirmed", "Email not confirmed");
        return tokens_.openSession(user->uid);
    }

    // An unknown address, a wrong code, an old one and a wrong kind share one refusal, and the
    // mail stays pending for another try. A sign-up mail accepts the types "signup" and "email", a
    // recovery mail only "recovery", a code mail only "email".
    IssuedTokens verifyCode() {
        const auto pending = credentials_.pending.constFind(email_);
        // The comparison with cend() comes first, since the rest dereferences the iterator.
        const bool valid = pending != credentials_.pending.cend() && body_["token"] == pending->mail.code &&
                           now() < pending->sentAt + kCodeLifetime;
        // The kind "email" also confirms a sign-up.
        if (!valid ||
            (body_["type"] != pending->mail.kind && (body_["type"] != "email" || pending->mail.kind != u"signup")))
            refuse("otp_expired", "Token has expired or is invalid", 403);
        return confirm(email_);
    }

    // The client sends no address here, only the link's code, so the pending mails are searched
    // for it.
    IssuedTokens redeemLink() {
        for (const PendingMail& pending : std::as_const(credentials_.pending)) {
            if (body_["auth_code"] != pending.mail.linkCode) continue;
            // An expired link leaves its mail pending, so the code in that mail still works for
            // the rest of its hour.
            if (now() >= pending.sentAt + kLinkLifetime) refuse("flow_state_expired", "Flow state has expired", 422);
            // Ties the link to the client that asked for the mail: only that one knows the
            // verifier behind the stored challenge.
            if (challengeOf(body_["code_verifier"].text()) != pending.challenge)
                refuse("bad_code_verifier", "Code challenge does not match the code verifier");
            return confirm(pending.mail.to);
        }
        refuse("flow_state_not_found", "No valid flow state found", 404);
    }

    // The address is taken by value: redeemLink passes the one inside the pending entry, which the
    // first line deletes. Removing the entry spends code and link together. A user is found
    // because signUp, sendCode and sendRecovery make sure of one before they call mail().
    IssuedTokens confirm(QString email) {
        credentials_.pending.remove(email);
        credentials_.unconfirmed.remove(email);
        return tokens_.openSession(userOf(email)->uid);
    }

    // A new address gets a user, an unconfirmed one gets its password replaced, and both get a
    // mail. A confirmed one gets neither mail nor change, only an answer with a fresh id that is
    // not stored.
    Json signUp() {
        const QString password = body_["password"].asString();
        if (password.size() < kShortestPassword)
            refuse("weak_password", "Password should be at least 6 characters", 422);
        // A decoy, so that nobody learns which addresses have an account.
        if (userOf(email_) && !credentials_.unconfirmed.contains(email_))
            return userJson(newUser()).remove("email_confirmed_at").set("identities", JsonArray{});
        if (!userOf(email_)) addUser();
        // Has to follow addUser, which enters an empty password for the same address and would
        // overwrite this one.
        credentials_.passwords.insert(email_, password);
        mail(u"signup"_s);
        return userJson(*userOf(email_));
    }

    // Creates the account unless the client set create_user to false. Such a user has no password
    // and signs in by mail.
    Reply sendCode() {
        if (!userOf(email_)) {
            if (body_["create_user"].isFalse()) refuse("otp_disabled", "Signups not allowed for otp", 422);
            addUser();
        }
        mail(u"email"_s);
        return Reply::json(JsonObject{});
    }

    // The answer is the same whether or not the address has an account.
    Reply sendRecovery() {
        if (userOf(email_)) mail(u"recovery"_s);
        return Reply::json(JsonObject{});
    }

    // Only the scope "local" spares the user's other sessions; with another scope or none, all of
    // them are closed.
    Reply signOut() {
        const Json session = claims();
        if (request_.url.queryValue(u"scope"_s) == u"local"_s)
            tokens_.closeSession(session["session_id"].text());
        else
            tokens_.closeSessionsOf(session["sub"].text());
        return {.status = 204};
    }

    // Drops the scheme from the header, so "Bearer abc" gives "abc", and turns a refusal of the
    // token into a 403.
    Json claims() const {
        Json claims;
        try {
            claims = tokens_.verify(QString::fromUtf8(request_.headers.value("authorization")).section(u' ', 1));
        } catch (const Refusal&) {
            refuse("bad_jwt", "Invalid JWT", 403);
        }
        // A signed token stays valid until it expires, so sign-out takes effect only through this
        // check.
        if (!tokens_.isOpen(claims["session_id"].text())) refuse("session_not_found", "Session not found", 403);
        return claims;
    }

    void mail(const QString& kind) {
        // The upper bound is excluded, so a code runs from 100000 to 999999 and has six digits
        // without a leading zero.
        const Mail mail{email_, kind, QString::number(QRandomGenerator::global()->bounded(100'000, 1'000'000)),
                        randomToken()};
        credentials_.pending.insert(email_, {mail, body_["code_challenge"].text(), now()});
        sandbox_.send(mail);
    }

    // Compares exactly, which works because the constructor normalized the address. Callers look
    // the user up again after addUser instead of keeping a pointer across its push_back.
    const User* userOf(const QString& email) const {
        for (const User& user : sandbox_.company().users) {
            if (user.email == email) return &user;
        }
        return nullptr;
    }

    // Takes the next id from the shared dice, also for the decoy, so the order of calls decides
    // who gets which id.
    User newUser() const {
        return {.uid = credentials_.ids.uuid(),
                .email = email_,
                .displayName = email_.section(u'@', 0, 0),
                .role = u"unknown"_s,
                .source = u"unknown"_s};
    }

    void addUser() {
        // Checked before anything is stored, so a refused address leaves no trace.
        if (!looksLikeEmail(email_)) refuse("validation_failed", "Unable to validate email address: invalid format");
        sandbox_.company().users.push_back(newUser());
        // Without this entry checkPassword would fall back to the demo password and accept it for
        // the newcomer.
        credentials_.passwords.insert(email_, std::nullopt);
        credentials_.unconfirmed.insert(email_);
    }

    JsonObject userJson(const User& user) const {
        // The company's first day serves as the date, so the answer does not depend on the clock.
        const Instant since = WallClock(sandbox_.company().firstDay()).asUtc();
        JsonObject json{{"id", user.uid},
                        {"aud", "authenticated"},
                        {"role", "authenticated"},
                        {"email", user.email},
                        {"phone", ""},
                        {"app_metadata", JsonObject{{"provider", "email"}, {"providers", JsonArray{"email"}}}},
                        {"user_metadata", JsonObject{{"full_name", user.displayName}}},
                        {"identities", JsonArray{Json(JsonObject{{"user_id", user.uid}, {"provider", "email"}})}},
                        {"created_at", since},
                        {"updated_at", since},
                        {"is_anonymous", false}};
        // Left out for an unconfirmed user: the absence of the field is what tells a client so.
        if (!credentials_.unconfirmed.contains(user.email)) json.set("email_confirmed_at", since);
        return json;
    }

    // The expiry is given twice, as a length in seconds and as a moment in seconds since the
    // epoch.
    Json sessionJson(const IssuedTokens& issued) const {
        return JsonObject{{"access_token", issued.accessToken},
                          {"token_type", "bearer"},
                          {"expires_in", inSeconds(tokens_.accessLifetime)},
                          {"expires_at", inSeconds(issued.expiresAt.time_since_epoch())},
                          {"refresh_token", issued.refreshToken},
                          {"user", userJson(*sandbox_.company().findUser(issued.userUid))}};
    }

    Sandbox& sandbox_;
    const Request& request_;
    Json body_;
    QString email_;
    // Initialised from sandbox_, so it must stay declared after it.
    Tokens& tokens_ = sandbox_.state<Tokens>();
    Credentials& credentials_ = sandbox_.state<Credentials>();
};

} // namespace

Reply serveAuth(Sandbox& sandbox, const Request& request) {
    return AuthRequest(sandbox, request).serve();
}

// A status of 0 means that the refusal named none, and becomes 400.
Reply authRefusal(const Refusal& refusal) {
    Reply reply = Reply::json(JsonObject{{"code", refusal.code}, {"message", refusal.message()}},
                              refusal.status != 0 ? refusal.status : 400);
    // Tells Supabase clients that the body's `code` field holds the error's name.
    reply.headers.insert("x-supabase-api-version", "2024-01-01");
    return reply;
}

} // namespace tempi::sandbox
