#include "tests/game/player/actions_melee_test.h"

namespace vornak::game::testing {
namespace {

class PlayerIntentsTest : public MeleeActionsTest {};

// Which act one press starts from standing, by what the player has and can do: stamina gates
// the attacks but not the parry or the aim, an empty combo gates its attack, the weapon sprites
// gate the parry and the aim, and a closing dialogue swallows the press.
TEST_F(PlayerIntentsTest, APressStartsItsActOnlyWhenThePlayerCanDoIt) {
    constexpr double kNone = -1;
    struct Case {
        const char* what;
        double button;
        double stamina;
        bool emptyLight, emptyHeavy, exitDialog;
        double weaponSprite, rangedSprite;
        double act;
    };
    const Case cases[] = {
        {"light", input::kFace3, 100, false, false, false, kLightSprite, kNone, 4},
        {"light without stamina", input::kFace3, 0, false, false, false, kLightSprite, kNone, 0},
        {"light with no light combo", input::kFace3, 100, true, false, false, kLightSprite, kNone, 0},
        {"light as a dialogue closes", input::kFace3, 100, false, false, true, kLightSprite, kNone, 0},
        {"heavy", input::kFace2, 100, false, false, false, kLightSprite, kNone, 5},
        {"heavy without stamina", input::kFace2, 0, false, false, false, kLightSprite, kNone, 0},
        {"heavy with no heavy combo", input::kFace2, 100, false, true, false, kLightSprite, kNone, 0},
        {"parry", input::kShoulderL, 100, false, false, false, kLightSprite, kNone, 13},
        {"parry without stamina", input::kShoulderL, 0, false, false, false, kLightSprite, kNone, 13},
        {"parry without a weapon sprite", input::kShoulderL, 100, false, false, false, kNone, kNone, 0},
        {"aim", input::kTriggerR, 100, false, false, false, kLightSprite, kLightSprite, 6},
        {"aim without stamina", input::kTriggerR, 0, false, false, false, kLightSprite, kLightSprite, 6},
        {"aim without a ranged sprite", input::kTriggerR, 100, false, false, false, kLightSprite, kNone, 0},
    };
    const Weapon weapon = FixtureWeapon();
    for (const Case& c : cases) {
        const int32_t player = Fighter(weapon);
        SetVariable(player, var::unlimited_stamina, 0);
        SetVariable(player, var::player_stamina, c.stamina);
        if (c.emptyLight) SetVariable(player, var::basic_melee_combo, ArrayOf({}));
        if (c.emptyHeavy) SetVariable(player, var::heavy_melee_combo, ArrayOf({}));
        SetVariable(player, var::exit_dialog, c.exitDialog ? 1 : 0);
        SetVariable(player, var::weapon_sprite, c.weaponSprite);
        SetVariable(player, var::ranged_sprite, c.rangedSprite);
        Press(c.button);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), c.act) << c.what;
        CallBuiltin("instance_destroy", player);
        StepAt(0.5, 2);
    }
}

} // namespace
} // namespace vornak::game::testing
