#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"
#include "game/facade/game_code.h"
#include "game/facade/map_reads_ahead.h"
#include "tests/game/facade_direct_path_fixture.h"

// Several number keys of one map read ahead by game code, beneath the calls when they can: each
// read must answer, fail, take references, reach a replaced built-in and be profiled as
// ds_map_find_value called by index at that read's own point.
namespace vornak::game {
namespace {

constexpr size_t kKeys = 4;
using Keys = std::array<int32_t, kKeys>;

class FacadeMapReadsAhead : public vornak::test::FacadeDirectPathTest {
  protected:
    FacadeMapReadsAhead() : FacadeDirectPathTest(kReferences) {
        Ds_RegisterMapBuiltins();
        Ds_RegisterListBuiltins();
        Resolve();
        m_map = Value(DsMap_Create());
        m_array.set(0, Value(1));
        Store(1, Value(12));
        Store(2, Value("stored text"));
        Store(3, Value(-5.5));
        Store(4, Value());
        Store(5, m_array);
        Store(6, Value::Int64(7));
        Store(7, Value::Bool(true));
        // A nested list: its mark is not part of the value read.
        ByIndex("ds_map_add_list", {m_map, Value(8), Value(DS_ListCreateAt())});
    }

    void Store(int32_t key, const Value& value) const { ByIndex("ds_map_set", {m_map, Value(key), value}); }

    /// The answer with its flags and payload (a text's or an array's identity), the references
    /// to m_array held once it is made, and the error its read reported.
    std::string Answer(const Value& answer) const {
        std::string shown = Show(answer) + " flags " + std::to_string(answer.raw()->flags) + " payload " +
                            std::to_string(answer.raw()->v64) + " array references " + References() +
                            " error " + LastErrorMessage();
        Error_ResetState();
        return shown;
    }
    std::string References() const { return std::to_string(m_array.raw()->arr->refcount.load()); }

    /// Each key read in turn by index, the first answer held through the later reads, with the
    /// references to m_array once it is read.
    std::string ByIndexInTurn(const Value& map, const Keys& keys) const {
        Error_ResetState();
        const Value first = ByIndex("ds_map_find_value", {map, Value(keys[0])});
        std::string shown = "held " + References() + " | " + Answer(first);
        for (size_t i = 1; i < kKeys; ++i)
            shown += " | " + Answer(ByIndex("ds_map_find_value", {map, Value(keys[i])}));
        return shown;
    }
    /// The same keys read ahead from game code: nothing but the first answer may be held once
    /// the reads are made and the first one taken.
    std::string AheadInTurn(const Value& map, const Keys& keys) const {
        Error_ResetState();
        const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
        const auto numbers = MapReads_NumberKeys(keys);
        MapReadsAhead<kKeys> reads(code, map, numbers);
        const Value first = reads.Find(0);
        std::string shown = "held " + References() + " | " + Answer(first);
        for (size_t i = 1; i < kKeys; ++i)
            shown += " | " + Answer(reads.Find(i));
        return shown;
    }

    std::vector<Value> Maps() const { return MapHandlesOfEverySort(m_map, m_array); }

    static inline NameIdRecord* const kReferences[] = {&builtin::ds_map_find_value, nullptr};
    Value m_map;
    Value m_array;
};

// Every handle with keys of every stored kind, absent and repeated, the array and the text
// first and later: a handle that names no map is reported by each read, one of another kind ends
// the program at the first.
TEST_F(FacadeMapReadsAhead, EachReadAnswersAsTheCallByIndex) {
    const std::vector<Keys> orders = {{1, 3, 6, 7}, {5, 1, 2, 8}, {1, 5, 2, 4},
                                      {9, 4, 8, 1}, {2, 5, 5, 3}, {3, 3, 9, 6}};
    for (const Value& map : Maps()) {
        for (const Keys& keys : orders) {
            std::string byIndex, ahead;
            const std::string indexExit = MessageOf([&] { byIndex = ByIndexInTurn(map, keys); });
            const std::string aheadExit = MessageOf([&] { ahead = AheadInTurn(map, keys); });
            EXPECT_EQ(ahead, byIndex) << map.text() << " keys from " << keys[0];
            EXPECT_EQ(aheadExit, indexExit) << map.text() << " keys from " << keys[0];
        }
    }
    EXPECT_THAT(ByIndexInTurn(Value(-1), {1, 3, 6, 7}), ::testing::HasSubstr("does not exist"));
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    const auto numbers = MapReads_NumberKeys(Keys{3, 1, 9, 6});
    MapReadsAhead<kKeys> reads(code, m_map, numbers);
    EXPECT_EQ(reads.Find(0).real(), -5.5);
    EXPECT_EQ(reads.Find(1).real(), 12);
    EXPECT_EQ(reads.Find(2).kind(), KIND_UNDEFINED);
    EXPECT_EQ(reads.Find(3).kind(), KIND_INT64);
}

// A value that is more than its bits is read at its own point: a write to the map before it is
// seen, as by its call, and no reference to a stored array is taken ahead.
TEST_F(FacadeMapReadsAhead, AStoredArrayIsReadAtItsOwnPoint) {
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    const auto numbers = MapReads_NumberKeys(Keys{1, 5, 2, 3});
    MapReadsAhead<kKeys> reads(code, m_map, numbers);
    const std::string before = References();
    EXPECT_EQ(reads.Find(0).real(), 12);
    // The array is not referenced until its read.
    EXPECT_EQ(References(), before);
    Store(5, Value(77));
    EXPECT_EQ(reads.Find(1).real(), 77);
    Store(2, Value("new text"));
    EXPECT_EQ(reads.Find(2).text(), "new text");
    EXPECT_EQ(reads.Find(3).real(), -5.5);
}

TEST_F(FacadeMapReadsAhead, AReplacedBuiltinIsCalledForEachRead) {
    int calls = 0;
    ReplaceByCounter({"ds_map_find_value"}, &calls);
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    const auto numbers = MapReads_NumberKeys(Keys{1, 3, 6, 7});
    MapReadsAhead<kKeys> reads(code, m_map, numbers);
    for (size_t i = 0; i < kKeys; ++i)
        EXPECT_EQ(reads.Find(i).real(), 42);
    EXPECT_EQ(calls, static_cast<int>(kKeys));
}

TEST_F(FacadeMapReadsAhead, TheProfilerCountsEachReadWhileItRuns) {
    const auto read = [&] {
        const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
        const auto numbers = MapReads_NumberKeys(Keys{1, 3, 6, 7});
        MapReadsAhead<kKeys> reads(code, m_map, numbers);
        for (size_t i = 0; i < kKeys; ++i)
            reads.Find(i);
    };
    EXPECT_EQ(ProfiledCallsOf("ds_map_find_value", read, read), kKeys);
}

} // namespace
} // namespace vornak::game
