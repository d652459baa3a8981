#include "data/compact/tempi_compact_read_pool.h"

#include <algorithm>

#include "core/clock.h"

namespace tempi {
namespace {

constexpr auto kReadLimit = 15s;

} // namespace

struct TempiCompactReadPool::Read {
    int limit() const {
        return admission.limit ? std::min(admission.concurrency, admission.limit()) : admission.concurrency;
    }

    Task<TempiCompactPeriodResponse> task;
    Admission admission;
    Completer<TempiCompactRead::Value> outcome;
};

TempiCompactRead TempiCompactReadPool::run(Task<TempiCompactPeriodResponse> task, Admission admission) {
    const auto read = std::make_shared<Read>(std::move(task), std::move(admission));
    Timer deadline;
    deadline.start(kReadLimit, [this, read] {
        read->outcome.fail(TimeoutError(u"Compact period read"_s));
        if (waiting_.removeOne(read)) drain();
    });
    waiting_.append(read);
    drain();
    co_return co_await read->outcome.future();
}

void TempiCompactReadPool::drain() {
    while (!waiting_.isEmpty() && running_ < waiting_.first()->limit()) {
        const auto read = waiting_.takeFirst();
        if (read->admission.isCurrent())
            execute(read);
        else
            read->outcome.complete(std::nullopt);
    }
}

Future<> TempiCompactReadPool::execute(std::shared_ptr<Read> read) {
    ++running_;
    try {
        read->outcome.complete(co_await read->task());
    } catch (...) {
        read->outcome.fail(Failure::current());
    }
    --running_;
    drain();
}

} // namespace tempi
