#include "engine/core/hash/int_hash_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vornak {
namespace {

/// The keys in iteration order.
std::vector<int> Walk(const IntHashMap<std::shared_ptr<int>>& map) {
    std::vector<int> keys;
    for (auto* node = map.First(); node != nullptr; node = map.Next(node))
        keys.push_back(node->key);
    return keys;
}

// Instance ids are entered and removed by the hundred a frame: a removed node's storage is the
// next one's, its data destroyed when it is removed, and the order stays that of the inserts.
TEST(IntHashMapTest, ARemovedNodeIsTheNextInsertsWithItsDataDestroyedAtTheRemoval) {
    IntHashMap<std::shared_ptr<int>> map(4);
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    auto* a = map.Insert(1, first);
    auto* b = map.Insert(5, second);
    map.Insert(2, std::make_shared<int>(3));
    map.Remove(b);
    map.Remove(a);
    EXPECT_EQ(first.use_count(), 1) << "the removed data is released at once";
    EXPECT_EQ(second.use_count(), 1);
    auto* reused = map.Insert(9, std::make_shared<int>(4));
    auto* again = map.Insert(13, std::make_shared<int>(5));
    EXPECT_EQ(reused, a) << "the last node removed goes first";
    EXPECT_EQ(again, b);
    EXPECT_EQ(*reused->data, 4);
    EXPECT_EQ(map.Count(), 3);
    EXPECT_EQ(Walk(map), (std::vector<int>{9, 13, 2}));
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.First(), nullptr);
}

} // namespace
} // namespace vornak
