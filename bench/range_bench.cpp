// A team's calendar of six weeks through the whole bucket pipeline, against the sandbox, whose own work is timed too.

#include "support/data/test_api.h"
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"

#include <benchmark/benchmark.h>

namespace tempi {
namespace {

constexpr Instant kAfterTheCalendar = std::chrono::sys_days{2026y / 4 / 15} + 12h;

struct Team : TestApi {
    explicit Team(int members) : TestApi(Account::owner, {.company = {.members = members}}), uids(userUids(members)) {}

    /// Opens a projection on a day of March, and gives the number of requests made until it is ready.
    int visit() const {
        sandbox().forgetRequests();
        const QString scope = workspaceId() + u'|' + uids.join(u',');
        const TempiBucketProjectionSubject subject{.api = api,
                                                   .workspaceId = workspaceId(),
                                                   .scopeKey = scope,
                                                   .warmScopeKey = scope,
                                                   .userUids = uids,
                                                   .activeRange = {kYesterday, kYesterday},
                                                   .timezone = kCompanyZone};
        const auto projection = std::make_shared<TempiBucketProjectionController>([](const Callback<>&) {});
        if (!advanceUntil([&] { return projection->update(subject, {}).ready; }))
            throw std::logic_error("The calendar never loaded.");
        projection->dispose();
        return int(sandbox().requests().size());
    }

    const QStringList uids;
};

void firstVisit(benchmark::State& state) {
    resetWorld(kAfterTheCalendar);
    const Team team(int(state.range()));
    for (auto _ : state) state.counters["requests"] = team.visit();
}

void secondVisit(benchmark::State& state) {
    resetWorld(kAfterTheCalendar);
    const Team team(int(state.range()));
    team.visit();
    for (auto _ : state) state.counters["requests"] = team.visit();
}

BENCHMARK(firstVisit)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(secondVisit)->Arg(10)->Arg(100)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tempi
