// Has the backend compact a long range window by window, within a bounded number of reads.
#pragma once

#include "core/date_time.h"
#include "data/compact/tempi_compact_read_pool.h"

namespace tempi {

/// The preparation ran out of time or of attempts.
struct TempiCompactPeriodPreparationTimeout : Error {
    QString kind() const override { return u"TempiCompactPeriodPreparationTimeout"_s; }
};

/// Four windows for a whole past month of a small team, else two halves.
QList<DateRange> tempiCompactPreparationWindows(const TempiCompactPeriodRequest& request, QDate effectiveEnd,
                                                bool wholeMonthAllowed);

class TempiCompactPreparationQueue : public Shared {
public:
    /// The read of one window, which makes the backend compact it.
    struct WindowRead {
        TempiCompactPeriodRequest request;
        std::function<int()> limit;
        std::function<bool()> isCurrent;
        Callback<Failure> onDenied;
    };

    struct Plan {
        TempiCompactPeriodRequest request;
        QList<DateRange> windows;
        bool splitAllowed = false;
        bool startedFromTimeout = false;
        std::function<bool()> isCurrent;
        std::function<TempiCompactRead(WindowRead)> runJob;
    };

    explicit TempiCompactPreparationQueue(Plan plan);

    /// Ends when no work is left. A denial fails it at once, any other error once the running reads have ended.
    Future<> run();

private:
    struct PreparationJob {
        DateRange window;
        bool oneDay = false;
        int attempts = 0;
        std::optional<int> readyDays;
    };

    bool isWanted() const { return !stopped_ && plan_.isCurrent(); }
    int limit() const;
    int userCount() const { return int(plan_.request.userUids.size()); }
    bool shouldSplit(const PreparationJob& job, int readyDays) const;

    void drain();
    Future<> execute(PreparationJob job);
    void answered(PreparationJob job, const TempiCompactPeriodResponse& response);
    void failed(const PreparationJob& job, const Failure& failure);
    void enqueueDays(DateRange window);
    void stop(std::optional<Failure> error);
    void stopDenied(const Failure& denial);

    Plan plan_;
    bool dayByDay_;
    QList<PreparationJob> jobs_;
    int completeWindows_ = 0;
    int running_ = 0;
    int dayBudget_ = 0;
    bool stopped_ = false;
    std::optional<Failure> error_;
    Completer<> completion_;
};

} // namespace tempi
