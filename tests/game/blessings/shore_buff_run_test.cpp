#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/frame/screenshot.h"
#include "game/input/input_codes.h"
#include "tests/game/level/drawn_level_run_test.h"

// The game played in Shore as the program plays it, drawn offscreen at 640 x 360: the player eats
// a fire shroom from its quick-use slot, and the heads-up display counts the buff's seconds down.
namespace vornak::game::testing {
namespace {

constexpr double kFireShroomItem = 44;
constexpr int32_t kUpSlot = 10;
constexpr double kItemUseAct = 12;
/// Where the run leaves its last frame: the test's working folder, for a look at it.
constexpr const char* kScreenshot = "shore_fire_shroom.png";

class ShoreBuffRunTest : public DrawnLevelRunTest {
  protected:
    static double PlayerEntry(int32_t slot, int32_t index) {
        return GetVariable(Player(), slot, index).real();
    }
    /// The seconds texts the display draws in one step (each with its two shadows).
    std::vector<std::string> SecondsDrawn() {
        const CallRecorder recorder({"draw_text_transformed"});
        Step();
        std::vector<std::string> texts;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            if (call.args[2].kind() == KIND_STRING) texts.push_back(call.args[2].text());
        }
        return texts;
    }
    static size_t Count(const std::vector<std::string>& texts, const std::string& text) {
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(ShoreBuffRunTest, AFireShroomFromTheQuickUseSlotStartsItsBuffAndTheDisplayCountsItDown) {
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    ASSERT_EQ(InstanceCount(obj::obj_UI), 1);
    const double meleeTotal = GetVariable(Player(), var::melee_damage_total).real();
    ASSERT_GT(meleeTotal, 0);
    const double fireBefore = PlayerEntry(var::melee_damage, 1);
    CallBuiltin("ds_list_replace", GetGlobal(var::player_equipment), kUpSlot,
                Script(scr_item_create, Script(scr_item_find_id, kFireShroomItem), 1));
    TapKey(input::kKey3);
    for (int i = 0; i < 200 && GetVariable(Player(), var::current_act).real() == kItemUseAct; ++i)
        Step();
    ASSERT_EQ(CallBuiltin("ds_list_size", GetGlobal(var::player_buffs)).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", GetGlobal(var::player_buffs), 0).at(0).real(), 0);
    EXPECT_EQ(PlayerEntry(var::melee_damage, 1), fireBefore + std::ceil(meleeTotal * 0.2))
        << "a fifth of the weapon's damage as fire";

    const double remaining = CallBuiltin("ds_list_find_value", GetGlobal(var::player_buffs), 0).at(1).real();
    const std::string shown = std::to_string(int(std::ceil((remaining - 0.5) / 30)));
    EXPECT_EQ(Count(SecondsDrawn(), shown), 3u);
    Step(59);
    const std::string later = std::to_string(int(std::ceil((remaining - 30.5) / 30)));
    ASSERT_NE(later, shown);
    EXPECT_EQ(Count(SecondsDrawn(), later), 3u) << "a second later the display shows one less";
    EXPECT_TRUE(Screenshot_WriteBackBuffer(kScreenshot));
    EXPECT_TRUE(std::filesystem::exists(kScreenshot));
}

} // namespace
} // namespace vornak::game::testing
