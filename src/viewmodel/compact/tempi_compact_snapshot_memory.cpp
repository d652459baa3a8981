/*
 * Keeps a short list of summaries by request key, and checks their freshness on the way out rather
 * than on the way in. A read moves its entry to the end, which makes the front the first to be
 * dropped.
 */
#include "viewmodel/compact/tempi_compact_snapshot_memory.h"

#include <algorithm>

#include "domain/activity/tempi_cache_freshness.h"

namespace tempi {
namespace {

constexpr qsizetype kCapacity = 24;

} // namespace

bool TempiCompactSnapshotMemory::fresh(const TempiCompactPeriodSummary& summary,
                                       const TempiCompactPeriodRequest& request, QDate endDay) {
    return !tempiBucketNeedsRefresh(endDay, summary.asOf, request.timezone);
}

TempiCompactSnapshotMemory::Summary
TempiCompactSnapshotMemory::read(const QString& key, const TempiCompactPeriodRequest& request, QDate endDay) {
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    if (found == entries_.end()) return nullptr;
    // Taken out before the test, so an outdated entry is gone for good and a fresh one goes back
    // at the end.
    const Entry entry = entries_.takeAt(found - entries_.begin());
    if (!fresh(*entry.summary, request, endDay)) return nullptr;
    entries_.append(entry);
    return entry.summary;
}

void TempiCompactSnapshotMemory::save(const QString& key, Summary summary) {
    // Replaced in place: saving again under a known key does not move its entry.
    if (const auto found = std::ranges::find(entries_, key, &Entry::key); found != entries_.end())
        found->summary = std::move(summary);
    else
        entries_.append({key, std::move(summary)});
    // A 25th key drops the first entry; one removal is enough, as a save adds at most one.
    if (entries_.size() > kCapacity) entries_.removeFirst();
}

} // namespace tempi
