/*
 * Exercises CDS_Map through its own calls: how keys hash, which keys count as one, the order a
 * walk takes, and what adding, replacing, setting, deleting, copying and clearing leave behind.
 * Tests build keys as Value records, hand their raw form to the map, and compare entries by the
 * text test::Show gives for them. Expected orders rest on the bucket a hash selects, then on
 * insertion order within the bucket. Later tests run one map on its index against another on the
 * bucket walk, then cover text that holds equal keys and maps reached through a table index.
 */
#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/ds/ds_tables.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

using Keys = std::vector<std::string>;

// Each step looks the current key up again, so a key the map fails to find ends the list early.
// With four entries the bound stops a circling walk at five keys, which can't equal an expected
// list of four.
Keys IterationOrder(const CDS_Map& map) {
    Keys keys;
    // Bounded, so a walk that goes round in circles shows up as too many keys, not a hang.
    for (DsMapEntry* entry = map.FindFirst(); entry != nullptr && keys.size() <= std::size_t(map.Size());
         entry = map.FindNext(&entry->key)) {
        keys.push_back(test::Show(&entry->key));
    }
    return keys;
}

// The map's answer is dropped, so adding a key already held passes unnoticed and leaves the old
// value in place. Tests that care about a refusal call map.Add themselves.
void Add(CDS_Map& map, const Value& key, const Value& value = Value(0)) {
    map.Add(key.raw(), value.raw());
}

TEST(DsMapHash, KeysHashAsTheirBytesOrTheirRealValue) {
    struct Case {
        Value key;
        std::uint32_t hash;
    };
    // The bool true and the real 1 share a hash, as do 2, Int32(2) and Int64(2), so lookups can
    // join numbers across kinds. 0.1 + 0.2 and 0.3 differ in their last bits and so hash apart.
    const Case cases[] = {
        {Value("a"), 0x174841BCu},
        {Value("b"), 0x8E411006u},
        {Value(""), 0xFFFFFFFFu},
        {Value(2), 0xEC016106u},
        {Value(0.1 + 0.2), 0xBE7EC2ECu},
        {Value(0.3), 0xB4BBCBF5u},
        {Value::Int32(2), 0xEC016106u},
        {Value::Int64(2), 0xEC016106u},
        {Value::Bool(true), 0x3807EC16u},
        {Value(1), 0x3807EC16u},
        {Value(), 0u},
        {Value::Of(KIND_UNSET), 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDS_Map_KeyHash(c.key.raw()), c.hash) << test::Show(c.key.raw());
    }
}

TEST(DsMap, IterationFollowsBucketsThenInsertionOrder) {
    CDS_Map map;
    // The bucket is the low byte of the hash here: 0x174841BC ends in 0xBC, which is 188. The
    // hashes of "b" and 2 both end in 0x06, so those two share a bucket.
    Add(map, "a"); // bucket 188
    Add(map, "b"); // bucket 6
    Add(map, 2);   // bucket 6, after "b"
    Add(map, "");  // bucket 255
    EXPECT_EQ(IterationOrder(map), (Keys{"\"b\"", "2", "\"a\"", "\"\""}));
    EXPECT_EQ(test::Show(&map.FindLast()->key), "\"\"");

    // Deleting and adding again doesn't restore the old place: "b" goes to the end of bucket 6,
    // behind 2.
    map.Delete(Value("b").raw());
    Add(map, "b");
    EXPECT_EQ(IterationOrder(map), (Keys{"2", "\"b\"", "\"a\"", "\"\""}));
    // Stepping back from the only key of bucket 188 must skip the empty buckets and land on the
    // last key of bucket 6.
    EXPECT_EQ(test::Show(&map.FindPrevious(Value("a").raw())->key), "\"b\"");
    EXPECT_EQ(map.FindPrevious(Value(2).raw()), nullptr);
    EXPECT_EQ(map.FindNext(Value("").raw()), nullptr);
    // A key the map doesn't hold gives null, just as the last key does, so a caller can't tell the
    // two apart from the result.
    EXPECT_EQ(map.FindNext(Value("absent").raw()), nullptr);
}

TEST(DsMap, OneBucketKeepsInsertionOrder) {
    // With a single bucket the hash has no say in the order, which leaves insertion order alone to
    // be checked.
    CDS_Map map(1);
    for (const char* key : {"q", "a", "z", "m"}) {
        Add(map, key);
    }
    EXPECT_EQ(IterationOrder(map), (Keys{"\"q\"", "\"a\"", "\"z\"", "\"m\""}));
}

