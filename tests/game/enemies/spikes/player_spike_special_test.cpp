#include <filesystem>
#include <set>

#include "engine/app/frame/screenshot.h"
#include "game/input/input_codes.h"
#include "tests/game/level/drawn_level_run_test.h"

// The player's spike special in "Shore" as the game loads it, drawn offscreen at 640 x 360: the
// player swings The Organ heavy and its rings of spikes rise ahead of it.
namespace vornak::game::testing {
namespace {

constexpr double kTheOrgan = 57;
constexpr int32_t kMeleeSlot = 1;
/// What stands on the first spike's point: the tests' child of the projectile parent without
/// events of its own, so nothing but the spikes touches its hit bookkeeping.
constexpr int32_t kTarget = obj::obj_projectile_fixture;
/// Where the run leaves a frame with spikes up: the test's working folder, for a look at it.
constexpr const char* kScreenshot = "shore_player_spikes.png";
/// The steps from the last ring's creation to the shot: its spikes have waited and risen.
constexpr int kRisingSteps = 24;

class PlayerSpikeSpecialTest : public DrawnLevelRunTest {
  protected:
    /// The Organ in the player's melee slot, through the inventory's own scripts.
    static void HoldTheOrgan() {
        CallBuiltin("ds_list_replace", GetGlobal(var::player_equipment), kMeleeSlot,
                    Script(scr_item_create, Script(scr_item_find_id, kTheOrgan), 1));
        RunAs(FirstOf(obj::obj_player), scr_player_stats_update);
    }
    /// A target whose box holds only the point (x, y) and a few pixels round it.
    static int32_t TargetOn(double x, double y) {
        const int32_t target = CallBuiltin("instance_create_layer", x, y, "Instances", kTarget).int32();
        CallBuiltin("sprite_set_bbox", spr::spr_13, 29, 29, 35, 35);
        SetVariable(target, var::sprite_index, spr::spr_13);
        SetVariable(target, var::mask_index, spr::spr_13);
        SetVariable(target, var::hp, 1000);
        SetVariable(target, var::damage_type, 0);
        return target;
    }
    /// A heavy attack from the pad, as a player presses B.
    void SwingHeavy() {
        PlugPad(0);
        Step();
        PadButton(0, input::kFace2, 1);
        Step();
        PadButton(0, input::kFace2, 0);
    }
    /// The spikes alive now that `seen` did not hold yet, added to it.
    static size_t NewSpikes(std::set<int32_t>& seen) {
        size_t fresh = 0;
        const int count = static_cast<int>(CallBuiltin("instance_number", obj::obj_player_spike).real());
        for (int i = 0; i < count; ++i)
            fresh +=
                seen.insert(CallBuiltin("instance_find", obj::obj_player_spike, i).int32()).second ? 1 : 0;
        return fresh;
    }
};

TEST_F(PlayerSpikeSpecialTest, TheOrgansHeavySwingRaisesFiveRingsThatStrikeOnceAndSink) {
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    ASSERT_EQ(GetVariable(Player(), var::player_hp).real(), GetVariable(Player(), var::player_hp_max).real())
        << "full health: three spikes a ring";
    HoldTheOrgan();
    const double centreX =
        GetVariable(Player(), var::x).real() + GetVariable(Player(), var::image_xscale).real() * 40;
    const double centreY = GetVariable(Player(), var::y).real();
    const int32_t target = TargetOn(centreX - 15, centreY); // the first ring's first spike, at 180 degrees

    SwingHeavy();
    for (int i = 0; i < 120 && InstanceCount(obj::obj_spike_spawner) == 0; ++i)
        Step();
    ASSERT_EQ(InstanceCount(obj::obj_spike_spawner), 1) << "the swing reached its frame 15";
    const int32_t spawner = FirstOf(obj::obj_spike_spawner)->id;
    EXPECT_EQ(GetVariable(spawner, var::spike_object).real(), obj::obj_player_spike);

    std::set<int32_t> seen;
    int waves = 0, strikes = 0, allUp = -1;
    for (int step = 0; step < 300; ++step) {
        const CallRecorder recorder({"draw_sprite_ext"});
        Step();
        const size_t fresh = NewSpikes(seen);
        if (fresh > 0) ++waves;
        size_t spikeDraws = 0;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext"))
            spikeDraws += call.args[0].real() == spr::spr_player_spike ? 1 : 0;
        EXPECT_EQ(spikeDraws, InstanceCount(obj::obj_player_spike) - fresh)
            << "each risen spike once a frame; the new ones from the next";
        if (GetVariable(target, var::damaged).real() != 0) {
            ++strikes;
            SetVariable(target, var::damaged, 0);
        }
        if (fresh > 0 && waves == 5) {
            EXPECT_EQ(CallBuiltin("instance_exists", spawner).real(), 0) << "gone with its fifth wave";
        }
        if (InstanceCount(obj::obj_player_spike) == 15 && allUp < 0) allUp = step;
        if (step == allUp + kRisingSteps) {
            EXPECT_TRUE(Screenshot_WriteBackBuffer(kScreenshot)) << "the five rings up";
        }
    }
    EXPECT_EQ(waves, 5);
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(strikes, 1) << "the spike it stands on struck it once";
    EXPECT_TRUE(std::filesystem::exists(kScreenshot));
    EXPECT_EQ(InstanceCount(obj::obj_spike_spawner), 0);
    EXPECT_EQ(InstanceCount(obj::obj_player_spike), 0) << "300 steps on, every spike has sunk";
}

} // namespace
} // namespace vornak::game::testing
