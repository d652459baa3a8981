/*
 * Keeps the latest change for each actor, workspace, user and day, numbered in order of arrival. A
 * page's version is the number of the newest record that matches its key.
 */
#include "viewmodel/page_cache/tempi_productivity_page_epochs.h"

namespace tempi {

bool tempiProductivityChangeMatchesPage(const TempiProductivityCacheChange& change, const TempiScopedCacheKey& key,
                                        const QString& actorUid) {
    return key.actorUid == actorUid && tempiDependsOnProductivity(key.pageId) &&
           change.matches({key.workspaceId, key.subjectScope, key.range.start, key.range.end, key.timezone});
}

void TempiProductivityPageEpochs::record(const TempiProductivityCacheChange& change, const QString& actorUid) {
    const auto shift = [](const TempiProductivityCacheChange& c) {
        return std::tie(c.workspaceId, c.userUid, c.serviceDate);
    };
    // Dropping the older record keeps the list from growing with repeated changes: two to the same
    // shift, numbered 1 and 2, leave only 2.
    records_.removeIf(
        [&](const Record& old) { return old.actorUid == actorUid && shift(old.change) == shift(change); });
    records_.append({actorUid, change, ++counter_});
}

// Records are appended with rising numbers, so the first match from the end has the highest.
int TempiProductivityPageEpochs::revisionFor(const TempiScopedCacheKey& key) const {
    const auto latest = std::find_if(records_.rbegin(), records_.rend(), [&](const Record& record) {
        return tempiProductivityChangeMatchesPage(record.change, key, record.actorUid);
    });
    return latest == records_.rend() ? 0 : latest->revision;
}

} // namespace tempi
