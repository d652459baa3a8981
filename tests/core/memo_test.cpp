/*
 * Checks that Memo computes once for equal keys, by counting both the computations and the
 * comparisons of list items.
 */
#include "core/memo.h"

#include <QList>

#include <gtest/gtest.h>

namespace tempi {
namespace {

/// Counts how often it is compared.
struct Counted {
    int value = 0;
    // Shared by the items of a test, so that even a const comparison can count.
    int* comparisons = nullptr;
    bool operator==(const Counted& other) const {
        ++*comparisons;
        return value == other.value;
    }
};

TEST(Memo, ComputesOnceForEqualKeysAndComparesAnEqualCopyItemByItemOnlyOnce) {
    int comparisons = 0;
    int computed = 0;
    const auto listOf = [&](int size) {
        QList<Counted> list;
        for (int value = 0; value < size; ++value) list.append({value, &comparisons});
        return list;
    };
    Memo<QList<Counted>, int> memo;
    const auto sum = [&](const QList<Counted>& key) {
        return memo.get(key, [&] {
            ++computed;
            return int(key.size());
        });
    };

    const QList<Counted> first = listOf(100);
    EXPECT_EQ(sum(first), 100);
    // Equal content in separate storage, so the 100 items have to be compared once.
    const QList<Counted> readAgain = listOf(100);
    EXPECT_EQ(sum(readAgain), 100);
    EXPECT_EQ(comparisons, 100);
    // The count stands still: the key is now recognised without looking at its items.
    for (int build = 0; build < 30; ++build) sum(readAgain);
    EXPECT_EQ(comparisons, 100);
    EXPECT_EQ(computed, 1);

    EXPECT_EQ(sum(listOf(7)), 7);
    EXPECT_EQ(computed, 2);
}

} // namespace
} // namespace tempi
