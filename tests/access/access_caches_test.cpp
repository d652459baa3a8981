/*
 * Checks that an invalidation runs its hook and raises the revision of the scope it names, and
 * that a refusal is told from other errors.
 */
#include "access/tempi_access_caches.h"

#include <gtest/gtest.h>

namespace tempi {
namespace {

using TempiScopedAccessCacheRevision::currentFor;

TEST(AccessCaches, EveryInvalidationEmptiesTheCachesAndRaisesItsScopesRevision) {
    int clears = 0;
    const auto hook = tempiOnAccessCachesInvalidated([&] { ++clears; });

    tempiInvalidateAccessCaches(u" A "_s);
    tempiInvalidateAccessCaches(u"a"_s);
    const int own = currentFor(u"A"_s);
    EXPECT_GT(own, 0);
    EXPECT_EQ(currentFor(u"b"_s), 0);

    // A blank scope reaches "a" without naming it, and "b" must still rise above the value it
    // reads after that.
    tempiInvalidateAccessCaches(u" "_s);
    EXPECT_GT(currentFor(u"a"_s), own);
    const int global = currentFor(u"b"_s);
    tempiInvalidateAccessCaches(u"b"_s);
    EXPECT_GT(currentFor(u"b"_s), global);
    EXPECT_EQ(clears, 4);
}

TEST(AccessCaches, TellsARefusalFromOtherFailures) {
    EXPECT_TRUE(tempiScopedIsForbidden(BackendError(u" PGRST301"_s, {})));
    EXPECT_TRUE(tempiScopedIsForbidden(BackendError(u"P0001"_s, u"Forbidden"_s)));
    EXPECT_TRUE(tempiScopedIsForbidden(BackendError(u"P0001"_s, u"no"_s, {}, u"Owner_Access_Inactive"_s)));
    // The word alone does not decide: "forbidden value" under 23514 is no refusal, nor is
    // "permission denied" in a NetworkError.
    EXPECT_FALSE(tempiScopedIsForbidden(BackendError(u"23514"_s, u"forbidden value"_s)));
    EXPECT_FALSE(tempiScopedIsForbidden(NetworkError(u"permission denied"_s)));
}

} // namespace
} // namespace tempi
