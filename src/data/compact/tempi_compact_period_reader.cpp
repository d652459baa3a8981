#include "data/compact/tempi_compact_period_reader.h"

#include "data/api/tempi_rpc.h"
#include "data/compact/tempi_compact_preparation_queue.h"

namespace tempi {
namespace {

constexpr int kWholeRangeConcurrency = 2;

// A range that is short, or nearly ready, is simply read again.
constexpr int kLongestUnpreparedRange = 13;
constexpr int kMostUnpreparedDays = 3;

/// Reports a denial before the pool hands the slot to the next window.
Future<TempiCompactPeriodResponse> watchingDenial(Future<TempiCompactPeriodResponse> read, Callback<Failure> onDenied) {
    try {
        co_return co_await read;
    } catch (const TempiCompactPeriodDenied&) {
        onDenied(Failure::current());
        throw;
    }
}

} // namespace

TempiCompactRead TempiCompactPeriodReader::load(Load load) {
    const int days = load.days();
    const auto first = co_await settle(readWhole(load));
    const bool timedOut =
        !first.ok() && first.failure().backendCode() == BackendCode::kStatementTimeout && load.splitAllowed && days > 1;
    auto response = timedOut ? std::nullopt : first.value();
    if (!load.isCurrent() || !(timedOut || (response && response->moreCompaction))) co_return response;

    if (timedOut || (days > kLongestUnpreparedRange && days - response->readyDays > kMostUnpreparedDays)) {
        co_await prepare(load, timedOut);
    }
    for (qsizetype left = days * load.request.userUids.size(); left > 0 && load.isCurrent(); --left) {
        response = co_await readWhole(load);
        if (!response || !response->moreCompaction) break;
    }
    co_return response;
}

TempiCompactRead TempiCompactPeriodReader::readWhole(const Load& load) {
    return pool_->run([load] { return load.fetch(load.request); },
                      {.concurrency = kWholeRangeConcurrency, .isCurrent = load.isCurrent});
}

Future<> TempiCompactPeriodReader::prepare(const Load& load, bool timedOut) {
    using Queue = TempiCompactPreparationQueue;
    const auto windows = tempiCompactPreparationWindows(load.request, load.effectiveEnd, !timedOut);
    const auto runJob = [pool = pool_, fetch = load.fetch, count = int(windows.size())](const Queue::WindowRead& read) {
        return pool->run([fetch, read] { return watchingDenial(fetch(read.request), read.onDenied); },
                         {.concurrency = count, .limit = read.limit, .isCurrent = read.isCurrent});
    };
    const Queue::Plan plan{.request = load.request,
                           .windows = windows,
                           .splitAllowed = load.splitAllowed,
                           .startedFromTimeout = timedOut,
                           .isCurrent = load.isCurrent,
                           .runJob = runJob};
    return std::make_shared<Queue>(plan)->run();
}

} // namespace tempi
