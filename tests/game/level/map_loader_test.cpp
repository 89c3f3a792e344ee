#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/level/map_key.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

/// A level loader whose level map (data-store slot 1) the test writes as a map file's text.
class MapLoaderTest : public LevelGameTest {
  protected:
    void SetUp() override {
        LevelGameTest::SetUp();
        m_loader = Instance_CreateDepth(obj::obj_level_loader, 0, 0, 0);
        for (int32_t counter : {var::current_spot, var::total_assets, var::total_ignored_assets}) {
            SetVariable(m_loader->id, counter, 0);
        }
        SetVariable(m_loader->id, var::load_loop, 240);
        SetVariable(m_loader->id, var::asset_list, CallBuiltin("ds_list_create"));
    }

    /// Reads the map file text made of the asset names and the placement members (JSON text of
    /// their values) into slot 1 and the loader's asset list, as the loader does.
    void ReadMap(const std::vector<std::string>& assets,
                 const std::vector<std::pair<std::string, std::string>>& keys) {
        const Value names = CallBuiltin("ds_list_create");
        for (const std::string& name : assets) {
            CallBuiltin("ds_list_add", names, Value(name));
        }
        std::string text = "{\"Assets\": \"" + CallBuiltin("ds_list_write", names).text() + "\"";
        for (const auto& [key, value] : keys) {
            text += ", \"" + key + "\": " + value;
        }
        text += "}";
        ASSERT_TRUE(static_cast<bool>(Script(scr_data_from_json, Value(text), 1)));
        CallBuiltin("ds_list_read", GetVariable(m_loader->id, var::asset_list),
                    CallBuiltin("ds_map_find_value", Map(), "Assets"));
    }

    static Value Map() { return Variable(obj::obj_data_handler, var::datalist).at(1); }

    /// Calls the reader from the map's first key until it is done; the keys each call returned.
    std::vector<Value> LoadAll() {
        std::vector<Value> returned;
        Value key = CallBuiltin("ds_map_find_first", Map());
        for (int call = 0; call < 1000; ++call) {
            key = RunAs(m_loader, scr_load_map, key);
            returned.push_back(key);
            if (key.kind() == KIND_UNDEFINED) break;
        }
        return returned;
    }

    /// Placement keys of asset 0 down the first cell column of piece (0, 0).
    static std::vector<std::pair<std::string, std::string>> FirstColumnKeys(int32_t count) {
        std::vector<std::pair<std::string, std::string>> keys;
        for (int32_t row = 0; row < count; ++row) {
            keys.emplace_back(MapKey_Encode(0, row, 0, 0), "0");
        }
        return keys;
    }

    static std::vector<PlacedProp> Sorted(std::vector<PlacedProp> props) {
        std::sort(props.begin(), props.end(), [](const PlacedProp& a, const PlacedProp& b) {
            return std::tie(a.x, a.y, a.sprite, a.xscale) < std::tie(b.x, b.y, b.sprite, b.xscale);
        });
        return props;
    }

    double Counter(int32_t slot) const { return GetVariable(m_loader->id, slot).real(); }

    CInstance* m_loader = nullptr;
};

TEST_F(MapLoaderTest, AssetKeysBecomePropsAtTheirCellsWithTheirAssetRecords) {
    ReadMap({"obj_57", "obj_238", "obj_57-", "obj_71"},
            {{"A12304501", "0"}, {"A000", "\"1\""}, {"A25525500", "2"}, {"A9900", "3"}});
    LoadAll();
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
    EXPECT_EQ(CountOf(Log(), "Sprite spr_rock does not exist"), 2u);
    EXPECT_EQ(Counter(var::total_ignored_assets), 3);
    EXPECT_EQ(Counter(var::total_assets), 0);
}

TEST_F(MapLoaderTest, OtherLettersAreCountedButPlaceNothing) {
    ReadMap({"obj_57"}, {{"B12345601", "0"}, {"A000", "0"}});
    LoadAll();
    EXPECT_EQ(InstanceCount(obj::obj_asset), 1);
    EXPECT_EQ(Counter(var::current_spot), 2);
    EXPECT_EQ(Counter(var::total_assets) + Counter(var::total_ignored_assets), 1);
}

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

TEST_F(MapLoaderTest, ACallHandlesLoadLoopPlusOneKeysAndTheLastReturnsUndefined) {
    const auto keys = FirstColumnKeys(5);
    ReadMap({"obj_57"}, keys);
    SetVariable(m_loader->id, var::load_loop, 0);
    const std::vector<Value> returned = LoadAll();
    EXPECT_EQ(returned.size(), 5u);
    EXPECT_EQ(Counter(var::current_spot), 5);
    EXPECT_EQ(InstanceCount(obj::obj_asset), 5);
}

TEST_F(MapLoaderTest, TheDefaultBatchTakes241KeysACall) {
    const auto keys = FirstColumnKeys(500);
    ReadMap({"obj_128"}, keys);
    const std::vector<Value> returned = LoadAll();
    ASSERT_EQ(returned.size(), 3u);
    EXPECT_EQ(Counter(var::current_spot), 500);
    EXPECT_EQ(Counter(var::total_ignored_assets), 500);
}

TEST_F(MapLoaderTest, AMapOfOnlyItsAssetListIsDoneAtOnce) {
    ReadMap({"obj_57"}, {});
    EXPECT_EQ(RunAs(m_loader, scr_load_map, "Assets").kind(), KIND_UNDEFINED);
    EXPECT_EQ(Counter(var::current_spot), 0);
}

} // namespace
} // namespace vornak::game::testing
