#include "engine/core/int_hash_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornak {
namespace {

TEST(IntHashMapTest, AppendsAtTheBucketEndAndRemovesTheFirstMatch) {
    IntHashMap<int> map(4);
    int a = 1, b = 2, c = 3;
    map.Insert(1, &a);
    map.Insert(5, &b);
    map.Insert(1, &c);
    EXPECT_EQ(map.Count(), 3);
    std::vector<int*> order;
    map.ForEach([&](std::int32_t, int* value) { order.push_back(value); });
    EXPECT_EQ(order, (std::vector<int*>{&a, &b, &c})) << "one bucket, in insertion order";
    EXPECT_EQ(map.Find(1), &a);
    EXPECT_TRUE(map.Remove(1));
    EXPECT_EQ(map.Find(1), &c);
    EXPECT_TRUE(map.Remove(1));
    EXPECT_FALSE(map.Remove(1));
    EXPECT_EQ(map.Find(5), &b);
    EXPECT_EQ(map.Count(), 1);
}

TEST(IntHashMapTest, ClearReleasesValuesByMode) {
    struct Counted {
        explicit Counted(int* deaths) : deaths(deaths) {}
        virtual ~Counted() { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    IntHashMap<Counted> map(8);
    for (int i = 0; i < 5; ++i)
        map.Insert(i * 8, new Counted(&deaths));
    map.Clear(IntHashRelease::Delete);
    EXPECT_EQ(deaths, 5);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Find(0), nullptr);
}

} // namespace
} // namespace vornak
