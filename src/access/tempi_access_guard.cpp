/*
 * Merges timers, authentication events and revalidation events into one access state that can be
 * listened to. Local facts come first: withLocalFacts() can close or restart the state without the
 * backend, and only a signed-in state leads on to check(), which asks. Callers share the running
 * check through flight_, and sessions_ marks a check whose facts have changed so that its answer
 * is dropped. State changes pass through enter().
 */
#include "access/tempi_access_guard.h"

#include "access/corvana_explicit_logout_marker.h"
#include "access/tempi_access_caches.h"

namespace tempi {
namespace {

using Status = TempiAccessStatus;

constexpr Duration kRevalidationPeriod = 30s;
constexpr Duration kLocalCheckPeriod = 5s;

bool isSignedIn(const TempiAccessState& state) {
    return state.status != Status::signedOut && state.status != Status::loggedOut;
}

/// What becomes of a state without asking the backend.
TempiAccessState withLocalFacts(const TempiAccessState& state, const OptionalText& userId) {
    const auto closed = [&](Status status, const QString& reason) {
        return TempiAccessState{status, userId, TempiAccessScope::denied(reason)};
    };
    // The marker is tested before the user, so a session that remains after a deliberate logout
    // does not reopen access.
    if (CorvanaExplicitLogoutMarker::isMarked()) return closed(Status::loggedOut, u"explicit_logout"_s);
    if (!userId) return closed(Status::signedOut, u"not_authenticated"_s);
    // A different user, or the first one after a signed-out state, starts over and inherits
    // nothing from the previous scope.
    if (!isSignedIn(state) || state.userId != userId) return closed(Status::checking, u"access_check_pending"_s);
    const auto& grant = state.scope.reviewerAccess;
    // A grant can run out between two backend checks; testing it here closes access at the next 5
    // s look instead of the next 30 s one.
    if (grant && !grant->validFor(userId, now())) return closed(Status::refused, u"reviewer_grant_invalid"_s);
    return state;
}

} // namespace

std::shared_ptr<TempiAccessGuard> TempiAccessGuard::start(std::shared_ptr<BackendClient> client) {
    auto guard = std::make_shared<TempiAccessGuard>(std::move(client));
    guard->watch();
    return guard;
}

void TempiAccessGuard::watch() {
    revalidationTimer_.startPeriodic(kRevalidationPeriod, whileAlive([this] { revalidate(); }));
    localCheckTimer_.startPeriodic(kLocalCheckPeriod, whileAlive([this] { checkLocalFacts(); }));
    authChanges_ =
        client_->auth().onAuthStateChange().listen(whileAlive([this](const AuthState&) { checkLocalFacts(); }));
    accessEvents_ = TempiAccessRevalidation::stream().listen(whileAlive([this](TempiAccessEvent) { askAfresh(); }));
    // The initial scope has no reason, so this first look changes the state even when nobody is
    // signed in, and starts the first check when someone is.
    checkLocalFacts();
}

Future<void> TempiAccessGuard::revalidate() {
    applyLocalFacts();
    if (!isSignedIn(state_.value())) return Future<void>::ready();
    if (!isAsking()) flight_ = check();
    return *flight_;
}

void TempiAccessGuard::checkLocalFacts() {
    if (applyLocalFacts()) revalidate();
}

/// Whether they changed anything. If so, the check that is running was asked under other facts and is given up.
bool TempiAccessGuard::applyLocalFacts() {
    TempiAccessState next = withLocalFacts(state_.value(), client_->userId());
    if (next == state_.value()) return false;
    // Both steps are needed: invalidate() makes the running check drop its answer, and reset()
    // lets revalidate() start a new check instead of joining the old one.
    sessions_.invalidate();
    flight_.reset();
    enter(std::move(next));
    return true;
}

// The answer that is on its way may have been given before the change that the event reports.
void TempiAccessGuard::askAfresh() {
    // While a check runs, revalidate() only joins it, so this flag makes check() ask once more.
    // Several events during one question lead to a single repeat.
    askAgain_ = isAsking();
    revalidate();
}

Future<void> TempiAccessGuard::check() {
    const auto turn = sessions_.current();
    do {
        askAgain_ = false;
        const auto decision = co_await TempiSupabaseProductAccessController(client_).checkAccess();
        // The user or the marker may have changed during the wait. Looking now ends this turn in
        // that case, before the answer could be applied to another session.
        checkLocalFacts();
        if (turn.isLatest()) apply(decision);
    } while (askAgain_ && turn.isLatest());
}

void TempiAccessGuard::apply(const TempiProductAccessDecision& decision) {
    const TempiAccessState& last = state_.value();
    const auto scope = TempiAccessScope::fromDecision(decision, last.userId);
    if (scope.allowed)
        enter({Status::allowed, last.userId, scope});
    else if (!decision.isUnavailable())
        enter({Status::refused, last.userId, scope});
    else if (last.status != Status::allowed && last.status != Status::refused)
        enter({Status::unavailable, last.userId, scope});
}

void TempiAccessGuard::enter(TempiAccessState next) {
    // Also covers a move from allowed to allowed with another scope, such as a changed role. An
    // equal state empties nothing, so a periodic check with the same answer leaves the caches
    // filled.
    if (state_.value().status == Status::allowed && next != state_.value()) tempiInvalidateAccessCaches();
    state_.set(std::move(next));
}

} // namespace tempi
