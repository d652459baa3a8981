/*
 * Loads the projection by turns of reading and warming. A complete read ends the load with its
 * checked rows; an incomplete one is cut into windows, which are warmed before the next read. Warm
 * answers carry no rows, they only steer retries, splits and the window size. The coordinator's
 * counters and flags pass from one round to the next and decide when to give up, so an instance
 * must not serve two loads. Its backend calls go through callWhenAdmitted, which ends a load that
 * is no longer wanted.
 */
#include "data/projection/tempi_daily_projection_coordinator.h"

#include <array>

#include "core/clock.h"
#include "core/workers.h"
#include "data/api/tempi_rpc.h"
#include "data/projection/tempi_legacy_daily_projection.h"
#include "domain/activity/tempi_daily_summary.h"

namespace tempi {
namespace {

using Scope = TempiDailyProjectionScope;
using Windows = TempiDailyProjectionWindows;
using Capability = TempiDailyWarmCapability;

// A pass is a round of warming, not a read: with 2 passes a load reads at most three times before
// it ends as pending.
constexpr int kDefaultPasses = 2;
constexpr int kNegotiatedPasses = 10;
constexpr int kToleratedStalls = 1;
// The waits after the first and the second busy answer. A third busy answer leaves the window to
// the next read.
constexpr std::array<Duration, 2> kBusyDelays{750ms, 1500ms};

/// The cells that a read says are not calculated yet.
struct Misses {
    // noteProgress compares these cells between reads, so an entry that is malformed, out of scope
    // or repeated fails the load instead of skewing the count.
    Misses(const Json& entries, const Scope& scope, const QStringList& members) {
        const QSet<QString> known = toSet(members);
        for (const Json& entry : entries.items()) {
            if (!entry["day"].isString() || !entry["user_uids"].isArray())
                throw StateError(u"Invalid daily cache misses"_s);
            const auto day = parseDateKey(entry["day"].asString());
            requireInScope(day && scope.days.contains(*day));
            for (const Json& item : entry["user_uids"].items()) {
                const QString cell = tempiMemberDayKey(item.text(), *day);
                requireInScope(item.isString() && known.contains(item.asString()) && !cells.contains(cell));
                cells.insert(cell);
            }
            // One window for each entry, whatever its size; windows() cuts it down, and an entry
            // without members yields none.
            days.append(scope.window(entry["user_uids"].texts(), {*day, *day}));
        }
    }

    static void requireInScope(bool inScope) {
        if (!inScope) throw StateError(u"Invalid daily cache missing scope"_s);
    }

    // With 4 cells a call, two members missing on two successive days make one window of 2 x 2.
    // Three members stay two windows, as 6 cells would be too many.
    Windows windows(Capability capability) const {
        Windows all;
        for (const Scope& day : days) all.append(tempiDailyProjectionWindows(day, day.userUids, capability));
        return tempiMergeDailyProjectionWindows(all, capability);
    }

    Windows days;
    QSet<QString> cells;
};

bool isOversized(const Scope& window) {
    return window.cells() > Capability::kDefaultCells;
}

/// By members, else by days; nothing for a single cell.
Windows halvesOf(const Scope& window) {
    const auto& [workspaceId, members, days, timezone] = window;
    // Five members are split into 2 and 3, both for all the days.
    if (const qsizetype half = members.size() / 2; half > 0)
        return {window.window(members.first(half), days), window.window(members.sliced(half), days)};
    if (days.start == days.end) return {};
    // Days 1 to 3 become 1 to 2 and 3: the middle day goes to the first half only, so no cell is
    // asked for twice or left out.
    const QDate middle = days.start.addDays(days.start.daysTo(days.end) / 2);
    return {window.window(members, {days.start, middle}), window.window(members, {middle.addDays(1), days.end})};
}

/// Serves one load.
class TempiDailyProjectionCoordinator : public Shared {
public:
    explicit TempiDailyProjectionCoordinator(TempiDailyProjectionCall call) : call_(std::move(call)) {}

