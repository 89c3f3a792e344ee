/*
 * Feeds scr_load_map with small maps and checks the props, counters and warnings it leaves behind.
 * ReadMap builds the JSON text and has the fixture load it, then LoadAll passes each returned key
 * back to the reader until it gets undefined. A placement's value is an index into the asset names
 * in the order the test lists them. ReadMap must come first, since the reader works on the stored
 * map and the loader's asset list.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/level/format/map_key.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/level/map_loader_fixture.h"

namespace vornak::game::testing {
namespace {

/// The map loader fed with map texts the test writes.
class MapLoaderTest : public MapLoaderGameTest {
  protected:
    /// Reads the map file text made of the asset names and the placement members (JSON text of
    /// their values).
    void ReadMap(const std::vector<std::string>& assets,
                 const std::vector<std::pair<std::string, std::string>>& keys) {
        const Value names = CallBuiltin("ds_list_create");
        for (const std::string& name : assets) {
            CallBuiltin("ds_list_add", names, Value(name));
        }
        // ds_list_write returns hexadecimal text, so it can stand between quotes without escaping.
        std::string text = "{\"Assets\": \"" + CallBuiltin("ds_list_write", names).text() + "\"";
        for (const auto& [key, value] : keys) {
            // The value is pasted in as it is: 0 becomes a JSON number, while "1" with its quotes
            // becomes a string.
            text += ", \"" + key + "\": " + value;
        }
        text += "}";
        ReadMapText(text);
    }

    /// Placement keys of asset 0 down the first cell column of piece (0, 0).
    static std::vector<std::pair<std::string, std::string>> FirstColumnKeys(int32_t count) {
        // Each row gives a different key, as equal keys would collapse into one map entry. Counts
        // above 256 run past the piece's height, which the three row digits still allow.
        std::vector<std::pair<std::string, std::string>> keys;
        for (int32_t row = 0; row < count; ++row) {
            keys.emplace_back(MapKey_Encode(0, row, 0, 0), "0");
        }
        return keys;
    }
};

// Covers four kinds of name: a plain sprite, a breakable one, a trailing minus that mirrors the
// prop (xscale -1) and one that resolves to an animated sprite. The index "1" given as a string
// works like a number. A9900 is row 99, so y = 99 * 8 = 792.
TEST_F(MapLoaderTest, AssetKeysBecomePropsAtTheirCellsWithTheirAssetRecords) {
    ReadMap({"obj_57", "obj_238", "obj_57-", "obj_71"},
            {{"A12304501", "0"}, {"A000", "\"1\""}, {"A25525500", "2"}, {"A9900", "3"}});
    LoadAll();
    // Sorted because a ds_map does not promise the order of its keys.
    EXPECT_EQ(Sorted(Props(obj::obj_asset)),
              (std::vector<PlacedProp>{
                  {0, 792, spr::spr_71_animated, 1}, {984, 2408, 57, 1}, {2040, 2040, 57, -1}}));
    EXPECT_EQ(Props(obj::obj_breakable_asset), (std::vector<PlacedProp>{{0, 0, 238, 1}}));
    const CInstance* breakable = InstancesOf(obj::obj_breakable_asset).at(0);
    EXPECT_EQ(GetVariable(breakable->id, var::hp).real(), 2);
    EXPECT_EQ(GetVariable(breakable->id, var::break_sound).real(), 447);
    EXPECT_EQ(GetVariable(breakable->id, var::hit_sound).real(), -1);
    for (const CInstance* prop : InstancesOf(obj::obj_asset)) {
        EXPECT_EQ(GetVariable(prop->id, var::setup).real(), 1);
        const double speed = GetVariable(prop->id, var::anim_speed).real();
        if (GetVariable(prop->id, var::sprite_index).real() == spr::spr_71_animated) {
            EXPECT_GE(speed, 0.12);
            EXPECT_LT(speed, 0.16);
        } else {
            EXPECT_EQ(speed, 0);
        }
    }
    EXPECT_EQ(Counter(var::total_assets), 4);
    EXPECT_EQ(Counter(var::total_ignored_assets), 0);
}

TEST_F(MapLoaderTest, MissingAndIgnoredSpritesAreCountedAndAMissingOneIsReportedPerKey) {
    ReadMap({"obj_rock", "obj_128"}, {{"A100000", "0"}, {"A100100", "0"}, {"A100200", "1"}});
    LoadAll();
    EXPECT_EQ(InstanceCount(obj::obj_asset) + InstanceCount(obj::obj_breakable_asset), 0);
    // Two keys use obj_rock, so the message comes once per key and not once per asset.
    EXPECT_EQ(CountOf(Log(), "Sprite spr_rock does not exist"), 2u);
    EXPECT_EQ(Counter(var::total_ignored_assets), 3);
    EXPECT_EQ(Counter(var::total_assets), 0);
}

TEST_F(MapLoaderTest, OtherLettersAreCountedButPlaceNothing) {
    ReadMap({"obj_57"}, {{"B12345601", "0"}, {"A000", "0"}});
    LoadAll();
    EXPECT_EQ(InstanceCount(obj::obj_asset), 1);
    // Both keys count as visited, but the B key adds to neither of the two asset totals.
    EXPECT_EQ(Counter(var::current_spot), 2);
    EXPECT_EQ(Counter(var::total_assets) + Counter(var::total_ignored_assets), 1);
}

// A12 has only the piece digits. The indices 5, -1, 0.5 and "two" name no entry of a list of one.
// The good key A5000 is still placed, at row 50, so y = 400.
TEST_F(MapLoaderTest, MalformedKeysAndIndicesOutsideTheListAreWarnedAndSkipped) {
    ReadMap({"obj_57"}, {{"A1x201", "0"},
                         {"A12", "0"},
                         {"A1000", "5"},
                         {"A2000", "-1"},
                         {"A3000", "0.5"},
                         {"A4000", "\"two\""},
                         {"A5000", "0"}});
    LoadAll();
    EXPECT_EQ(Props(obj::obj_asset), (std::vector<PlacedProp>{{0, 400, 57, 1}}));
    const std::vector<std::string> warnings = LogStartingWith("[Warning] Level map: ");
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_EQ(CountOf(warnings, "[Warning] Level map: malformed placement key A1x201"), 1u);
    EXPECT_EQ(CountOf(warnings, "[Warning] Level map: malformed placement key A12"), 1u);
    EXPECT_EQ(CountOf(warnings, "[Warning] Level map: asset index outside the asset list in key A1000"), 1u);
    EXPECT_EQ(Counter(var::current_spot), 7);
    EXPECT_EQ(Counter(var::total_assets), 1);
    EXPECT_EQ(Counter(var::total_ignored_assets), 6);
}

// With load_loop 0 each call takes one key. The map also holds "Assets", yet five calls are
// enough, so that entry uses up no turn and the fifth call already returns undefined.
TEST_F(MapLoaderTest, ACallHandlesLoadLoopPlusOneKeysAndTheLastReturnsUndefined) {
    const auto keys = FirstColumnKeys(5);
    ReadMap({"obj_57"}, keys);
    SetVariable(m_loader->id, var::load_loop, 0);
    const std::vector<Value> returned = LoadAll();
    EXPECT_EQ(returned.size(), 5u);
    EXPECT_EQ(Counter(var::current_spot), 5);
    EXPECT_EQ(InstanceCount(obj::obj_asset), 5);
}

// The fixture's load_loop of 240 gives 241 + 241 + 18 = 500 keys in three calls.
TEST_F(MapLoaderTest, TheDefaultBatchTakes241KeysACall) {
    const auto keys = FirstColumnKeys(500);
    ReadMap({"obj_128"}, keys);
    const std::vector<Value> returned = LoadAll();
    ASSERT_EQ(returned.size(), 3u);
    EXPECT_EQ(Counter(var::current_spot), 500);
    EXPECT_EQ(Counter(var::total_ignored_assets), 500);
}

// Starts at "Assets" itself, which must be passed over without being counted as a spot.
TEST_F(MapLoaderTest, AMapOfOnlyItsAssetListIsDoneAtOnce) {
    ReadMap({"obj_57"}, {});
    EXPECT_EQ(RunAs(m_loader, scr_load_map, "Assets").kind(), KIND_UNDEFINED);
    EXPECT_EQ(Counter(var::current_spot), 0);
}

} // namespace
} // namespace vornak::game::testing
