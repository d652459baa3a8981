// Keeps the certified summary of the dashboard's scope read, and drops a read as soon as what it was for has changed.
#pragma once

#include "core/clock.h"
#include "core/generation.h"
#include "core/memo.h"
#include "data/buckets/tempi_bucket_snapshot_dependencies.h"
#include "viewmodel/compact/tempi_compact_admission_binding.h"
#include "viewmodel/compact/tempi_compact_snapshot_memory.h"

namespace tempi {

struct TempiCompactPeriodSubject {
    std::shared_ptr<AdminTempiroVm> viewModel;
    QString platform;
    QString cacheScope;
    QString identity;
    int revision = 0;
    /// None for the active period, whose read the view model's own load waits for.
    std::optional<DateRange> range;
    /// False while nothing is to be read, or nothing is on show.
    bool wanted = true;
};

/// Whose certified summary a read is for: two reads share it only for the same user, request, tolerance, filters,
/// cache scope and identity.
QString tempiCompactPeriodIdentityKey(const AdminTempiroVm& vm, const TempiCompactPeriodRequest& request,
                                      const QString& cacheScope, const QString& identity);

/// Notifies when `update` should be called again.
class TempiCompactPeriodController : public Shared, public Notifier {
public:
    explicit TempiCompactPeriodController(Callback<Callback<>> afterFrame) : recovery_(std::move(afterFrame)) {}

    /// For each build. It starts a read only when the request has changed.
    void update(TempiCompactPeriodSubject subject);
    /// The period's buckets have arrived, so a read that gave nothing is worth one more try.
    void onDetailReady();
    void dispose();

    const TempiCompactSnapshotMemory::Summary& summary() const { return summary_; }
    bool denied() const { return progress_.denied; }
    bool compactExpected() const;
    bool provisional() const { return summary_ && !progress_.certified; }
    const std::optional<Failure>& preparationTimeout() const { return progress_.preparationTimeout; }

private:
    struct Read {
        TempiCompactPeriodRequest request;
        QDate endDay;
        QString requestKey;
        QString denialKey;
        Generation::Turn turn;
        TempiBucketSnapshotDependencies dependencies;
        TempiCompactAdmissionBinding binding;
        std::optional<TempiOverviewCompactLease> lease;

        bool isCurrent() const { return turn.isLatest() && dependencies.isCurrent() && binding.isCurrent(); }
        void finishLease(TempiOverviewCompactOutcome outcome) const;
        void cancelLease() const;
    };

    /// How the current request stands.
    struct Progress {
        bool admitted = false;
        bool loading = false;
        bool certified = false;
        /// The read has ended without a certified summary.
        bool settled = false;
        bool denied = false;
        bool detailReady = false;
        bool retriedAfterDetail = false;
        std::optional<Failure> preparationTimeout;
    };

    void follow(const TempiCompactPeriodRequest& request);
    TempiCurrentTest hostTest();
    void begin(Read read, const QString& identityKey);
    void reset();

    Future<> fetch(Read read);
    void accept(const Read& read, const TempiCompactPeriodResponse& response);
    void reject(const Read& read, const Failure& failure);
    void conclude(const Read& read);
    void retryAfterDetail();
    void scheduleReread();

    TempiCompactPeriodSubject subject_;
    TempiCompactSnapshotMemory memory_;
    TempiCompactAdmissionRecovery recovery_;
    QSet<QString> deniedKeys_;
    OptionalText lastIdentityKey_;
    OptionalText lastRequestKey_;
    /// The days of the last request, whose keys the next capture of the same days can keep.
    TempiBucketSnapshotDependencies captured_;
    Memo<std::tuple<OptionalText, TempiCompactPeriodRequest, OptionalText, bool, bool, OptionalText, OptionalText,
                    QString, QString>,
         QString>
        identityKeys_;
    /// The identity's key with what makes a read of it current, written anew only when one of them changes.
    Memo<std::tuple<QString, int, QString, int, int, int, QDate>, QString> requestKeys_;
    TempiCompactSnapshotMemory::Summary summary_;

    Generation requests_;
    std::optional<Read> pendingLoad_;
    Progress progress_;
    Timer retryTimer_;
};

} // namespace tempi