TEST(DsMap, NumbersOfEveryKindAreOneKeyAndSetTakesTheGivenKey) {
    CDS_Map map;
    EXPECT_TRUE(map.Add(Value(1).raw(), Value("one").raw()));
    EXPECT_FALSE(map.Add(Value::Int32(1).raw(), Value("again").raw()));
    EXPECT_EQ(map.Size(), 1);
    EXPECT_EQ(test::Show(&map.FindEntry(Value::Int64(1).raw())->value), "\"one\"");

    Value old;
    // Set overwrites the stored key as well as the value: the entry added under 1 now shows its
    // key as true, while the size stays 1 and the former value comes back through old.
    map.Set(Value::Bool(true).raw(), Value("bool").raw(), old.raw());
    EXPECT_EQ(test::Show(old.raw()), "\"one\"");
    EXPECT_EQ(test::Show(&map.FindFirst()->key), "true");
    EXPECT_EQ(map.Size(), 1);
}

TEST(DsMap, KeysWithDifferentBytesNeverMeetAlthoughThePrecisionWouldJoinThem) {
    CDS_Map map;
    Add(map, 0.3, "stored");
    // The two numbers are far closer than the comparison tolerance, but their hashes differ, so
    // the lookup never gets as far as comparing them.
    EXPECT_EQ(map.FindEntry(Value(0.1 + 0.2).raw()), nullptr);
    EXPECT_NE(map.FindEntry(Value(0.3).raw()), nullptr);
}

TEST(DsMap, KeysWithOneHashAreToldApartByComparison) {
    const Value first("k97872");
    const Value second("k15860000");
    // The rest of the test means something only while these two texts collide; if the hash
    // changes, a new colliding pair is needed.
    ASSERT_EQ(CDS_Map_KeyHash(first.raw()), CDS_Map_KeyHash(second.raw()));
    CDS_Map map;
    Add(map, first, "first");
    EXPECT_EQ(map.FindEntry(second.raw()), nullptr);
    EXPECT_FALSE(map.Delete(second.raw()));
    EXPECT_TRUE(map.Add(second.raw(), Value("second").raw()));
    // Deleting the second key must unlink its own entry, not the first one with the same hash.
    EXPECT_TRUE(map.Delete(second.raw()));
    EXPECT_EQ(test::Show(&map.FindEntry(first.raw())->value), "\"first\"");
}

// A text key ends at its first NUL, whatever bytes its record holds after it. Every probe is a
// fresh record, so both the look-up by hash and the walk (which compares without hashing) read
// the texts rather than match one shared record.
TEST(DsMap, TextKeysAreOneKeyExactlyWhenTheyAgreeUpToTheirFirstNul) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view stored;
        std::string_view probe;
        bool sameKey;
    };
    // The sv suffix keeps the bytes after a NUL; a plain literal turned into a string_view would
    // stop at it.
    const Case cases[] = {
        {"item_1", "item_10", false},   {"item_10", "item_1", false}, {"item_10", "item_11", false},
        {"item_10", "item_10", true},   {"a\0b"sv, "a\0c"sv, true},   {"a\0b"sv, "a", true},
        {"a", "a\0b"sv, true},          {"", "\0x"sv, true},          {"a\0b"sv, "ab", false},
        {"k97872", "k15860000", false},
    };
    for (const Case& c : cases) {
        CDS_Map map(1);
        // This entry stands ahead of the stored key in the one bucket, so FindPrevious returns
        // non-null exactly when the walk recognises the probe.
        Add(map, "first");
        Add(map, Value(c.stored), "stored");
        const DsMapEntry* found = map.FindEntry(Value(c.probe).raw());
        EXPECT_EQ(found != nullptr, c.sameKey)
            << test::Show(Value(c.stored).raw()) << " / " << test::Show(Value(c.probe).raw());
        const DsMapEntry* previous = map.FindPrevious(Value(c.probe).raw());
        EXPECT_EQ(previous != nullptr, c.sameKey) << "walk: " << test::Show(Value(c.probe).raw());
        // Add must agree with the lookup: it refuses the probe when it is the stored key and
        // otherwise appends it, which makes the probe the last entry checked below.
        EXPECT_EQ(map.Add(Value(c.probe).raw(), Value(0).raw()), !c.sameKey);
        EXPECT_NE(map.FindEntry(&map.FindLast()->key), nullptr) << "the stored record finds itself";
    }
}

