/*
 * Checks, row by row, when a cache key counts as current: a workspace and a user must both be
 * given and must match those of the key, whatever spaces surround them.
 */
#include "app/dashboard/tempi_unified_section_content.h"

#include "support/core/test_world.h"

namespace tempi {
namespace {

TEST(UnifiedSectionContent, ThePerformancePageWaitsForAKeyOfTheSignedInUserAndTheSelectedWorkspace) {
    const TempiScopedCacheKey key{
        .pageId = TempiPageId::performance, .actorUid = u"owner-1"_s, .workspaceId = u"ws-1"_s};
    struct Case {
        OptionalText workspaceId;
        OptionalText userUid;
        bool current;
    };
    // The key stays the same in all rows, so just the two arguments decide. An id of nothing but
    // spaces is no match, just like an absent one.
    const QList<Case> cases{
        {u"ws-1"_s, u"owner-1"_s, true},
        {u" ws-1 "_s, u"owner-1 "_s, true},
        // The workspace changed and the key has not followed yet.
        {u"ws-2"_s, u"owner-1"_s, false},
        // Another account signed in under the same page.
        {u"ws-1"_s, u"owner-2"_s, false},
        {std::nullopt, u"owner-1"_s, false},
        {u"  "_s, u"owner-1"_s, false},
        {u"ws-1"_s, std::nullopt, false},
    };
    // The message names both ids, with none for an absent one, so that a failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(tempiPerformanceKeyIsCurrent(key, c.workspaceId, c.userUid), c.current)
            << c.workspaceId.value_or(u"none"_s).toStdString() << " " << c.userUid.value_or(u"none"_s).toStdString();
}

} // namespace
} // namespace tempi
