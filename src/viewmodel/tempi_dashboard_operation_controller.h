// Runs the dashboard's long operations one at a time, words their progress, and lets one wait for the data it asked
// for.
#pragma once

#include "core/clock.h"
#include "core/notifier.h"
#include "core/text.h"

#include <QDate>

#include <map>

namespace tempi {

enum class TempiDashboardOperationKind { dataRefresh, cachePurge };
enum class TempiDashboardOperationPhase { running, completed, failed };

struct TempiDashboardOperationStatus {
    TempiDashboardOperationKind kind = TempiDashboardOperationKind::dataRefresh;
    TempiDashboardOperationPhase phase = TempiDashboardOperationPhase::running;
    Instant startedAt;
    std::optional<Instant> finishedAt;

    Duration elapsedAt(Instant moment) const { return std::max(finishedAt.value_or(moment) - startedAt, Duration()); }
    bool operator==(const TempiDashboardOperationStatus&) const = default;
};

class TempiDashboardOperationController : public Shared, public Notifier {
public:
    /// The running operation, or the last one for two minutes after its end.
    const std::optional<TempiDashboardOperationStatus>& status() const { return status_; }
    bool isRunning() const { return status_ && status_->phase == TempiDashboardOperationPhase::running; }
    /// The end of an operation is told on the clock of `timezone`, the dashboard's.
    OptionalText bannerMessage(const OptionalText& timezone) const;

    /// Rises with every operation that starts, before its action is called.
    int primaryDataGeneration() const { return primaryDataGeneration_; }
    /// The day that the last operation asked to have read again.
    std::optional<QDate> refreshLocalDay() const { return refreshLocalDay_; }

    /// False, at once, while another operation runs. Fails as the action does.
    Future<bool> run(TempiDashboardOperationKind kind, Task<> action, std::optional<QDate> refreshLocalDay = {});
    /// A data refresh that waits for its turn. False only once the controller is disposed.
    Future<bool> runQueued(Task<> action, std::optional<QDate> refreshLocalDay = {});

    /// Ends as the generation is settled, even if that was just before, or with a TimeoutError.
    Future<void> waitForPrimaryDataGeneration(int generation);
    /// How a view reports that the data of a generation has arrived, or has failed to.
    void settlePrimaryDataGeneration(int generation, std::optional<Failure> error = {});

    void dispose();

private:
    void finish(TempiDashboardOperationPhase phase);
    Future<bool> runAfter(Future<bool> previous, Task<> action, std::optional<QDate> refreshLocalDay);
    Future<void> awaitSettlement(int generation, Completer<> waiter);

    std::optional<TempiDashboardOperationStatus> status_;
    int primaryDataGeneration_ = 0;
    std::optional<QDate> refreshLocalDay_;
    bool disposed_ = false;
    Timer ticker_;
    Timer clearing_;
    std::map<int, Completer<>> waiters_;
    /// How the generations that nobody was waiting for have ended.
    std::map<int, std::optional<Failure>> settled_;
    Future<bool> queueTail_ = Future<bool>::ready();
    Completer<> done_;
};

} // namespace tempi