TEST(DsMap, ATextKeyNeverMatchesANumberKeyInLookupsOrTheWalk) {
    for (const std::int32_t buckets : {1, 64}) {
        CDS_Map map(buckets);
        Add(map, "5", "text");
        Add(map, 5, "number");
        EXPECT_EQ(map.Size(), 2);
        EXPECT_EQ(test::Show(&map.FindEntry(Value("5").raw())->value), "\"text\"");
        EXPECT_EQ(test::Show(&map.FindEntry(Value(5).raw())->value), "\"number\"");
        Keys keys = IterationOrder(map);
        // The order of the two keys depends on their buckets, so the list is sorted; the quote
        // mark sorts before the digit.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (Keys{"\"5\"", "5"})) << buckets << " buckets";
        EXPECT_NE(map.FindPrevious(&map.FindLast()->key), nullptr);
        EXPECT_EQ(map.FindPrevious(&map.FindFirst()->key), nullptr);
    }
}

TEST(DsMap, AddReplaceAndSetReportWhatTheyDid) {
    CDS_Map map;
    Add(map, "k", 1);
    EXPECT_FALSE(map.Add(Value("k").raw(), Value(2).raw()));
    EXPECT_EQ(test::Show(&map.FindEntry(Value("k").raw())->value), "1");
    // Replace returns false for a missing key yet still adds it, which is why the size below is 3:
    // "k", "new" and "fresh".
    EXPECT_FALSE(map.Replace(Value("new").raw(), Value(3).raw()));
    EXPECT_TRUE(map.Replace(Value("k").raw(), Value(4).raw()));
    EXPECT_EQ(test::Show(&map.FindEntry(Value("k").raw())->value), "4");
    Value old;
    map.Set(Value("fresh").raw(), Value(5).raw(), old.raw());
    // For a key that was not there, Set hands back the new value, as there is no former one.
    EXPECT_EQ(test::Show(old.raw()), "5");
    EXPECT_EQ(map.Size(), 3);
    EXPECT_FALSE(map.Delete(Value("absent").raw()));
}

TEST(DsMap, CopyKeepsTheSourceOrderAndReplacesEntries) {
    CDS_Map source(1);
    for (const char* key : {"z", "y", "x"}) {
        Add(source, key);
    }
    CDS_Map copy(1);
    Add(copy, "gone");
    copy.CopyFrom(&source);
    EXPECT_EQ(IterationOrder(copy), (Keys{"\"z\"", "\"y\"", "\"x\""}));
    // Copying a map onto itself must not empty it first, or its three entries would be lost.
    copy.CopyFrom(&copy);
    EXPECT_EQ(copy.Size(), 3);
}

