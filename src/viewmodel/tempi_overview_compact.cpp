/*
 * Keeps at most one lease for the compact read and lets other reads wait for its outcome by key.
 * Whichever of begin and wait comes first creates the lease, and the other joins it while the key
 * is the same and the read unfinished. The admission class is separate state: it ties what is
 * allowed to one context, its resolved members and an epoch, so that a caller holding an older
 * epoch is turned away.
 */
#include "viewmodel/tempi_overview_compact.h"

#include "core/text.h"
#include "data/tempi_productivity_request_scheduler.h"

namespace tempi {

using enum TempiOverviewCompactOutcome;

void TempiOverviewCompactPriority::setEnabled(bool enabled) {
    enabled_ = enabled;
    // enabled_ is already false here, so a waiter woken by the cancellation ends without an
    // outcome instead of taking a new lease.
    if (!enabled && lease_) cancel(*lease_);
}

TempiOverviewCompactLease TempiOverviewCompactPriority::begin(const QString& key) {
    if (!enabled_) {
        const TempiOverviewCompactLease refused(key);
        refused.finish(cancelled);
        return refused;
    }
    return lease_ && lease_->key() == key && !lease_->isFinished() ? *lease_ : replace(key);
}

void TempiOverviewCompactPriority::cancel(TempiOverviewCompactLease lease) {
    // The parameter is a copy because setEnabled passes the held lease itself, which the reset
    // destroys before finish is called.
    if (lease_ == lease) lease_.reset();
    lease.finish(cancelled);
}

Future<std::optional<TempiOverviewCompactOutcome>> TempiOverviewCompactPriority::wait(QString key,
                                                                                      TempiCurrentTest isCurrent) {
    if (!isCurrent()) throw TempiProductivityRequestSuperseded();
    if (!enabled_) co_return std::nullopt;
    if (!lease_ || lease_->key() != key) replace(key);
    for (;;) {
        const TempiOverviewCompactLease lease = *lease_;
        const auto outcome = co_await lease.outcome();
        if (!isCurrent()) throw TempiProductivityRequestSuperseded();
        if (!enabled_) co_return std::nullopt;
        if (lease_ == lease && outcome != cancelled) co_return outcome;
        // A lease that was dropped or cancelled is renewed for the same key and the wait goes on.
        // If another lease of this key has taken its place, the loop waits for that one; a lease
        // of another key ends the wait.
        if (!lease_ || lease_ == lease) replace(key);
        if (lease_->key() != key) throw TempiProductivityRequestSuperseded();
    }
}

TempiOverviewCompactLease TempiOverviewCompactPriority::replace(const QString& key) {
    if (lease_) lease_->finish(cancelled);
    return lease_.emplace(key);
}

void TempiOverviewCompactAdmission::prepare() {
    active_ = true;
    lastRequest_ = -1;
    restart({});
}

void TempiOverviewCompactAdmission::begin(int request, const QString& context) {
    if (request < lastRequest_) return;
    active_ = true;
    lastRequest_ = request;
    // A reload of the same context keeps its members and epoch: once request 3 has completed,
    // beginning request 4 leaves allowed what was allowed.
    if (!hasStartedContext(context)) restart(context);
}

bool TempiOverviewCompactAdmission::complete(int request, const QString& context, const QStringList& members) {
    const QStringList resolved = sortedDistinct(members);
    if (request != lastRequest_ || !hasStartedContext(context) || completedMembers_ == resolved) return false;
    completedMembers_ = resolved;
    ++epoch_;
    return true;
}

bool TempiOverviewCompactAdmission::allows(const QString& context, const QStringList& members,
                                           std::optional<int> epoch) const {
    if (!active_) return true;
    return hasStartedContext(context) && completedMembers_ == sortedDistinct(members) &&
           epoch.value_or(epoch_) == epoch_;
}

void TempiOverviewCompactAdmission::restart(std::optional<QString> context) {
    startedContext_ = std::move(context);
    completedMembers_.reset();
    ++epoch_;
}

} // namespace tempi
