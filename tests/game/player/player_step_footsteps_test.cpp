#include <map>
#include <string>

#include "engine/audio/audio_emitter.h"
#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kNoFootfall = -1;

class PlayerFootstepsTest : public PlayerObjectTest {
  protected:
    /// A busy player in `act` (no free movement changes it) walking left at speed 2.2 x
    /// `acceleration` while the left key is held, its sprite chosen by one step in that act.
    int32_t BusyPlayer(double act, double acceleration = 1) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::current_act, act);
        SetVariable(player, var::new_action_ready, 0);
        SetVariable(player, var::current_direction, 180);
        SetVariable(player, var::move_speed, 2.2);
        SetVariable(player, var::animation_speed, 0.4);
        SetVariable(player, var::acceleration_limit, 1.7);
        const HeldKey left(input::kKeyA);
        StepAt(1);
        SetVariable(player, var::acceleration, acceleration);
        return player;
    }

    /// The first footfall frame of the player's current sprite.
    static double FirstFootfall() {
        CInstance* player = FirstOf(obj::obj_player);
        const double frames = GetVariable(player->id, var::image_number).real();
        for (double frame = 0; frame < frames; ++frame)
            if (RunAs(player, scr_player_step_frame, frame).real() > 0.5) return frame;
        return kNoFootfall;
    }

    /// One step, the left key held, in which the shown frame leaves the sprite's first footfall
    /// frame (or, with `leaving` false, reaches it), on ground of `material`; no dust from before.
    void StepOverAFootfall(int32_t player, double material, bool leaving = true) {
        const double footfall = FirstFootfall();
        ASSERT_NE(footfall, kNoFootfall) << GetVariable(player, var::sprite_index).real();
        CallBuiltin("ds_grid_clear", GetGlobal(var::material_grid), material);
        CallBuiltin("instance_destroy", obj::obj_running_poof);
        SetVariable(player, var::image_index, leaving ? footfall + 0.2 : footfall - 0.7);
        const HeldKey left(input::kKeyA);
        StepAt(1);
    }

    /// The effect sounds started in the last step, each with the gain of its emitter.
    static std::map<double, double> SoundsOfTheStep() {
        const Value started = GetVariable(FirstOf(obj::obj_audio_handler)->id, var::in_step_sfx);
        std::map<double, double> sounds;
        const double count = CallBuiltin("ds_list_size", started).real();
        for (double i = 0; i + 1 < count; i += 2) {
            const Value handle = CallBuiltin("ds_list_find_value", started, i + 1);
            const CAudioEmitter* emitter = Audio_GetEmitter(handle.at(1).int32());
            sounds[CallBuiltin("ds_list_find_value", started, i).real()] =
                emitter != nullptr ? emitter->gain : -1;
        }
        return sounds;
    }

    /// The gain of the footstep sound of `material` played in the last step, -1 for none.
    static double FootstepGain(double material) {
        const std::string prefix = "snd_sfx_player_step_" + std::to_string(static_cast<int>(material)) + "_";
        for (const auto& [sound, gain] : SoundsOfTheStep())
            if (CallBuiltin("audio_get_name", sound).text().starts_with(prefix)) return gain;
        return -1;
    }

    /// The gain of the second footfall sound (one of four) played in the last step, -1 for none.
    static double FootfallGain() {
        const std::map<double, double> sounds = SoundsOfTheStep();
        for (const double sound : {snd::snd_409, snd::snd_410, snd::snd_411, snd::snd_412})
            if (sounds.contains(sound)) return sounds.at(sound);
        return -1;
    }
};

// The dust: always behind a running or rolling player, behind a walking one only on material 10,
// whose own dust sprites replace the effect's.
TEST_F(PlayerFootstepsTest, AFootfallLeavesDustByActAndGround) {
    const int32_t plain = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_running_poof).int32();
    const double ownSprite = GetVariable(plain, var::sprite_index).real();
    struct Case {
        double act, material;
        bool dust;
        double sprite;
    };
    for (const Case& c :
         {Case{2, 3, true, -1}, Case{2, 10, true, spr::spr_1654}, Case{3, 3, true, -1},
          Case{3, 10, true, spr::spr_1654}, Case{1, 10, true, spr::spr_1655}, Case{1, 3, false, -1}}) {
        const int32_t player = BusyPlayer(c.act);
        const double startX = GetVariable(player, var::x).real();
        StepOverAFootfall(player, c.material);
        ASSERT_EQ(GetVariable(player, var::current_act).real(), c.act) << c.act << " on " << c.material;
        ASSERT_EQ(InstanceCount(obj::obj_running_poof), c.dust ? 1 : 0) << c.act << " on " << c.material;
        if (c.dust) {
            const int32_t dust = FirstOf(obj::obj_running_poof)->id;
            EXPECT_DOUBLE_EQ(GetVariable(dust, var::x).real(), startX) << "left where the step began";
            EXPECT_LT(GetVariable(player, var::x).real(), startX);
            EXPECT_EQ(GetVariable(dust, var::image_xscale).real(), -1);
            EXPECT_EQ(GetVariable(dust, var::sprite_index).real(), c.sprite == -1 ? ownSprite : c.sprite)
                << c.act << " on " << c.material;
        }
        CallBuiltin("instance_destroy", player);
    }
}

// Reaching a footfall frame is not yet the footfall: leaving it is.
TEST_F(PlayerFootstepsTest, OnlyLeavingAFootfallFrameMakesAFootstep) {
    const int32_t player = BusyPlayer(2);
    StepOverAFootfall(player, 3, false);
    EXPECT_EQ(InstanceCount(obj::obj_running_poof), 0);
    EXPECT_EQ(FootfallGain(), -1);
    StepOverAFootfall(player, 3);
    EXPECT_EQ(InstanceCount(obj::obj_running_poof), 1);
}

// The footstep sound is the ground's own, louder while sneaking; the second footfall sound's gain
// is a tenth of the acceleration.
TEST_F(PlayerFootstepsTest, TheFootstepSoundsFollowTheGroundSneakingAndSpeed) {
    struct Case {
        double material;
        bool sneaking;
        double acceleration, footstepGain, footfallGain;
    };
    for (const Case& c : {Case{3, false, 1, 0.3, 0.1}, Case{10, false, 1.5, 0.3, 0.15},
                          Case{7, true, 1, 0.7, 0.1}, Case{0, false, 1, -1, 0.1}}) {
        const int32_t player = BusyPlayer(1, c.acceleration);
        SetVariable(player, var::sneaking, c.sneaking ? 1 : 0);
        if (c.sneaking) KeyDown(input::kKeyLeftControl);
        StepOverAFootfall(player, c.material);
        KeyUp(input::kKeyLeftControl);
        EXPECT_NEAR(FootstepGain(c.material), c.footstepGain, 1e-6) << c.material;
        EXPECT_NEAR(FootfallGain(), c.footfallGain, 1e-6) << c.material;
        CallBuiltin("instance_destroy", player);
        Step();
    }
}

} // namespace
} // namespace vornak::game::testing
