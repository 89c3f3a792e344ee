/*
 * Sets up Tristana when she is created and hands each of her step events to TristanaStep. Create
 * lays down the instance variables through which the encounter, the state machine and the attacks
 * pass their state to one another. Its order matters: the inherited event and the common enemy
 * set-up come first, her own values follow, and the saved state is loaded last.
 */
#include "game/boot/data_slots.h"
#include "game/bosses/tristana/tristana.h"
#include "game/bosses/tristana/tristana_step.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Tristana, the first boss: the object and the helpers her encounter, her state machine and her
// attacks share. She lies in her lull until the player first sees her, then fights from her
// animations: each action is one play of an entry of enemy_animations.
namespace vornak::game {
namespace {

constexpr double kTristanaHp = 2500;
constexpr double kTristanaStartDirection = 180;
constexpr double kTristanaXp = 3000;
constexpr double kTargetAhead = 70;
constexpr double kShadowOffsetX = -11, kShadowOffsetY = -4;
constexpr int32_t kShadowOffsetSlot = 10;
constexpr double kWalkSpeedRage = 1.5;
// Lull plays left after the one Create starts: the counter goes 2, 1, 0, so she lies through three
// plays and wakes at the end of the third.
constexpr double kLullCount = 2;
constexpr double kMusicRange = 600;
// Taken off the placenta's reach per point of exhaustion: at 6 points, 200 - 6 * 10 leaves 140.
constexpr double kRangePenalty = 10;
constexpr double kPlacentaReach = 200;
constexpr double kQuickReach = 50;
constexpr double kFirstAttackRange = 30;
constexpr double kAttackDamage = 20;
constexpr double kPlacentaLead = 18;
constexpr int32_t kDeathDialogTree = 11;

void CreateEncounter(GameCode& code) {
    code.Line(3);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::direction) = kTristanaStartDirection;
    code.Self(var::give_xp) = kTristanaXp;
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Bosses", "tristana_name");
    code.Self(var::intro_scene) = 0;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::attack_distance) = 0;
    code.Self(var::shadow_array, kShadowOffsetSlot) = kShadowOffsetX;
    code.Self(var::shadow_array, kShadowOffsetSlot + 1) = kShadowOffsetY;
    code.Self(var::target_x) = x - kTargetAhead;
    code.Self(var::target_y) = y;
    code.Self(var::target) = kNoone;
    code.Self(var::active) = 0;
    code.Self(var::current_act) = Value::Int64(kTristanaLull);
    code.Self(var::walk_speed) = 0;
    code.Self(var::walk_speed_rage) = kWalkSpeedRage;
    code.Self(var::leap_direction) = 0;
    code.Self(var::leap_speed) = 0;
    code.Self(var::distance_to_target) = 0;
    code.Self(var::direction_to_target) = 0;
    code.Self(var::flying) = 0;
    // -1 means the lullaby is off; the step treats any other value as on.
    code.Self(var::lullaby) = -1;
    code.Self(var::lull_counter) = kLullCount;
    code.Self(var::music_range) = kMusicRange;
    code.Self(var::exhaustion) = 0;
    code.Self(var::quick_rest) = 0;
    code.Self(var::exhaustion_range_penalty) = kRangePenalty;
    code.Self(var::stagger) = 0;
    code.Self(var::can_be_damaged) = 0;
    Boss_CameraCreate(code, x, y);
    code.Self(var::animation_speed) = 1;
    code.Self(var::current_animation) = 0;
    code.Self(var::animation_progress) = 0;
}

void CreateAttacks(GameCode& code) {
    code.Line(5);
    // Slot 0 at zero keeps the placenta undrawn; a parried strike clears it in the same way.
    code.Self(var::weapon_animation, 0) = 0;
    code.Self(var::weapon_animation, 1) = code.Self(var::x);
    code.Self(var::weapon_animation, 2) = code.Self(var::y);
    code.Self(var::attack_max_range_placenta) = kPlacentaReach;
    code.Self(var::attack_max_range_quick) = kQuickReach;
    // Gives the reach a value until scr_boss_tristana_aim first works one out from the player's
    // position.
    code.Self(var::attack_range) = kFirstAttackRange;
    code.Self(var::attack_damage_placenta) = kAttackDamage;
    code.Self(var::attack_damage_quick) = kAttackDamage;
    code.Self(var::attack_placenta_lead) = kPlacentaLead;
    code.Self(var::attack_spirals) = 0;
}

} // namespace

void obj_boss_tristana_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_tristana_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_tristana_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_tristana_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, kTristanaHp, 0, 0, 0, 0);
    CreateEncounter(code);
    code.Line(4);
    // Must follow CreateEncounter, which sets current_animation and animation_progress to 0 and
    // would undo an animation started earlier.
    Boss_Animate(code, kTristanaAnimLull);
    CreateAttacks(code);
    code.Line(6);
    Boss_CreateDeathDialog(code, kDeathDialogTree);
    code.Line(7);
    // Comes last so that whatever it writes to her stands over the starting values above.
    code.Script(scr_enemy_load_state);
}

void obj_boss_tristana_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_tristana_Step_0", self, other);
    // Built anew for each step, so its members last one step only; what must outlive the step
    // belongs in the instance's variables.
    TristanaStep step(code);
    step.Run();
}

} // namespace vornak::game
