#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/code/script_table.h"
#include "game/animation/keyframe_property.h"
#include "tests/game/player/player_object_test.h"

/// A player in the empty level armed with a fixture weapon whose attacks are plain animations of
/// known length, driven by player one's pad; and fixture enemies that hit it through the hurt
/// script as every attacker does.
namespace vornak::game::testing {

class MeleeActionsTest : public PlayerObjectTest {
  protected:
    /// Sprites of 5, 9, 4 and 6 frames; at speed 1 and delta 0.5 an animation moves a frame a step.
    static constexpr int32_t kLightSprite = spr::spr_1154;
    static constexpr int32_t kHeavySprite = spr::spr_1137;
    static constexpr int32_t kRecoverySprite = spr::spr_1114;
    static constexpr int32_t kParrySprite = spr::spr_1156;
    static constexpr int32_t kLightFrames = 5;
    static constexpr int32_t kRecoveryFrames = 4;
    static constexpr int32_t kParryFrames = 6;
    /// block_state of a parrying frame.
    static constexpr double kParryState = 3;

    struct Weapon {
        std::vector<Value> light, heavy;
        Value recovery, parry;
    };

    void SetUp() override {
        PlayerObjectTest::SetUp();
        SetGlobal(var::mouse_enabled, 0);
        PlugPad(0);
        Step();
    }

    static Value Animation(int32_t sprite) { return Script(scr_animation_create, sprite, 1); }
    static void SetKeyframe(const Value& animation, int32_t frame, int32_t property, double value) {
        Script(scr_animation_set_keyframe, animation, frame, property, value);
    }
    /// A callback that appends `mark` to `marks` when its frame is performed.
    static Value Recorder(const Value& marks, double mark) {
        return Script(scr_callback, Script_FindByName("scr_array_add"), marks, mark);
    }
    static Value ArrayOf(const std::vector<Value>& values) {
        Value array = CallBuiltin("array_create", static_cast<double>(values.size()), 0);
        for (size_t i = 0; i < values.size(); ++i)
            array.set(static_cast<int32_t>(i), values[i]);
        return array;
    }

    /// Three light attacks, two heavy ones, a recovery and a parry that parries from its frame 1.
    static Weapon FixtureWeapon() {
        Weapon weapon{{Animation(kLightSprite), Animation(kLightSprite), Animation(kLightSprite)},
                      {Animation(kHeavySprite), Animation(kHeavySprite)},
                      Animation(kRecoverySprite),
                      Animation(kParrySprite)};
        SetKeyframe(weapon.parry, 1, keyframe_property::kBlockState, kParryState);
        return weapon;
    }

    /// A new player holding `weapon`; an attack press stays requested for its own step and the next.
    static int32_t Fighter(const Weapon& weapon) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::basic_melee_combo, ArrayOf(weapon.light));
        SetVariable(player, var::heavy_melee_combo, ArrayOf(weapon.heavy));
        SetVariable(player, var::recovery_animation, weapon.recovery);
        SetVariable(player, var::parry_animation, weapon.parry);
        SetVariable(player, var::weapon_sprite, kLightSprite);
        SetVariable(player, var::melee_speed, 1);
        SetVariable(player, var::attack_input_buffer_size, 1);
        return player;
    }

    /// Presses a pad button for one step at `delta` (the release comes with the next step).
    void Press(double button, double delta = 0.5) {
        PadButton(0, button, 1);
        StepAt(delta);
        PadButton(0, button, 0);
    }

    /// A fixture attacker at (x, y) with an unboosted blow.
    static int32_t Attacker(double x, double y) {
        CInstance* attacker = Instance_CreateDepth(obj::obj_debugger, x, y, 0);
        SetVariable(attacker->id, var::damage_boost, 1);
        return attacker->id;
    }
    /// The attacker's blow, as an enemy's attack deals it: the hurt script's result.
    static double Hit(int32_t attacker, double damage) {
        Value result;
        GameCode code("melee_actions_test", nullptr, nullptr);
        code.With(attacker, [&] { result = code.Script(scr_player_hurt, damage); });
        return result.real();
    }
};

} // namespace vornak::game::testing
