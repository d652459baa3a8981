#include "data/compact/tempi_compact_preparation_queue.h"

#include <algorithm>

#include "data/api/tempi_rpc.h"
#include "data/tempi_date_windows.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

constexpr int kMonthWindows = 4;
constexpr int kMostUsersForMonthWindows = 32;
constexpr int kDayByDayLimit = 2;

// A slow window is only split for a few users, once others are complete and while much of it remains.
constexpr int kMostUsersForSplit = 8;
constexpr int kCompleteWindowsForSplit = 2;
constexpr int kMostDaysLeftUnsplit = 3;

bool isWholePastMonth(const TempiCompactPeriodRequest& request, QDate effectiveEnd) {
    return DateRange{request.start, request.end} == DateRange::monthOf(request.start) && effectiveEnd == request.end &&
           effectiveEnd < tempiTodayForTimezone(request.timezone);
}

} // namespace

QList<DateRange> tempiCompactPreparationWindows(const TempiCompactPeriodRequest& request, QDate effectiveEnd,
                                                bool wholeMonthAllowed) {
    const QDate start = request.start;
    const int days = DateRange{start, effectiveEnd}.dayCount();
    if (wholeMonthAllowed && request.supported() && request.userUids.size() <= kMostUsersForMonthWindows &&
        isWholePastMonth(request, effectiveEnd)) {
        return tempiDateWindows({start, effectiveEnd}, (days + kMonthWindows - 1) / kMonthWindows);
    }
    const QDate middle = start.addDays(days / 2);
    return {{start, middle.addDays(-1)}, {middle, effectiveEnd}};
}

TempiCompactPreparationQueue::TempiCompactPreparationQueue(Plan plan)
    : plan_(std::move(plan)), dayByDay_(plan_.startedFromTimeout) {
    for (const DateRange& window : std::as_const(plan_.windows)) {
        dayBudget_ += (userCount() + 1) * window.dayCount();
        if (dayByDay_)
            enqueueDays(window);
        else
            jobs_.append({.window = window});
    }
}

Future<> TempiCompactPreparationQueue::run() {
    drain();
    return completion_.future();
}

int TempiCompactPreparationQueue::limit() const {
    return dayByDay_ ? kDayByDayLimit : int(plan_.windows.size());
}

void TempiCompactPreparationQueue::drain() {
    while (isWanted() && !jobs_.isEmpty() && running_ < limit()) {
        PreparationJob job = jobs_.takeFirst();
        if (job.oneDay && dayBudget_-- == 0)
            stop(TempiCompactPeriodPreparationTimeout());
        else
            execute(job);
    }
    if (!isWanted()) jobs_.clear();
    if (!jobs_.isEmpty() || running_ > 0) return;
    if (error_)
        completion_.fail(*error_);
    else
        completion_.complete();
}

Future<> TempiCompactPreparationQueue::execute(PreparationJob job) {
    ++job.attempts;
    ++running_;
    WindowRead read{.request = plan_.request,
                    .limit = [this, alive = self()] { return limit(); },
                    .isCurrent = [this, alive = self()] { return isWanted(); },
                    .onDenied = [this, alive = self()](const Failure& denial) { stopDenied(denial); }};
    read.request.start = job.window.start;
    read.request.end = job.window.end;
    try {
        const auto response = co_await plan_.runJob(std::move(read));
        if (response && isWanted()) answered(job, *response);
    } catch (...) {
        failed(job, Failure::current());
    }
    --running_;
    drain();
}

void TempiCompactPreparationQueue::answered(PreparationJob job, const TempiCompactPeriodResponse& response) {
    const int days = job.window.dayCount();
    if (!response.moreCompaction) {
        if (!job.oneDay && response.summary && response.readyDays == days) ++completeWindows_;
    } else if (shouldSplit(job, response.readyDays)) {
        enqueueDays(job.window);
    } else if (job.attempts < days * userCount() + 1) {
        job.readyDays = response.readyDays;
        jobs_.append(job);
    } else if (job.oneDay) {
        stop(TempiCompactPeriodPreparationTimeout());
    }
}

bool TempiCompactPreparationQueue::shouldSplit(const PreparationJob& job, int readyDays) const {
    const bool stalled = userCount() > 1 || job.readyDays == readyDays || job.readyDays == readyDays - 1;
    return stalled && !dayByDay_ && !job.oneDay && plan_.windows.size() == kMonthWindows &&
           plan_.request.platform != u"all" && userCount() <= kMostUsersForSplit &&
           completeWindows_ >= kCompleteWindowsForSplit && job.window.dayCount() - readyDays > kMostDaysLeftUnsplit;
}

// Stopping without an error leaves it to the reader to read the range as it then stands.
void TempiCompactPreparationQueue::failed(const PreparationJob& job, const Failure& failure) {
    if (failure.is<TempiCompactPeriodDenied>()) return stopDenied(failure);
    if (failure.is<TimeoutError>()) {
        return plan_.startedFromTimeout ? stop(TempiCompactPeriodPreparationTimeout()) : stop(std::nullopt);
    }
    if (failure.is<BackendError>() && !isWanted()) return;
    if (failure.backendCode() != BackendCode::kStatementTimeout) return stop(failure);
    if (job.window.dayCount() == 1) return stop(TempiCompactPeriodPreparationTimeout());
    if (!plan_.splitAllowed) return stop(std::nullopt);
    dayByDay_ = true;
    enqueueDays(job.window);
}

void TempiCompactPreparationQueue::enqueueDays(DateRange window) {
    for (const QDate day : window.days()) jobs_.append({.window = {day, day}, .oneDay = true});
}

void TempiCompactPreparationQueue::stop(std::optional<Failure> error) {
    if (!std::exchange(stopped_, true)) error_ = std::move(error);
}

void TempiCompactPreparationQueue::stopDenied(const Failure& denial) {
    if (!std::exchange(stopped_, true)) completion_.fail(denial);
}

} // namespace tempi
