/*
 * Tests the integer-keyed hash map that holds variables, both by its answers and by the layout of
 * its table. Random runs are compared with a std::map, or with a second map filled another way,
 * after each step or at the end. Several tests read capacity, count and entries directly, because
 * growth, the order of walks and the hints that callers keep all depend on where an entry lies. A
 * hint is an index into entries, as FindOrEnter returns it, and FindAtHint must check it before
 * use.
 */
#include "engine/core/hash/variable_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/core/values/rvalue.h"

namespace vornak {
namespace {

// Each test gets a new map and a pool of values. The map stores only pointers into the pool, so
// tests tell values apart by address and never need to fill them.
class VariableMapTest : public ::testing::Test {
  protected:
    void TearDown() override { CVariableMap::Destroy(m_map); }

    RValue* Node(std::size_t i) { return &m_nodes.at(i); }

    CVariableMap* m_map = CVariableMap::Create();
    // The vector is sized once and never grows, which keeps the addresses given out by Node valid
    // for the whole test.
    std::vector<RValue> m_nodes = std::vector<RValue>(4096);
};

TEST_F(VariableMapTest, HoldsFiveKeysAtCapacityEightAndDoublesOnTheSixth) {
    EXPECT_EQ(m_map->capacity, 8);
    EXPECT_EQ(m_map->growThreshold, 4);
    for (int key = 0; key < 5; ++key)
        m_map->Insert(key, Node(key));
    EXPECT_EQ(m_map->capacity, 8);
    EXPECT_EQ(m_map->count, 5);
    // The count may stand one above the threshold: five entries at threshold 4 still fit, and the
    // next new key doubles the table.
    m_map->Insert(5, Node(5));
    EXPECT_EQ(m_map->capacity, 16);
    EXPECT_EQ(m_map->mask, 15);
    EXPECT_EQ(m_map->growThreshold, 9);
    // The keys are looked up again because doubling has to place each entry anew under the wider
    // mask.
    for (int key = 0; key < 6; ++key)
        EXPECT_EQ(m_map->Find(key), Node(key)) << key;
}

TEST_F(VariableMapTest, InsertingAPresentKeyReplacesItsValueAndKeepsTheCount) {
    m_map->Insert(100007, Node(0));
    m_map->Insert(3, Node(1));
    m_map->Insert(100007, Node(2));
    EXPECT_EQ(m_map->count, 2);
    EXPECT_EQ(m_map->Find(100007), Node(2));
    EXPECT_EQ(m_map->Find(3), Node(1));
}

TEST_F(VariableMapTest, AgreesWithAnOrderedMapOverRandomInsertionsAndGrowth) {
    // A fixed seed makes a failing step come back on the next run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> keys(0, 3000);
    std::map<int, RValue*> oracle;
    for (int i = 0; i < 2000; ++i) {
        const int key = keys(random);
        // With 2000 steps and 4096 nodes each insertion has a node of its own, so a key drawn
        // twice shows whether the later value won.
        RValue* node = Node(static_cast<std::size_t>(i));
        m_map->Insert(key, node);
        oracle[key] = node;
    }
    EXPECT_EQ(m_map->count, static_cast<int>(oracle.size()));
    EXPECT_LE(m_map->count, m_map->growThreshold + 1);
    // The loop covers the whole key range, so keys that were never drawn are checked to give null.
    for (int key = 0; key <= 3000; ++key) {
        const auto it = oracle.find(key);
        EXPECT_EQ(m_map->Find(key), it == oracle.end() ? nullptr : it->second) << key;
    }
}

TEST_F(VariableMapTest, WalksVisitEveryEntryOnceAndDrainingEmptiesTheMap) {
    for (int key = 10; key < 30; ++key)
        m_map->Insert(key, Node(key));
    std::map<int, RValue*> walked;
    m_map->ForEach([&](const CVariableMapEntry& entry) { walked[entry.key] = entry.value; });
    EXPECT_EQ(walked.size(), 20u);
    EXPECT_EQ(m_map->count, 20);

    std::map<int, RValue*> drained;
    // Taken before draining, which must empty the table without shrinking it.
    const int capacity = m_map->capacity;
    m_map->Drain([&](const CVariableMapEntry& entry) { drained[entry.key] = entry.value; });
    EXPECT_EQ(drained, walked);
    EXPECT_EQ(m_map->count, 0);
    EXPECT_EQ(m_map->capacity, capacity);
    for (int key = 10; key < 30; ++key)
        EXPECT_EQ(m_map->Find(key), nullptr);
}

TEST_F(VariableMapTest, TheEntryFindOrEnterAnswersHoldsTheKeyAndAnswersAsAHint) {
    for (int key = 0; key < 40; ++key)
        m_map->Insert(key * 7, Node(key));
    for (int key = 0; key < 40; ++key) {
        // Starts as true so that the false expected below can only come from the call.
        bool entered = true;
        const std::int32_t hint = m_map->FindOrEnter(key * 7, &entered);
        EXPECT_FALSE(entered) << key;
        // The bounds are asserted, not just expected, because the index is used on entries right
        // after.
        ASSERT_GE(hint, 0) << key;
        ASSERT_LT(hint, m_map->capacity) << key;
        EXPECT_EQ(m_map->entries[hint].key, key * 7) << key;
        RValue* found = nullptr;
        EXPECT_TRUE(m_map->FindAtHint(key * 7, hint, &found)) << key;
        EXPECT_EQ(found, Node(key)) << key;
    }
    // An entry holding another key, or none, does not answer for the key.
    bool entered = true;
    // Key 7 is present, so this is the index of its entry. Key 3 is no multiple of 7 and hence
    // absent, and the hint must be refused.
    const std::int32_t other = m_map->FindOrEnter(7, &entered);
    RValue* found = nullptr;
    EXPECT_FALSE(m_map->FindAtHint(3, other, &found));
    EXPECT_FALSE(m_map->FindAtHint(3, m_map->FindOrEnter(3, &entered) + 1, &found));
}

// One hint per key shared by maps of different layouts, kept through growth and draining, as
// instances of different objects share them: a stale hint may cost a probe, never a wrong answer.
// A look-up is an instance's: the hinted entry, else FindOrEnter, which enters a missing key (a
// null value here) and gives the next hint.
TEST_F(VariableMapTest, HintsSharedByMapsThatGrowAndDrainNeverGiveAWrongEntry) {
    constexpr int kMaps = 3;
    constexpr int kKeys = 64;
    // The first map is the fixture's and is destroyed in TearDown. The other two are destroyed at
    // the end of the test.
    std::vector<CVariableMap*> maps{m_map, CVariableMap::Create(), CVariableMap::Create()};
    std::vector<std::map<int, RValue*>> oracles(kMaps);
    // Zero is a valid index in any of the maps but an arbitrary guess for a key, so the first
    // look-ups already start from unreliable hints.
    std::vector<std::int32_t> hints(kKeys, 0);
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> pick(0, kMaps - 1);
    std::uniform_int_distribution<int> keys(0, kKeys - 1);
    std::uniform_int_distribution<int> action(0, 99);
    for (int step = 0; step < 20000; ++step) {
        const int map = pick(random);
        const int key = keys(random);
        const int what = action(random);
        // Of 100 equally likely actions 30 insert, 1 drains and 69 look up. Draining is rare so
        // that the maps have time to fill and grow between two drains.
        if (what < 30) {
            RValue* node = Node(static_cast<std::size_t>(step) % m_nodes.size());
            maps[map]->Insert(key, node);
            oracles[map][key] = node;
        } else if (what == 30) {
            maps[map]->Drain([](const CVariableMapEntry&) {});
            oracles[map].clear();
        } else {
            RValue* found = nullptr;
            // The hint may come from a map that has grown larger, so it can lie beyond this map's
            // capacity and must then simply fail.
            if (!maps[map]->FindAtHint(key, hints[key], &found)) {
                bool entered = false;
                hints[key] = maps[map]->FindOrEnter(key, &entered);
                ASSERT_EQ(entered, oracles[map].count(key) == 0) << "step " << step;
                found = maps[map]->entries[hints[key]].value;
                // Does nothing when the key is already there. A missing key is recorded with null,
                // matching the entry that FindOrEnter has just made.
                oracles[map].emplace(key, nullptr);
            }
            ASSERT_EQ(found, oracles[map].at(key)) << "step " << step << " map " << map << " key " << key;
        }
    }
    CVariableMap::Destroy(maps[1]);
    CVariableMap::Destroy(maps[2]);
}

// GetSlot's single probe must leave the table as its former miss and Insert did: the walk order
// that names listings follow is the table's.
TEST_F(VariableMapTest, FindOrEnterFillsTheTableAsAMissAndAnInsertWould) {
    CVariableMap* inserted = CVariableMap::Create();
    std::mt19937 random(777);
    std::uniform_int_distribution<int> keys(0, 600);
    for (int i = 0; i < 1500; ++i) {
        const int key = keys(random);
        RValue* node = Node(static_cast<std::size_t>(i));
        RValue* const held = inserted->Find(key);
        // Inserting only on a miss keeps the first node for a key, as the other map does by
        // filling only new entries. With 601 possible keys and 1500 steps, repeats are certain.
        if (held == nullptr) inserted->Insert(key, node);
        bool entered = false;
        const std::int32_t entry = m_map->FindOrEnter(key, &entered);
        ASSERT_EQ(entered, held == nullptr) << "step " << i << " key " << key;
        ASSERT_EQ(m_map->entries[entry].key, key) << "step " << i;
        RValue** value = &m_map->entries[entry].value;
        if (entered) {
            // A new entry starts with a null value, which the caller has to fill through the
            // index.
            EXPECT_EQ(*value, nullptr) << key;
            *value = node;
        } else {
            EXPECT_EQ(*value, held) << key;
        }
        ASSERT_EQ(m_map->capacity, inserted->capacity) << "step " << i;
        ASSERT_EQ(m_map->count, inserted->count) << "step " << i;
        // Compares position by position, unused entries included. Equal contents in a different
        // order would pass a look-up test but change the walk order.
        for (int entry = 0; entry < m_map->capacity; ++entry) {
            ASSERT_EQ(m_map->entries[entry].key, inserted->entries[entry].key)
                << "step " << i << " at " << entry;
            ASSERT_EQ(m_map->entries[entry].hash, inserted->entries[entry].hash)
                << "step " << i << " at " << entry;
            ASSERT_EQ(m_map->entries[entry].value, inserted->entries[entry].value)
                << "step " << i << " at " << entry;
        }
    }
    CVariableMap::Destroy(inserted);
}

} // namespace
} // namespace vornak
