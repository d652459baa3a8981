/*
 * Holds the current session in memory, mirrors it to the store and renews it before it expires.
 * Replacing or dropping it goes through change, which advances the token issue, starts or stops
 * the timer and publishes the event. The session may change while a coroutine waits, so sign-ins
 * are checked by their turn and refreshes by the token they spent. The timer, accessToken and
 * renewRejectedToken all renew through refreshSession, which joins them in one flight.
 */
#include "backend/auth_client.h"

#include "core/log.h"

namespace tempi {
namespace {

// The tick and the margins fit together: a token with 121 s left is passed over at one tick and
// renewed at the next with 91 s left, just before requests would start waiting for it at 90 s.
constexpr Duration kRefreshTick = 30s;
constexpr Duration kTimedRefreshMargin = 120s;
constexpr Duration kRequestRefreshMargin = 90s;
constexpr Duration kFirstRetryPause = 200ms;
constexpr Duration kRetryWindow = 30s;
constexpr Duration kStoreLimit = 5s;

// A 503 or a lost connection is tried again. A 429 is not, but isRefusal does not count it against
// the token either, so the session survives it.
bool isWorthRetrying(const Failure& failure) {
    const auto* error = failure.as<AuthError>();
    return error ? error->status >= 500 : failure.is<NetworkError>();
}

/// The service judged the token itself, as opposed to being overloaded or out of reach.
bool isRefusal(const Failure& failure) {
    const auto* error = failure.as<AuthError>();
    return error && error->status >= 400 && error->status < 500 && error->status != 408 && error->status != 429;
}

bool saysSessionIsGone(const Failure& failure) {
    const auto* error = failure.as<AuthError>();
    return error && (error->status == 401 || error->status == 403 || error->status == 404);
}

AuthError sessionMissing() {
    return {0, u"session_missing"_s, u"The session has ended."_s};
}

} // namespace

std::optional<AuthUser> AuthClient::currentUser() const {
    return session_ ? std::optional(session_->user) : std::nullopt;
}

std::optional<QString> AuthClient::currentUserId() const {
    return session_ ? std::optional(session_->user.id) : std::nullopt;
}

Future<void> AuthClient::restoreSession() {
    // Reads the turn without advancing it: restoring cancels no sign-in, but a sign-in or sign-out
    // begun during the read wins.
    const auto turn = sessionTurns_.current();
    const auto stored = co_await stores_.session->read();
    if (session_ || !turn.isLatest()) co_return;

    std::optional<AuthSession> session;
    try {
        if (stored) session = AuthSession::fromJson(Json::parse(stored->toUtf8()));
    } catch (const FormatError&) {
        debugLog(u"[AUTH] stored_session_damaged"_s);
        stores_.session->remove();
    }
    // Published even when nothing usable was stored, so listeners learn that the restoring is
    // over.
    change(AuthEvent::initialSession, session);
    refreshIfDue();
}

Future<AuthResponse> AuthClient::adopt(AuthSession session, Generation::Turn turn) {
    if (!turn.isLatest()) throw sessionMissing();
    const auto stored = store(session);
    change(AuthEvent::signedIn, session);
    co_await stored;
    co_return AuthResponse{session.user, session};
}

Future<AuthSession> AuthClient::refreshSession() {
    if (!session_) return Future<AuthSession>::failed(sessionMissing());
    // A flight is joined only while it runs and spends the token now held. After a change of
    // session, or once it has ended, even in failure, a new one starts.
    if (!refresh_ || refresh_->outcome.isDone() || !holds(refresh_->refreshToken))
        refresh_ = Refresh{session_->refreshToken, refresh(session_->refreshToken)};
    return refresh_->outcome;
}

Future<AuthSession> AuthClient::refresh(QString refreshToken) {
    const auto answer = co_await settle(redeemRefreshToken(refreshToken));
    if (!holds(refreshToken)) throw sessionMissing();
    // A refusal alone leaves a session whose access token still works. hasExpired reads session_
    // unchecked, which the holds test above allows; the failure itself reaches the callers through
    // value() below.
    if (!answer.ok() && isRefusal(answer.failure()) && hasExpired()) forgetSession();

    const auto session = AuthSession::fromJson(answer.value());
    // The old token is spent: were the new one used before it is stored, a crash would lose the session.
    co_await store(session);
    if (!holds(refreshToken)) throw sessionMissing();
    change(AuthEvent::tokenRefreshed, session);
    co_return session;
}

Future<Json> AuthClient::redeemRefreshToken(QString refreshToken) {
    const Duration deadline = elapsed() + kRetryWindow;
    for (Duration pause = kFirstRetryPause;; pause *= 2) {
        const auto answer = co_await settle(requestToken(u"refresh_token"_s, {{"refresh_token", refreshToken}}));
        // The pause still to come counts against the window. With instant failures the pauses run
        // from 0.2 s to 12.8 s, 25.4 s in all; the next, 25.6 s, would overrun the 30 s, so the
        // eighth failure is final.
        if (answer.ok() || !isWorthRetrying(answer.failure()) || elapsed() + pause > deadline) co_return answer.value();
        co_await delay(pause);
        if (!holds(refreshToken)) throw sessionMissing();
    }
}

Future<std::optional<QString>> AuthClient::accessToken() {
    if (!session_) co_return std::nullopt;
    if (!session_->expiresWithin(kRequestRefreshMargin)) co_return session_->accessToken;

    const auto asker = currentUserId();
    const auto refreshed = co_await settle(refreshSession());
    // A request never goes out in the name of someone who did not make it.
    if (currentUserId() != asker) throw sessionMissing();
    // A failed refresh is overlooked while the old token has time left. The session exists here,
    // since its user was just found to be the asker.
    if (!refreshed.ok() && session_->isExpired()) refreshed.failure().rethrow();
    co_return session_->accessToken;
}

Future<std::optional<QString>> AuthClient::renewRejectedToken(int issue) {
    if (!session_) co_return std::nullopt;
    const auto asker = currentUserId();
    // Of two requests refused under issue 3, the first refreshes and brings issue 4; one that asks
    // after that finds its issue outdated and takes the new token without a refresh.
    if (issue == tokenIssue_) {
        rejectedIssue_ = issue;
        co_await settle(refreshSession());
    }
    // An unchanged issue means the refresh brought no new token, so another try would be refused
    // again.
    if (!session_ || currentUserId() != asker || issue == tokenIssue_) co_return std::nullopt;
    co_return session_->accessToken;
}

Future<void> AuthClient::signOut() {
    // Copied because forgetSession clears the member, while the logout request still needs the
    // access token.
    const auto session = session_;
    sessionTurns_.invalidate();
    const auto forgotten = forgetSession().ignoreFailure();
    if (session) {
        const auto told = co_await settle(post(u"/logout"_s, {{u"scope"_s, u"local"_s}}, {}, session->accessToken));
        co_await forgotten;
        if (!told.ok() && !saysSessionIsGone(told.failure())) told.failure().rethrow();
    }
    co_await forgotten;
}

Future<void> AuthClient::forgetSession() {
    const auto removed = withTimeout(all(stores_.session->remove(), stores_.pkce->remove()), kStoreLimit);
    if (session_) change(AuthEvent::signedOut, {});
    return removed;
}

// A session that cannot be stored still serves until the program ends.
Future<void> AuthClient::store(AuthSession session) {
    const auto stored = co_await settle(withTimeout(stores_.session->write(session.toJson().dump()), kStoreLimit));
    if (!stored.ok()) debugLog(u"[AUTH] session_not_stored error="_s + stored.failure().kind());
}

void AuthClient::change(AuthEvent event, std::optional<AuthSession> session) {
    session_ = session;
    ++tokenIssue_;
    if (session_)
        refreshTimer_.startPeriodic(kRefreshTick, [this] { refreshIfDue(); });
    else
        refreshTimer_.stop();
    changes_.publish({event, std::move(session)});
}

bool AuthClient::hasExpired() const {
    // The mark names one issue, so the next change outdates it without having to clear it.
    return session_->isExpired() || rejectedIssue_ == tokenIssue_;
}

void AuthClient::refreshIfDue() {
    if (session_ && session_->expiresWithin(kTimedRefreshMargin)) refreshSession().ignoreFailure();
}

} // namespace tempi
