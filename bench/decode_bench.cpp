// From the bytes of an answer to bucket records, against parsing the same bytes and doing nothing with them.
// The whole way should cost at most twice the bare parse.
#include "domain/activity/tempi_five_minute_bucket.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

namespace tempi {
namespace {

constexpr int kDays = 42;

// The offset in the pattern is fixed text, not computed, so the result is right only while the
// wall clock read here is in UTC.
QString timestampOf(Instant instant) {
    return formatDate(WallClock::at(instant), u"yyyy-MM-ddTHH:mm:ss+00:00");
}

// One row of the answer, with figures worked out from the index alone, so that each run decodes
// the same content.
JsonObject bucketRow(QDate day, int index) {
    // The index counts five-minute steps of local time, an hour ahead of UTC as Douala is all
    // year: index 96 is 08:00 there and 07:00 UTC.
    const Instant start = WallClock(day, index * 5min).asUtc(1h);
    // From 08:00 up to but not including 17:00 local time: 96 * 5 = 480 minutes and 204 * 5 =
    // 1020.
    const bool atWork = index >= 96 && index < 204;
    // Between 150 and 269, so a working bucket has both a productive and a neutral part: index 96
    // gives 246 and index 120 gives 150.
    const int productive = atWork ? 150 + index % 120 : 0;
    const int neutral = atWork ? kTempiBucketSeconds - productive : 0;
    // Bounds are seconds from the bucket's start; the intervals of a row must meet and end at 300
    // to cover the whole bucket.
    const auto interval = [&](int from, int to, const char* classification) {
        return JsonObject{{"start", timestampOf(start + from * 1s)},
                          {"end", timestampOf(start + to * 1s)},
                          {"classification", classification},
                          {"tolerated", false}};
    };

    JsonObject row{
        {"workspace_id", "0b9d6f0e-52c1-4a57-9d0b-6a1f3c7e8a21"},
        {"user_uid", "7c1e4b52-93ad-4f60-8c35-d2b7a90e41f6"},
        {"timezone", "Africa/Douala"},
        {"platform", "all"},
        {"local_day", day},
        {"bucket_index", index},
        {"bucket_start", timestampOf(start)},
        {"bucket_end", timestampOf(start + 5min)},
        {"raw_private_seconds", 0},
        {"raw_disconnected_seconds", 0},
        {"raw_absent_seconds", atWork ? 0 : kTempiBucketSeconds},
        {"tolerated_seconds", 0},
        {"keyboard_events_total", productive * 2},
        {"mouse_clicks_total", productive / 9},
        {"mouse_moves_total", productive * 3},
        {"has_presence", atWork},
        {"top_app_name", atWork ? Json("Navigateur") : Json()},
        {"top_domain", atWork ? Json("support.exemple.test") : Json()},
        {"classification", atWork ? "productive" : "absent"},
        {"effective_intervals",
         atWork ? JsonArray{interval(0, productive, "productive"), interval(productive, 300, "neutral")}
                : JsonArray{interval(0, 300, "absent")}},
        {"tolerance_enabled", true},
        {"applied_tolerance_seconds", 132},
        {"configured_tolerance_seconds", 132},
        {"apply_to_history", true},
        {"setting_source", "workspace"},
        {"settings_revision", 7},
        {"algorithm_version", kTempiFraudNetAlgorithmVersion},
    };
    const int active = productive + neutral;
    const JsonObject seconds{{"tracked", active},  {"presence", active}, {"active", active}, {"productive", productive},
                             {"neutral", neutral}, {"unproductive", 0},  {"inactive", 0}};
    // Tolerated seconds are zero in these rows, so each raw figure and its effective twin take the
    // same value.
    for (const auto& [kind, value] : seconds)
        row.set(u"raw_%1_seconds"_s.arg(kind), value).set(u"effective_%1_seconds"_s.arg(kind), value);
    return row;
}

/// Six weeks of one member.
QByteArray answer() {
    JsonArray rows;
    // The day runs from 0 to 41, beyond both ends of March, so the dates rely on makeDate carrying
    // over into the neighbouring months.
    for (int day = 0; day < kDays; ++day)
        for (int index = 0; index < kTempiBucketsPerDay; ++index) rows.append(bucketRow(makeDate(2026, 3, day), index));
    return Json(rows).toUtf8();
}

// The answer is built once, before the timed loop. Each decoded result is dropped within its
// iteration, so freeing it is timed as well.
void measure(benchmark::State& state, auto decode) {
    const QByteArray bytes = answer();
    for (auto _ : state) benchmark::DoNotOptimize(decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
    // An item is one bucket row, which makes the item rate comparable between the decoders.
    state.SetItemsProcessed(state.iterations() * kDays * kTempiBucketsPerDay);
}

void bareParse(benchmark::State& state) {
    measure(state,
            [](const QByteArray& bytes) { return boost::json::parse({bytes.data(), std::size_t(bytes.size())}); });
}

void bytesToJson(benchmark::State& state) {
    measure(state, Json::parse);
}

// Parses again from the bytes, so its time less that of bytesToJson is roughly the cost of
// building the records.
void bytesToBuckets(benchmark::State& state) {
    measure(state, [](const QByteArray& bytes) { return TempiFiveMinuteBucket::fromRows(Json::parse(bytes).items()); });
}

BENCHMARK(bareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(bytesToJson)->Unit(benchmark::kMillisecond);
BENCHMARK(bytesToBuckets)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tempi

BENCHMARK_MAIN();
