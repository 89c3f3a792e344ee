/*
 * Tests a hash map from an event type and subtype to an event pointer. Insert, Find and removal by
 * slot are compared with fixed expectations and, over many random rounds, with an ordered
 * std::map. The two numbers are packed into one key, and a stored hash of 0 marks an empty slot,
 * which is why negative subtypes and a hash that would come out as 0 have tests of their own.
 */
#include "engine/world/objects/event_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace vornak {
namespace {

TEST(EventMap, GrowsAtSixtyPercentAndKeepsEveryKey) {
    CEventMap map;
    CEvent events[40];
    const struct {
        int inserts;
        int capacity;
    } cases[] = {{4, 8}, {5, 8}, {6, 16}, {10, 16}, {11, 32}};
    // The inserts add up over the cases. With 8 slots the mark is 4.8: five entries still fit, and
    // the sixth insert finds it passed and doubles to 16. With 16 slots it is 9.6, so the eleventh
    // insert doubles to 32.
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.inserts; ++done)
            map.Insert(7, done + 10, &events[done]);
        EXPECT_EQ(map.Capacity(), c.capacity) << c.inserts;
        EXPECT_EQ(map.Count(), c.inserts);
    }
    // Growing moves entries to new slots, so the early keys are looked up again after the last
    // growth.
    for (int i = 0; i < done; ++i)
        EXPECT_EQ(map.Find(7, i + 10), &events[i]);
    EXPECT_EQ(map.Find(7, done + 10), nullptr);
    EXPECT_EQ(map.Find(6, 10), nullptr);
}

TEST(EventMap, ARepeatedKeyReplacesItsEventWithoutCountingTwice) {
    CEventMap map;
    // The events are local objects, so the map may only point to them and must not free them, even
    // when one is replaced.
    CEvent first, second;
    map.Insert(3, 0, &first);
    map.Insert(3, 0, &second);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Find(3, 0), &second);
}

TEST(EventMap, NegativeSubtypesKeepTheirType) {
    CEventMap map;
    CEvent a, b, c;
    // A negative subtype widened to 64 bits has all its upper bits set; these must not spill into
    // the type's part of the key.
    map.Insert(4, -5, &a);
    map.Insert(4, 5, &b);
    map.Insert(3, -5, &c);
    EXPECT_EQ(map.Count(), 3);
    EXPECT_EQ(map.Find(4, -5), &a);
    EXPECT_EQ(map.Find(4, 5), &b);
    EXPECT_EQ(map.Find(3, -5), &c);
    EXPECT_EQ(CEventMap::TypeOf(CEventMap::Key(4, -5)), 4);
    EXPECT_EQ(CEventMap::SubtypeOf(CEventMap::Key(4, -5)), -5);
}

TEST(EventMap, RandomInsertsAndRemovalsAgreeWithAnOrderedMap) {
    std::mt19937 random(14);
    CEventMap map;
    std::map<std::pair<int, int>, CEvent*> model;
    // Keeps every event alive to the end, also replaced and removed ones. The vector may move its
    // pointers as it grows, but the events stay where they are.
    std::vector<std::unique_ptr<CEvent>> pool;
    for (int round = 0; round < 3000; ++round) {
        const int type = static_cast<int>(random() % 15);
        const int subtype = static_cast<int>(random() % 40) - 5;
        if (random() % 3 == 0) {
            // Removal takes a slot number, so the key is searched for slot by slot. Empty slots
            // are passed over by their zero hash, since their key means nothing, and the loop
            // stops at the one match.
            for (int slot = 0; slot < map.Capacity(); ++slot) {
                const CEventMap::Entry& e = map.Slot(slot);
                if (e.hash != 0 && e.key == CEventMap::Key(type, subtype)) {
                    map.RemoveAt(slot);
                    break;
                }
            }
            model.erase({type, subtype});
        } else {
            pool.push_back(std::make_unique<CEvent>());
            map.Insert(type, subtype, pool.back().get());
            model[{type, subtype}] = pool.back().get();
        }
    }
    EXPECT_EQ(map.Count(), static_cast<int>(model.size()));
    // Goes through all 15 * 40 = 600 possible keys, so removed keys and those never inserted must
    // answer null.
    for (int type = 0; type < 15; ++type) {
        for (int subtype = -5; subtype < 35; ++subtype) {
            const auto it = model.find({type, subtype});
            EXPECT_EQ(map.Find(type, subtype), it == model.end() ? nullptr : it->second)
                << type << "," << subtype;
        }
    }
}

/// The multiplier's inverse modulo 2^64, by Newton's iteration.
std::uint64_t Inverse(std::uint64_t a) {
    // Works for odd numbers only: a * a is 1 modulo 8, so the first guess is right in its low 3
    // bits. Each round doubles that to 6, 12, 24, 48 and 96, which covers 64 bits; unsigned
    // overflow supplies the modulus.
    std::uint64_t x = a;
    for (int i = 0; i < 6; ++i)
        x *= 2 - a * x;
    return x;
}

TEST(EventMap, AKeyWhoseHashWouldBeZeroIsStillFound) {
    const std::uint64_t inverse = Inverse(0x9E3779B97F4A7C55ull);
    ASSERT_EQ(inverse * 0x9E3779B97F4A7C55ull, 1u);
    // A product whose high word is 0x7FFFFFFF gives ((high + 1) & 0x7FFFFFFF) == 0.
    const auto key = static_cast<std::int64_t>(0x7FFFFFFF00000000ull * inverse);
    // A hash of 0 would make the filled slot look empty and the entry could not be found, so Hash
    // has to give another value here.
    EXPECT_NE(CEventMap::Hash(key), 0u);
    CEventMap map;
    CEvent event, other;
    map.Insert(1, 0, &other);
    // The built key is split into type and subtype, which Insert must join to the same 64 bits
    // again.
    map.Insert(CEventMap::TypeOf(key), CEventMap::SubtypeOf(key), &event);
    EXPECT_EQ(map.Find(CEventMap::TypeOf(key), CEventMap::SubtypeOf(key)), &event);
    EXPECT_EQ(map.Find(1, 0), &other);
}

} // namespace
} // namespace vornak
