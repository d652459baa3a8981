// Keeps the answer to "may this user see the protected pages?" true for as long as the program runs.
#pragma once

#include "access/tempi_access_scope.h"
#include "backend/backend_client.h"

namespace tempi {

enum class TempiAccessStatus {
    signedOut,
    loggedOut,   // on purpose: the logout marker is set, whether or not a session remains
    checking,    // no answer yet for this user
    unavailable, // likewise, and the last attempt failed
    refused,
    allowed,
};

struct TempiAccessState {
    TempiAccessStatus status = TempiAccessStatus::signedOut;
    OptionalText userId;
    /// Denied, with the reason, in every status but `allowed`.
    TempiAccessScope scope;

    bool operator==(const TempiAccessState&) const = default;
};

/// Asks the backend at sign-in, every 30 s and on TempiAccessRevalidation, and looks at the local facts every 5 s and
/// at each authentication event. An unavailable answer keeps the last one; a scope that changes or ends empties the
/// access caches before the listeners hear of it.
class TempiAccessGuard : public Shared {
public:
    static std::shared_ptr<TempiAccessGuard> start(std::shared_ptr<BackendClient> client);
    explicit TempiAccessGuard(std::shared_ptr<BackendClient> client) : client_(std::move(client)) {}

    /// Notifies only of a state that differs.
    const ValueNotifier<TempiAccessState>& state() const { return state_; }

    /// Asks now, or joins the check that is running: on resume and for a retry.
    Future<void> revalidate();
    /// Asks only when the session or the logout marker has changed.
    void checkLocalFacts();

private:
    void watch();
    bool applyLocalFacts();
    void askAfresh();
    Future<void> check();
    void apply(const TempiProductAccessDecision& decision);
    void enter(TempiAccessState next);
    bool isAsking() const { return flight_ && !flight_->isDone(); }

    std::shared_ptr<BackendClient> client_;
    ValueNotifier<TempiAccessState> state_;
    std::optional<Future<void>> flight_;
    bool askAgain_ = false;
    Generation sessions_;
    Timer revalidationTimer_;
    Timer localCheckTimer_;
    Subscription authChanges_;
    Subscription accessEvents_;
};

} // namespace tempi