    Future<JsonArray> load(Scope scope) {
        const auto first = co_await settle(read(scope));
        // Only the first read can switch to the legacy way; the same failure in a later read ends
        // the load.
        if (!first.ok() && first.failure().backendCode() == BackendCode::kProcedureMissing)
            co_return co_await tempiLoadLegacyDailyProjection(call_, scope);

        Json response = first.value();
        while (true) {
            const QStringList members = validateRead(scope, response);
            if (response["complete"].isTrue()) co_return co_await validatedRows(scope, members, response);
            // The loop has no limit of its own: planPass ends it by throwing once the passes or
            // the stalls run out.
            co_await tempiProcessDailyWindows(planPass(scope, members, response),
                                              [this](const Scope& window) { return warm(window); });
            response = co_await read(scope);
        }
    }

private:
    Future<Json> read(const Scope& scope) const { return call_(u"rpc_daily_productivity_cache_read_v1"_s, scope); }

    static QStringList validateRead(const Scope& scope, const Json& response) {
        static const auto kRevision = anchoredPattern(u"[a-f0-9]{32}"_s);
        if (!response.isObject()) throw StateError(u"Invalid daily cache response"_s);
        const QStringList members = scope.validateScope(response, "tempi.daily-cache-read.v1");
        if (!matches(kRevision, response["source_revision"].ifString().value_or(QString())))
            throw StateError(u"Invalid daily cache revision"_s);
        return members;
    }

    /// A team's fortnight is some 3,500 rows: they are checked in the thread pool.
    static Future<JsonArray> validatedRows(const Scope& scope, const QStringList& members, const Json& response) {
        // The task captures its data by value, since it runs in another thread and must not lean
        // on the caller's references.
        return inBackground(
            [scope, members, rows = response["rows"], workspace = response["scope"]["workspace_id"].ifString()] {
                return scope.validateRows(rows, members, workspace);
            });
    }

    /// The windows to warm after an incomplete read. Throws when it is time to give up.
    Windows planPass(const Scope& scope, const QStringList& members, const Json& response) {
        // An answer without a literal false is not taken for an incomplete one, nor is one that
        // already brings some rows.
        if (!response["complete"].isFalse() || response["rows"] != JsonArray() || !response["missing"].isArray())
            throw StateError(u"Invalid pending daily cache response"_s);
        const Capability offered = Capability::fromRead(scope, response);
        // Comes before the limits are tested, since it may raise the passes from 2 to 10, and
        // before the windows are cut, since it may downgrade.
        takeUp(offered);

        const Misses misses(response["missing"], scope, members);
        // Needs passes_ and oversized_ as the previous pass left them, so it must run before both
        // are updated below.
        noteProgress(misses.cells);
        if (stalls_ > kToleratedStalls) throw TempiDailyProjectionNoProgress();
        // An incomplete read that lists no cells leaves nothing to warm, so going on would only
        // repeat the read.
        if (passes_ >= mostPasses_ || misses.cells.isEmpty()) throw TempiDailyProjectionPending();

        ++passes_;
        const Windows windows = misses.windows(downgraded_ ? Capability() : offered);
        oversized_ = std::ranges::any_of(windows, isOversized);
        return windows;
    }

    void takeUp(Capability offered) {
        // Taking the rejection out lets this pass warm again: askToWarm sends nothing while one is
        // stored.
        if (const auto rejection = std::exchange(rejection_, std::nullopt)) {
            // Refusing what it goes on offering is the backend's fault, not a change of its budget.
            if (offered.negotiated) rejection->rethrow();
            downgraded_ = true;
        }
        // A later downgrade shrinks the windows but does not take back the passes granted here.
        if (offered.negotiated && !downgraded_) mostPasses_ = kNegotiatedPasses;
    }

    void noteProgress(const QSet<QString>& missing) {
        // Only a strict subset counts. From {A, B, C} to {A, B} is progress; to {A, D} is not,
        // though it is smaller, because D is new.
        const bool progressed = passes_ == 0 || (missing.size() < missing_.size() && missing_.contains(missing));
        stalls_ = progressed ? 0 : stalls_ + 1;
        // A stall after large windows makes the following ones small, even if the backend still
        // offers the larger budget.
        if (!progressed && oversized_) downgraded_ = true;
        missing_ = missing;
    }

