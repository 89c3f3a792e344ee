#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/world/instances/id_hash_map.h"

namespace vornak {
namespace {

struct Item {
    int value = 0;
};

TEST(IdHashMap, The78thEntryDoublesA128SlotMapAndEveryEntryIsStillFound) {
    IdHashMap<Item> map;
    std::vector<Item> items(78);
    for (int i = 0; i < 77; ++i)
        map.Insert(i * 7 + 3, &items[i]);
    EXPECT_EQ(map.Capacity(), 128);
    map.Insert(1000, &items[77]);
    EXPECT_EQ(map.Capacity(), 256);
    EXPECT_EQ(map.Count(), 78);
    for (int i = 0; i < 77; ++i)
        EXPECT_EQ(map.Find(i * 7 + 3), &items[i]) << i;
    EXPECT_EQ(map.Find(1000), &items[77]);
}

TEST(IdHashMap, KeysWithTheSameStoredHashAreToldApart) {
    // The hash drops the top bit, so k and k - 2^31 share it; and one key hashes to 0, the
    // empty-slot mark.
    IdHashMap<Item> map;
    Item a, b, c;
    const std::int32_t k = 5;
    const std::int32_t twin = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) ^ 0x80000000u);
    ASSERT_EQ(IdHashMap_Hash(k), IdHashMap_Hash(twin));
    map.Insert(k, &a);
    EXPECT_EQ(map.Find(twin), nullptr);
    map.Insert(twin, &b);
    EXPECT_EQ(map.Find(k), &a);
    EXPECT_EQ(map.Find(twin), &b);
    EXPECT_TRUE(map.Remove(k));
    EXPECT_EQ(map.Find(twin), &b);

    // key * C = -1 (mod 2^32), with C's inverse by Newton's iteration.
    std::uint32_t inverse = 0x1E3779B1u;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 0x1E3779B1u * inverse;
    const auto zeroKey = static_cast<std::int32_t>(0u - inverse);
    ASSERT_EQ((static_cast<std::uint32_t>(zeroKey) * 0x1E3779B1u + 1u) & 0x7FFFFFFFu, 0u);
    map.Insert(zeroKey, &c);
    EXPECT_EQ(map.Find(zeroKey), &c);
    EXPECT_EQ(map.Count(), 2);
}

TEST(IdHashMap, RandomInsertsReplacementsAndRemovesMatchAnOrderedMap) {
    std::mt19937 random(22);
    IdHashMap<Item> map;
    std::map<std::int32_t, Item*> oracle;
    std::vector<Item> items(64);
    for (int step = 0; step < 20000; ++step) {
        // A small key range so that keys meet again; a few far keys for long probe chains.
        const std::int32_t key = step % 50 == 0 ? static_cast<std::int32_t>(random())
                                                : static_cast<std::int32_t>(random() % 3000) - 1500;
        Item* item = &items[random() % items.size()];
        if (random() % 3 == 0) {
            EXPECT_EQ(map.Remove(key), oracle.erase(key) == 1);
        } else {
            map.Insert(key, item);
            oracle[key] = item;
        }
        if (step % 997 == 0) {
            ASSERT_EQ(map.Count(), static_cast<std::int32_t>(oracle.size()));
            for (const auto& [k, v] : oracle)
                ASSERT_EQ(map.Find(k), v) << k;
        }
    }
    int seen = 0;
    map.ForEach([&](std::int32_t key, Item* value) {
        ++seen;
        EXPECT_EQ(oracle.at(key), value);
    });
    EXPECT_EQ(seen, static_cast<int>(oracle.size()));
    const std::int32_t capacity = map.Capacity();
    map.Release();
    EXPECT_EQ(map.Find(oracle.begin()->first), nullptr);
    EXPECT_EQ(map.Count(), 0);

    // A released map takes entries again, in slots of the capacity it had.
    map.Insert(oracle.begin()->first, &items[0]);
    EXPECT_EQ(map.Find(oracle.begin()->first), &items[0]);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Capacity(), capacity);
}

} // namespace
} // namespace vornak
