#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ds/ds_map.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

/// Two keys are the very same value: one kind, and the same bytes or the same text.
bool SameKey(const RValue* a, const RValue* b) {
    if (RValue_Kind(a) != RValue_Kind(b)) return false;
    if (RValue_Kind(a) == KIND_STRING)
        return std::strcmp(SharedString_Text(a->str), SharedString_Text(b->str)) == 0;
    return a->v64 == b->v64;
}

/// A map beside the order its walk must follow, worked out on its own: buckets in turn (the
/// key's hash masked by the bucket count), and in a bucket the order the keys were added.
class ModelledMap {
  public:
    explicit ModelledMap(std::int32_t buckets)
        : map(buckets), m_mask(static_cast<std::uint32_t>(buckets - 1)) {}

    void Add(const Value& key) {
        if (map.Add(key.raw(), Value(0).raw()))
            m_entries.push_back({key, CDS_Map_KeyHash(key.raw()) & m_mask, m_added++});
    }
    void Delete(const Value& key) {
        map.Delete(key.raw());
        std::erase_if(m_entries, [&](const Entry& entry) { return SameKey(entry.key.raw(), key.raw()); });
    }
    /// The keys in walk order.
    std::vector<Value> Order() const {
        std::vector<Entry> sorted = m_entries;
        std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
            return a.bucket != b.bucket ? a.bucket < b.bucket : a.added < b.added;
        });
        std::vector<Value> keys;
        for (const Entry& entry : sorted)
            keys.push_back(entry.key);
        return keys;
    }
    /// The key the walk reaches after `key`: null at the end or when the map does not hold it.
    std::optional<Value> After(const Value& key) const {
        const std::vector<Value> order = Order();
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (SameKey(order[i].raw(), key.raw())) return order[i + 1];
        }
        return std::nullopt;
    }

    CDS_Map map;

  private:
    struct Entry {
        Value key;
        std::uint32_t bucket;
        std::uint64_t added;
    };
    std::uint32_t m_mask;
    std::uint64_t m_added = 0;
    std::vector<Entry> m_entries;
};

/// The keys of a walk with FindNext from the first entry, stopped after more steps than there
/// are entries, so a walk that goes round shows as too many keys.
std::vector<std::string> Walk(const CDS_Map& map) {
    std::vector<std::string> keys;
    for (const DsMapEntry* entry = map.FindFirst();
         entry != nullptr && keys.size() <= static_cast<std::size_t>(map.Size());
         entry = map.FindNext(&entry->key)) {
        keys.push_back(test::Show(&entry->key) + "/" + RValue_TypeName(&entry->key));
    }
    return keys;
}

std::vector<std::string> Shown(const std::vector<Value>& keys) {
    std::vector<std::string> shown;
    for (const Value& key : keys)
        shown.push_back(test::Show(key.raw()) + "/" + RValue_TypeName(key.raw()));
    return shown;
}

/// Many text keys of the data store's form, numbers, and keys that are one key under the
/// precision but not by their bytes, whose hashes differ.
std::vector<Value> MixedKeys(int textKeys) {
    std::vector<Value> keys;
    for (int i = 0; i < textKeys; ++i)
        keys.emplace_back("section|key_" + std::to_string(i));
    for (int i = 0; i < 50; ++i)
        keys.emplace_back(i * 0.5);
    keys.emplace_back(0.3);
    keys.emplace_back(0.1 + 0.2);
    keys.emplace_back("5");
    keys.emplace_back(5.25);
    return keys;
}

TEST(DsMapWalk, VisitsEveryKeyOnceInBucketThenInsertionOrder) {
    for (const std::int32_t buckets : {1, 256, 4096}) {
        ModelledMap model(buckets);
        for (const Value& key : MixedKeys(20000))
            model.Add(key);
        EXPECT_EQ(Walk(model.map), Shown(model.Order())) << buckets << " buckets";
    }
}

TEST(DsMapWalk, PreviousStepsBackAlongTheSameOrder) {
    ModelledMap model(64);
    for (const Value& key : MixedKeys(3000))
        model.Add(key);
    std::vector<std::string> backwards;
    for (const DsMapEntry* entry = model.map.FindLast();
         entry != nullptr && backwards.size() <= static_cast<std::size_t>(model.map.Size());
         entry = model.map.FindPrevious(&entry->key)) {
        backwards.push_back(test::Show(&entry->key) + "/" + RValue_TypeName(&entry->key));
    }
    std::vector<std::string> expected = Shown(model.Order());
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(backwards, expected);
}

// Changes made during a walk: a key added lands at the end of its bucket (reached when that lies
// ahead), a deleted key is not reached, a key deleted and added again moves to its bucket's end,
// and a step from a key no longer held ends the walk.
TEST(DsMapWalk, StepsFollowTheOrderAsItStandsAfterChangesMadeMidWalk) {
    ModelledMap model(32);
    const std::vector<Value> keys = MixedKeys(400);
    for (const Value& key : keys)
        model.Add(key);
    std::mt19937 rng(20240611);
    int added = 0;
    int steps = 0;
    Value current = model.Order().front();
    for (;; ++steps) {
        ASSERT_LT(steps, 10000) << "the walk goes round";
        switch (rng() % 4) {
        case 0:
            model.Add(Value("added_" + std::to_string(added++)));
            break;
        case 1:
            model.Delete(keys[rng() % keys.size()]);
            break;
        case 2:
            model.Delete(current);
            model.Add(current);
            break;
        default:
            break;
        }
        const DsMapEntry* next = model.map.FindNext(current.raw());
        const std::optional<Value> expected = model.After(current);
        ASSERT_EQ(next != nullptr, expected.has_value()) << "after " << test::Show(current.raw());
        if (next == nullptr) break;
        ASSERT_TRUE(SameKey(&next->key, expected->raw()))
            << test::Show(&next->key) << " instead of " << test::Show(expected->raw());
        current = Value::CopyOf(next->key);
    }
    EXPECT_GT(steps, 100) << "the walk reached far into the map";

    const Value first = Value::CopyOf(model.map.FindFirst()->key);
    model.Delete(first);
    EXPECT_EQ(model.map.FindNext(first.raw()), nullptr) << "a step from a deleted key ends the walk";
}

} // namespace
} // namespace vornak
