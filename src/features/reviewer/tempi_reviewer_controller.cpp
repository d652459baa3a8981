/*
 * Loads what a reviewer may read in two steps, the context and then a snapshot built on it, and
 * publishes both together or neither. Each refresh, invalidation and disposal raises a request
 * number, by which an answer arriving late is recognised and dropped. Changes of selection run a
 * refresh; expiry, a lapsed access and a failed load go through `invalidate`, which clears the
 * data but leaves the selection.
 */
#include "features/reviewer/tempi_reviewer_controller.h"

#include "access/tempi_reviewer_protocol.h"
#include "core/date_time.h"

namespace tempi {
namespace {

using namespace TempiReviewerProtocol;

const QString kOutOfScope = u"Cette sélection ne fait pas partie de votre accès en lecture."_s;
const QString kFailedLoad = u"Les données en lecture sont indisponibles. Aucune donnée précédente n’est conservée."_s;

bool isProfileOf(const TempiReviewerContext& context, const QString& profileId) {
    return context.displayNameOf(profileId).has_value();
}

} // namespace

TempiReviewerController::TempiReviewerController(Setup setup)
    : access_(std::move(setup.access)),
      repository_(std::move(setup.repository)),
      currentUserId_(std::move(setup.currentUserId)),
      month_(startOfMonth(localDate(now()))),
      planningDate_(localDate(now())) {}

std::shared_ptr<TempiReviewerController> TempiReviewerController::create(Setup setup) {
    // Copied first, because `setup` is moved into the constructor on the next line.
    const Uri routeUri = setup.routeUri;
    std::shared_ptr<TempiReviewerController> controller(new TempiReviewerController(std::move(setup)));
    try {
        // A route refused here still yields a controller, but one for which `canRetry` stays
        // false, so `refresh` ends before it reaches the repository.
        controller->readRoute(routeUri);
    } catch (const FormatError&) {
        controller->outOfScope_ = true;
        controller->message_ = kOutOfScope;
    }
    // An access already past its end gives zero rather than a negative delay.
    const Duration left = std::max<Duration>(controller->access_.validUntil - now(), 0s);
    // The weak pointer keeps the timer from holding the controller alive.
    controller->expiryTimer_.start(left, [weak = std::weak_ptr(controller)] {
        if (const auto alive = weak.lock()) alive->invalidate(u"Cet accès en lecture a expiré."_s);
    });
    return controller;
}

/// The route may narrow the selection within the grant, never widen it.
void TempiReviewerController::readRoute(const Uri& routeUri) {
    const UriQuery query = routeUri.query();
    for (const QString& key : query.keys()) require(query.values(key).size() == 1);
    if (const auto workspace = query.value(u"workspace_id"_s)) require(*workspace == access_.workspaceId);
    // These keys are refused whatever their value, not ignored.
    for (const auto* key : {u"member_uid", u"member_id", u"team_id", u"group_id"})
        require(!query.contains(QString::fromUtf16(key)));
    if (const auto month = query.value(u"month"_s)) {
        month_ = date(*month);
        // The first of May passes; the second of May is refused, not rounded down.
        require(month_.day() == 1);
    }
    if (const auto day = query.value(u"planning_date"_s)) planningDate_ = date(*day);
    if (const auto profile = query.value(u"agent_profile_id"_s)) profileId_ = uuid(*profile);
    if (const auto zone = query.value(u"timezone"_s)) requestedTimezone_ = text(*zone, 180);
}

bool TempiReviewerController::canRetry() const {
    return !outOfScope_ && access_.validFor(currentUserId_(), now());
}

// An outdated request returns false without touching anything, since the state now belongs to a
// newer one. A request that is current but whose access has lapsed clears the state itself.
bool TempiReviewerController::isCurrent(int request) {
    if (disposed_ || request != request_) return false;
    if (canRetry()) return true;
    invalidate(u"Votre session ou votre accès en lecture a changé."_s);
    return false;
}

Future<void> TempiReviewerController::refresh() {
    if (!canRetry()) {
        // Keeps a message already set, such as the one for a route out of scope.
        invalidate(message_.value_or(u"Cet accès en lecture est indisponible."_s));
        co_return;
    }
    const int request = ++request_;
    loading_ = true;
    context_.reset();
    snapshot_.reset();
    message_.reset();
    notifyListeners();
    try {
        const TempiReviewerContext context = co_await repository_.context(access_);
        if (!isCurrent(request)) co_return;
        // The route's zone and profile can be checked only here, once the context is known. The
        // flag is set before the load is broken off, so that no later refresh is tried.
        if ((requestedTimezone_ && *requestedTimezone_ != context.timezone) ||
            (profileId_ && !isProfileOf(context, *profileId_))) {
            outOfScope_ = true;
            invalid();
        }
        const TempiReviewerSnapshot snapshot =
            co_await repository_.snapshot(context, {.month = WallClock(month_).asUtc(),
                                                    .planningDate = planningDate_,
                                                    .profileId = profileId_,
                                                    .timezone = context.timezone});
        if (!isCurrent(request)) co_return;
        context_ = context;
        snapshot_ = snapshot;
        loading_ = false;
        notifyListeners();
    } catch (...) {
        // A superseded request fails silently, so that it cannot wipe what a newer one has loaded.
        if (!disposed_ && request_ == request) invalidate(kFailedLoad);
    }
}

void TempiReviewerController::changeMonth(int delta) {
    month_ = startOfMonth(month_, delta);
    refresh();
}

void TempiReviewerController::selectProfile(const OptionalText& profileId) {
    // A member can be picked only from a context held now; going back to the whole team needs
    // none.
    if (profileId && !(context_ && isProfileOf(*context_, *profileId)))
        return invalidate(u"Ce membre ne fait pas partie de votre accès en lecture."_s);
    profileId_ = profileId;
    refresh();
}

void TempiReviewerController::selectPlanningDate(const QDate& date) {
    planningDate_ = QDate(date.year(), date.month(), date.day());
    refresh();
}

void TempiReviewerController::invalidate(const QString& message) {
    if (disposed_) return;
    // Without this, a load still under way would pass `isCurrent` and bring back the data cleared
    // here.
    ++request_;
    context_.reset();
    snapshot_.reset();
    loading_ = false;
    message_ = message;
    notifyListeners();
}

void TempiReviewerController::dispose() {
    disposed_ = true;
    ++request_;
    expiryTimer_.stop();
    context_.reset();
    snapshot_.reset();
}

} // namespace tempi