    /// Whatever it leaves undone, the next read lists again.
    Future<> warm(Scope window, std::size_t retry = 0) {
        const OptionalText reason = co_await askToWarm(window);
        if (reason == u"busy"_s && retry < kBusyDelays.size()) {
            co_await delay(kBusyDelays[retry]);
            // The recursion carries the retry count, so a window is asked for at most three times
            // in a row.
            co_await warm(window, retry + 1);
        } else if (reason == u"timeout"_s) {
            // Each half starts with fresh retries and may be split again, down to a single cell,
            // which is then left to the next read.
            for (const Scope& half : halvesOf(window)) co_await warm(half);
        }
    }

    /// Why the window is still pending; none when there is no more to do about it.
    Future<OptionalText> askToWarm(Scope window) {
        // Both workers share the rejection: once one window is refused for its size, the rest of
        // the pass is skipped without a call.
        if (rejection_) co_return std::nullopt;
        const auto outcome = co_await settle(call_(u"rpc_daily_productivity_cache_warm_v1"_s, window));
        // Only this refusal is kept for takeUp. Any other failure is thrown by value() below and
        // ends the load.
        if (!outcome.ok() && outcome.failure().backendCode() == BackendCode::kInvalidParameter && isOversized(window)) {
            if (!rejection_) rejection_ = outcome.failure();
            co_return std::nullopt;
        }

        const Json response = outcome.value();
        if (!response.isObject()) throw StateError(u"Invalid daily cache warm response"_s);
        window.validateScope(response, "tempi.daily-cache-warm.v1");
        if (response["state"] == "complete") co_return std::nullopt;
        if (response["state"] != "pending") throw StateError(u"Invalid warm state"_s);
        const QString reason = response["pending_reason"].text();
        if (!isOneOf(reason, {u"busy", u"timeout", u"changed"})) throw StateError(u"Invalid warm pending reason"_s);
        co_return reason;
    }

    TempiDailyProjectionCall call_;
    int passes_ = 0;
    int mostPasses_ = kDefaultPasses;
    int stalls_ = 0;
    bool downgraded_ = false;
    // Of the latest pass.
    QSet<QString> missing_;
    bool oversized_ = false;
    std::optional<Failure> rejection_; // of an oversized window
};

Future<Json> callWhenAdmitted(std::shared_ptr<BackendClient> client, TempiProductivityRequestCancellationToken token,
                              TempiCurrentTest isCurrent, QString procedure, Scope scope) {
    // Tested three times: before queueing, when the scheduler starts the task, and once the answer
    // is there, as the wait may be long at each stage.
    tempiRequireCurrent(isCurrent);
    const auto task = [=] {
        tempiRequireCurrent(isCurrent);
        return TempiRpc::callWithNulls(client, procedure, scope.params());
    };
    const auto answer = TempiProductivityRequestScheduler::run(task, TempiProductivityRequestPriority::dailyProjection,
                                                               {.cancellationToken = token});
    co_return co_await tempiWhileCurrent(answer, isCurrent);
}

} // namespace

Future<JsonArray> tempiLoadCachedDailyProjection(std::shared_ptr<BackendClient> client, Scope scope,
                                                 TempiProductivityRequestCancellationToken token,
                                                 TempiCurrentTest hasConsumers) {
    if (scope.userUids.isEmpty()) return Future<JsonArray>::ready();
    // The user is noted at the start, so a change of account in mid-load is noticed even if the
    // token is not cancelled.
    const TempiCurrentTest isCurrent = [=, userId = client->userId()] {
        return !token.cancelled() && client->userId() == userId && tempiDailyConsumerIsCurrent(hasConsumers);
    };
    const auto coordinator =
        std::make_shared<TempiDailyProjectionCoordinator>(std::bind_front(callWhenAdmitted, client, token, isCurrent));
    // Also covers the time outside the calls, such as the pauses after a busy answer and the check
    // of the rows.
    return tempiWhileCurrent(coordinator->load(scope), isCurrent);
}

} // namespace tempi