// One bucket puts a map past the index threshold at its third key; 4096 buckets keep one of
// the same keys on the bucket walk. Both must find the same entry for every probe, through
// adds, deletes, re-adds and sets.
TEST(DsMap, AMapFindingThroughItsIndexAgreesWithTheBucketWalk) {
    using namespace std::string_view_literals;
    // Some keys recur in the loop below: 5 as 10 * 0.5 and true as 2 * 0.5. Both maps must refuse
    // these repeats alike.
    std::vector<Value> keys = {Value("5"),      Value(5),          Value("k97872"), Value("k15860000"),
                               Value("a\0b"sv), Value(""),         Value(),         Value(0.3),
                               Value(-0.0),     Value::Bool(true), Value(1e300),    Value(0.1 + 0.2)};
    for (int i = 0; i < 300; ++i) {
        keys.emplace_back(i * 0.5);
        keys.emplace_back("item_" + std::to_string(i * 7919));
    }
    CDS_Map crowded(1);
    CDS_Map sparse(4096);
    // Applies one change to both maps and requires the same answer, so they can't drift apart
    // unnoticed.
    const auto both = [&](auto change) {
        const bool a = change(crowded);
        const bool b = change(sparse);
        EXPECT_EQ(a, b);
    };
    // A failed ASSERT leaves only this lambda; the test itself carries on with the next stage.
    const auto expectSameFinds = [&](const char* stage) {
        // Fresh records and other kinds of the same numbers probe too.
        std::vector<Value> probes = keys;
        probes.insert(probes.end(),
                      {Value("a"sv), Value("a\0c"sv), Value::Int32(5), Value::Int64(2), Value("item_7919"),
                       Value("absent"), Value(1), Value(0.0), Value(1e-300)});
        // Walks keys rather than probes, because appending to probes would invalidate iterators
        // into it.
        for (const Value& key : keys) {
            if (key.kind() == KIND_STRING) probes.emplace_back(std::string_view(key.raw()->str->text));
        }
        for (const Value& probe : probes) {
            const DsMapEntry* a = crowded.FindEntry(probe.raw());
            const DsMapEntry* b = sparse.FindEntry(probe.raw());
            ASSERT_EQ(a != nullptr, b != nullptr) << stage << ": " << test::Show(probe.raw());
            if (a != nullptr) {
                EXPECT_EQ(test::Show(&a->key), test::Show(&b->key)) << stage;
                EXPECT_EQ(test::Show(&a->value), test::Show(&b->value)) << stage;
            }
        }
        EXPECT_EQ(crowded.Size(), sparse.Size()) << stage;
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        both([&](CDS_Map& map) { return map.Add(keys[i].raw(), Value(static_cast<double>(i)).raw()); });
    }
    expectSameFinds("added");
    for (std::size_t i = 0; i < keys.size(); i += 3) {
        both([&](CDS_Map& map) { return map.Delete(keys[i].raw()); });
    }
    expectSameFinds("a third deleted");
    for (std::size_t i = 0; i < keys.size(); i += 6) {
        both([&](CDS_Map& map) { return map.Add(keys[i].raw(), Value("again").raw()); });
        // Reading i + 1 stays in range because there are 612 keys, a multiple of six: the last i
        // is 606. A key count of one more than a multiple of six would overrun.
        both([&](CDS_Map& map) { return map.Replace(keys[i + 1].raw(), Value("set").raw()); });
    }
    expectSameFinds("some added again");
    CDS_Map copy(1);
    copy.CopyFrom(&crowded);
    for (const Value& key : keys) {
        const DsMapEntry* found = copy.FindEntry(key.raw());
        const DsMapEntry* original = crowded.FindEntry(key.raw());
        ASSERT_EQ(found != nullptr, original != nullptr) << test::Show(key.raw());
        if (found != nullptr) {
            EXPECT_EQ(test::Show(&found->value), test::Show(&original->value));
        }
    }
    crowded.Clear();
    EXPECT_EQ(crowded.FindEntry(keys[1].raw()), nullptr);
    EXPECT_TRUE(crowded.Add(keys[1].raw(), Value(1).raw()));
    EXPECT_NE(crowded.FindEntry(keys[1].raw()), nullptr);
    // Cleared and filled again in the other order, the index knows only the new nodes.
    both([](CDS_Map& map) {
        map.Clear();
        return true;
    });
    // The test happens before the decrement, so the unsigned index runs from 611 down to 0 without
    // wrapping. In this order the later repeat wins: 5 is stored from position 32 with value -32,
    // and position 1 is refused.
    for (std::size_t i = keys.size(); i-- > 0;) {
        both([&](CDS_Map& map) { return map.Add(keys[i].raw(), Value(-static_cast<double>(i)).raw()); });
    }
    expectSameFinds("cleared and added again");
}

// The legacy text keeps equal keys: a look-up finds the first in bucket order, and once that
// one is deleted, the next.
TEST(DsMap, OfEqualKeysTheFirstIsFoundAndThenTheNextAfterADelete) {
    CDS_Map map(1);
    ASSERT_TRUE(map.ReadText("3:6B:76,3:6B:77,3:78:79,3:79:7A,3:7A:78,3:6B:78", false));
    // Reading text keeps all six entries, although Add would have refused the repeated keys.
    ASSERT_EQ(map.Size(), 6);
    for (const char* expected : {"\"v\"", "\"w\"", "\"x\""}) {
        const DsMapEntry* found = map.FindEntry(Value("k").raw());
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(test::Show(&found->value), expected);
        EXPECT_TRUE(map.Delete(Value("k").raw()));
    }
    EXPECT_EQ(map.FindEntry(Value("k").raw()), nullptr);
    EXPECT_NE(map.FindEntry(Value("x").raw()), nullptr);
}

TEST(DsMap, PairsMakeStringKeysAndTheFirstOfANameWins) {
    // A pair with text stores the text and one with null stores its number, so "url" gets its text
    // and not 0.
    const DsMapPair pairs[] = {{"status", 200, nullptr}, {"status", 404, nullptr}, {"url", 0, "http://x"}};
    const std::int32_t index = DS_CreateMapFromPairs(pairs, 3);
    CDS_Map* map = DS_GetMap(index);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(test::Show(&map->FindEntry(Value("status").raw())->value), "200");
    EXPECT_EQ(test::Show(&map->FindEntry(Value("url").raw())->value), "\"http://x\"");
    EXPECT_TRUE(DS_MapAddPairs(index, "extra", 1.5));
    EXPECT_FALSE(DS_MapAddPairs(index, nullptr, 1.5));
    EXPECT_FALSE(DS_MapAddPairs(-1, "extra", 1.5));
    // Three entries remain: the second "status" and both failed calls added nothing.
    EXPECT_EQ(map->Size(), 3);
    DS_MapTable().Destroy(index);
    EXPECT_EQ(DS_GetMap(index), nullptr);
}

} // namespace
} // namespace vornak
