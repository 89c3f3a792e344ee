/*
 * Checks a map from names to integers, where -1 stands for a missing name. Names are compared by
 * text, not by pointer, and the tests cover growth, replacement, colliding hashes and a map that
 * was never initialised.
 */
#include "engine/core/hash/string_hash_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <unordered_map>

namespace vornak {
namespace {

TEST(StringHashMap, GrowsAndFindsEveryKeyByText) {
    StringHashMap map;
    StringHashMap_Init(&map, 8);
    // A deque leaves its strings in place as it grows, so the pointers given to the map stay
    // valid. A vector would move short strings when it reallocates.
    std::deque<std::string> keys;
    for (int i = 0; i < 1000; ++i) {
        keys.push_back("name_" + std::to_string(i));
        StringHash_Insert(&map, keys.back().c_str(), i);
    }
    EXPECT_EQ(map.count, 1000);
    EXPECT_GE(map.capacity, 1024);
    for (int i = 0; i < 1000; ++i) {
        const std::string probe = "name_" + std::to_string(i); // another pointer, same text
        EXPECT_EQ(StringHashMap_FindKey(&map, probe.c_str()), i);
    }
    EXPECT_EQ(StringHashMap_FindKey(&map, "name_1000"), -1);
    int used = 0;
    // Walks the used entries by position until null, which checks that growth neither lost nor
    // doubled one.
    while (StringHashMap_NthUsed(&map, used) != nullptr)
        ++used;
    EXPECT_EQ(used, 1000);
}

TEST(StringHashMap, TheSameTextTakesTheNewValue) {
    StringHashMap map;
    StringHashMap_Init(&map);
    // Two separate buffers with equal text: the second insert must replace the value, not add an
    // entry.
    const std::string first = "speed";
    const std::string second = "speed";
    StringHash_Insert(&map, first.c_str(), 1);
    StringHash_Insert(&map, second.c_str(), 2);
    EXPECT_EQ(map.count, 1);
    EXPECT_EQ(StringHashMap_FindKey(&map, "speed"), 2);
}

TEST(StringHashMap, HashOnlyLookUpConfusesCollidingNamesButTheKeyedOneDoesNot) {
    // Find two names with the same 31-bit hash (a birthday search over generated names).
    std::unordered_map<std::int32_t, std::string> seen;
    std::string a;
    std::string b;
    // With about two billion possible hashes, a first collision is expected after some 58000
    // names, so the search stays short.
    for (int i = 0; a.empty(); ++i) {
        std::string name = "v" + std::to_string(i);
        // When the hash is already there, emplace keeps the old entry, so it->second is the
        // earlier name.
        const auto [it, added] = seen.emplace(StringHashMap_Hash(name.c_str()), name);
        if (!added) {
            a = it->second;
            b = name;
        }
    }
    StringHashMap map;
    StringHashMap_Init(&map);
    StringHash_Insert(&map, a.c_str(), 1);
    // The name was never inserted, yet the look-up by hash alone returns the other name's value.
    EXPECT_EQ(StringHashMap_Find(&map, b.c_str()), 1) << a << " and " << b << " share a hash";
    EXPECT_EQ(StringHashMap_FindKey(&map, b.c_str()), -1);
    // Insertion has to compare texts as well, or this would overwrite the first name's value.
    StringHash_Insert(&map, b.c_str(), 2);
    EXPECT_EQ(map.count, 2);
    EXPECT_EQ(StringHashMap_FindKey(&map, a.c_str()), 1);
    EXPECT_EQ(StringHashMap_FindKey(&map, b.c_str()), 2);
}

TEST(StringHashMap, AnEmptyMapFindsNothing) {
    // No StringHashMap_Init here, so both look-ups must cope with a map in its default state.
    const StringHashMap map;
    EXPECT_EQ(StringHashMap_Find(&map, "x"), -1);
    EXPECT_EQ(StringHashMap_NthUsed(&map, 0), nullptr);
}

} // namespace
} // namespace vornak
