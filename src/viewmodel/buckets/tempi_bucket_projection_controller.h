// Keeps one platform's buckets loaded for the calendar around the active period, and today's up to date.
#pragma once

#include "core/generation.h"
#include "core/notifier.h"
#include "data/buckets/tempi_platform_bucket_source.h"
#include "data/buckets/tempi_platform_day_refresh_controller.h"
#include "viewmodel/buckets/tempi_canonical_bucket_future_builder.h"
#include "viewmodel/buckets/tempi_progressive_load_coordinator.h"

namespace tempi {

/// The scope under which a projection caches its days. No other view shares it.
QString tempiPlatformBucketScope(const QString& scopeKey);

/// What the dashboard shows. Any change to it needs another load.
struct TempiBucketProjectionSubject {
    std::shared_ptr<TempiApi> api;
    OptionalText workspaceId;
    TempiAgentPlatformFilter platformFilter = TempiAgentPlatformFilter::all;
    QString scopeKey;
    QString warmScopeKey;
    QStringList userUids;
    DateRange activeRange;
    /// Resolved.
    QString timezone;
    int productivityCacheRevision = 0;
    int toleranceSeconds = 0;
    QString toleranceFingerprint;

    bool operator==(const TempiBucketProjectionSubject&) const = default;
};

/// The dashboard operation that may be waiting for the buckets.
struct TempiBucketProjectionOperation {
    /// 0 when none has run.
    int generation = 0;
    std::optional<QDate> refreshLocalDay;
    TempiGenerationSettlement settle;
};

struct TempiProjectedBuckets {
    /// Sorted by start and never null. It stays the very same list until a day changes.
    TempiBucketList buckets;
    /// Nothing current can be shown yet.
    bool loading = false;
    /// The load of what is shown has ended without an error.
    bool ready = false;
    std::optional<Failure> error;
    Callback<> retry;
};

/// A primary-data generation whose buckets have arrived.
struct TempiBucketGenerationSettlement {
    bool enabled = false;
    int generation = 0;
    int lastSettledGeneration = -1;
    /// Asked once the frame is drawn.
    std::function<bool()> isCurrent;
    Callback<> settle;
};

/// Settles the generation after the next frame, so that what reports it is what the user sees, if it is still current
/// then. Generation 0, which no operation raised, and the one settled last are left alone.
void tempiScheduleBucketGenerationSettlement(const Callback<Callback<>>& afterFrame,
                                             TempiBucketGenerationSettlement settlement);

/// Notifies when `update` would give something new.
class TempiBucketProjectionController : public Shared, public Notifier {
public:
    /// More days than a frame has room to capture besides its own work.
    static constexpr qsizetype kDaysCapturedInFrame = 2000;

    /// `afterFrame` runs a callback once what was last given out is on screen. A calendar with more days than
    /// `daysCapturedInFrame` that were not captured before is captured over several turns.
    explicit TempiBucketProjectionController(Callback<Callback<>> afterFrame,
                                             qsizetype daysCapturedInFrame = kDaysCapturedInFrame);

    /// For each build: starts whatever these inputs and the state of the cache call for, and gives what to show.
    TempiProjectedBuckets update(const TempiBucketProjectionSubject& subject, TempiBucketProjectionOperation operation);
    /// While hidden, nothing is asked for; a refresh that fell due meanwhile runs on the return, and a load that was
    /// left unfinished begins again with the next `update`.
    void setShown(bool shown);
    void dispose();

private:
    void holdLoads();
    void follow(const TempiBucketProjectionSubject& subject, TempiBucketProjectionOperation operation);
    void keepLoadCurrent();
    void startLoad();
    /// With the dependencies captured in turns, or else captured now.
    void beginLoad(const TempiBucketDays& days, std::optional<TempiBucketSnapshotDependencies> captured);
    void retry();
    TempiProjectedBuckets projected();
    TempiBucketList joined(const TempiBucketsByDay& days);

    void onLiveTick();
    void refreshLiveBuckets();
    void scheduleTargetRefresh(QDate day, bool force, std::optional<int> generation = {});
    void applyRefreshedDay(QDate day, const TempiBucketList& buckets);

    void reportFullLoadGenerationSettled(std::optional<Failure> error);
    void settleTargetGeneration(int generation, std::optional<Failure> error);

    TempiBucketDays calendar() const;
    TempiProjectionKey currentKey() const;

    const Callback<Callback<>> afterFrame_;
    const qsizetype daysCapturedInFrame_;
    TempiBucketProjectionSubject subject_;
    /// One copy for every load and refresh, which the day cache recognises at once however long it is.
    QString bucketScope_;
    TempiBucketProjectionOperation operation_;
    bool started_ = false;
    bool disposed_ = false;
    bool shown_ = true;
    bool liveRefreshMissed_ = false;

    TempiProjectionKey key_;
    TempiBucketSnapshotDependencies dependencies_;
    /// The calendar's days are being captured for the next load, which shows nothing until it begins.
    bool capturing_ = false;
    Generation captures_;
    /// The day on which the load began; none when the subject has changed since.
    std::optional<QDate> loadedOn_;
    /// Loads in a row that an eviction kept from ending well.
    int overtakenLoads_ = 0;

    int settledGeneration_ = -1;
    bool fullLoadPending_ = false;

    TempiBucketsByDay joinedDays_;
    TempiBucketList joined_ = tempiShareBuckets();

    Timer liveTimer_;
    TempiProductivityRequestScopeController requestScopes_;
    const std::shared_ptr<TempiProgressiveLoadCoordinator> coordinator_;
    const std::shared_ptr<TempiCanonicalBucketFutureBuilder> load_;
    const std::shared_ptr<TempiPlatformDayRefreshController> dayRefreshes_;
};

} // namespace tempi
