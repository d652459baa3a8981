/*
 * Turns timeline filters into a sorted member list without repeats, remembered under the filter
 * fields in its key.
 */
#include "viewmodel/compact/tempi_overview_targets.h"

#include "core/memo.h"

namespace tempi {

QStringList tempiSortedTargetUserUids(const TempiTimelineFilters& filters) {
    using Key = std::tuple<OptionalText, OptionalText, OptionalText, bool, QStringList, bool>;
    static Memo<Key, QStringList> last;
    // A filter field that comes to affect the targets must join this key, or a stale list could be
    // answered.
    return last.get({filters.teamFilter, filters.memberFilter, filters.signedInUserUid, filters.teamFilterApplies,
                     filters.scopedUserUids, filters.selfOnly},
                    [&] { return sortedDistinct(tempiPlatformTimelineTargetUserUids(filters)); });
}

} // namespace tempi
