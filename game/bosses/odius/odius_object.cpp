/*
 * Sets up the boss's instance when it is created and hands each later step to OdiusStep. Creation
 * is ordered: the inherited event and scr_enemy_init come first, then the encounter fields, the
 * first animation, the attack counters and the dialogue trees, and the saved state is loaded last.
 * Creation, step and attack scripts share what they know through the instance's own variables. The
 * Odius_ helpers accept a missing box, tree or heads-up display, so their callers need no checks
 * of their own.
 */
#include <utility>

#include "game/bosses/odius/odius.h"
#include "game/bosses/odius/odius_step.h"
#include "game/dialogue/dialog_trees.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Odius, the last boss: the object and the helpers his encounter, his state machine and his
// attacks share. He waits at his altar until the player first sees him, then fights from his
// animations: each action is one play of an entry of enemy_animations.
namespace vornak::game {
namespace {

constexpr double kOdiusHp = 5000;
constexpr double kOdiusUpdateDistance = 20;
constexpr double kOdiusXp = 10000;
constexpr double kStartDirection = 180;
constexpr double kTargetAhead = 20;
constexpr double kShadowOffsetX = -11, kShadowOffsetY = -4;
// The x offset goes into this slot of shadow_array and the y offset into the next, so slots 10 and
// 11 are taken.
constexpr int32_t kShadowOffsetSlot = 10;
constexpr double kWalkSpeed = 1.5;
constexpr double kBasicAttacks = 3;
constexpr double kMeleeReach = 80;
constexpr double kMiasmaRadius = 100, kMiasmaRadiusMax = 250;
constexpr double kRegenSpeed = 80;
constexpr double kDialogDelay = 80;
/// His scripted trees: the intro, the heal, the fake death, the rise from it and the real death.
constexpr int32_t kIntroTree = 4, kHealTree = 5, kFakeDeathTree = 6, kRiseTree = 7, kDeathTree = 8;

void CreateEncounter(GameCode& code) {
    code.Line(3);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::give_xp) = kOdiusXp;
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Bosses", "odius_name");
    code.Self(var::damage_taken_ratio) = 0;
    code.Self(var::direction) = kStartDirection;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::shadow_array, kShadowOffsetSlot) = kShadowOffsetX;
    code.Self(var::shadow_array, kShadowOffsetSlot + 1) = kShadowOffsetY;
    code.Self(var::rock_shape) = Value::Int64(0);
    // Direction 180 is left, so the first target lies in front of him: at x = 400 it is 380.
    code.Self(var::target_x) = x - kTargetAhead;
    code.Self(var::target_y) = y;
    code.Self(var::target) = kNoone;
    code.Self(var::active) = 0;
    // While he is in this state, DialogueOver leaves update_camera alone when a box closes; in the
    // others it clears it.
    code.Self(var::current_act) = Value::Int64(kOdiusIntro);
    code.Self(var::walk_speed) = kWalkSpeed;
    code.Self(var::flying) = 0;
    // The leap script overwrites this with its own friction or the same default, and a sliding
    // melee blow puts the default back.
    code.Self(var::frict) = kOdiusGlideFriction;
    code.Self(var::distance_to_target) = 0;
    code.Self(var::direction_to_target) = 0;
    code.Self(var::can_be_damaged) = 0;
    Boss_CameraCreate(code, x, y);
    // Set after Boss_CameraCreate so that these two values stand whatever that call writes.
    code.Self(var::camera_lerp_x) = 1;
    code.Self(var::camera_lerp_y) = 1;
    // The keyframed animation starts from nothing: the Create starts his first one after this.
    constexpr std::pair<int32_t, double> kDrawing[] = {{var::intro, 0},
                                                       {var::scale, 1},
                                                       {var::animation_speed, 1},
                                                       {var::current_animation, 0},
                                                       {var::animation_progress, 0}};
    for (const auto& [slot, value] : kDrawing)
        code.Self(slot) = value;
}

void CreateAttacks(GameCode& code) {
    code.Line(5);
    // No weapon pose shown, its point at his feet.
    const Value pose[] = {Value(0), code.Self(var::x), code.Self(var::y)};
    for (int32_t i = 0; i < 3; ++i)
        code.Self(var::weapon_animation, i) = pose[i];
    // Rise puts this back to zero, so the second phase does not begin with the count the fight
    // starts with.
    code.Self(var::basic_attack_count) = kBasicAttacks;
    code.Self(var::melee_attack_distance) = kMeleeReach;
    // GameMaker raises an error on reading a variable that was never set, so these get a value
    // before the first step.
    for (const int32_t flag : {var::need_to_rest, var::charge_count, var::perform_heavy_attack,
                               var::summoning, var::demons, var::leap, var::healing})
        code.Self(flag) = 0;
    code.Self(var::move_set) = 1;
    code.Self(var::miasma_angle) = 0;
    code.Self(var::miasma_radius) = kMiasmaRadius;
    code.Self(var::miasma_radius_max) = kMiasmaRadiusMax;
    code.Self(var::miasma_timer) = 0;
    // Health still owed to him. scr_boss_odius_heal adds to this and leaves hp alone: with full_hp
    // at 5000, a heal of 0.2 adds 1000.
    code.Self(var::regen) = 0;
    code.Self(var::regen_speed) = kRegenSpeed;
}

void CreateDialogues(GameCode& code) {
    code.Line(6);
    code.Self(var::dialog_delay) = kDialogDelay;
    // Each tree is looked up once and kept on the instance. One that is undefined opens no box,
    // and DialogueOver, finding none to wait for, ends the scene.
    code.Self(var::intro_dialog) = DialogTrees_Find(code, kIntroTree);
    code.Self(var::heal_dialog) = DialogTrees_Find(code, kHealTree);
    code.Self(var::fake_death_rise_dialog) = DialogTrees_Find(code, kRiseTree);
    code.Self(var::fake_death_dialog) = DialogTrees_Find(code, kFakeDeathTree);
    Boss_CreateDeathDialog(code, kDeathTree);
}

} // namespace

bool Odius_Plays(const GameCode& code, int32_t entry) {
    const Value animation = Boss_Animation(code, entry);
    // An entry that resolves to -1 never counts as playing; without the first test it would match
    // a current_animation of -1.
    return animation != -1 && code.Self(var::current_animation) == animation;
}

Value Odius_OpenDialog(GameCode& code, const Value& tree) {
    // The noone returned here fails instance_exists, which is what lets Odius_SetOnBox and
    // DialogueOver treat it as a box already gone.
    if (tree.kind() == KIND_UNDEFINED) return Value(kNoone);
    return code.Script(scr_dialog_active_initiate, tree);
}

void Odius_ShowQuestText(GameCode& code, const char* section, const char* key) {
    // Without the display the text is dropped, not kept for later.
    if (!code.Call(builtin::instance_exists, obj::obj_UI)) return;
    code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts),
              code.Script(scr_localization_get_text, section, key));
}

void Odius_SetOnBox(GameCode& code, const Value& box, int32_t slot, double value) {
    // The test must come first, since Rise and HoldTheScene pass on the result of Odius_OpenDialog
    // unchecked and it may be noone.
    if (code.Call(builtin::instance_exists, box)) code.On(box.int32(), slot) = value;
}

void obj_boss_odius_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_odius_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_odius_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_odius_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    // Comes before the helpers, so their values win wherever both write the same field.
    code.Script(scr_enemy_init, kOdiusHp, kOdiusUpdateDistance, 0, 0, 0);
    CreateEncounter(code);
    code.Line(4);
    Boss_Animate(code, kOdiusAnimWaiting);
    CreateAttacks(code);
    CreateDialogues(code);
    code.Line(7);
    // Has to stay last, or the defaults above would overwrite what it restores. RealDeath saves
    // that state before the final blow is struck.
    code.Script(scr_enemy_load_state);
}

void obj_boss_odius_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_odius_Step_0", self, other);
    // Built anew each step, so anything that must outlast the step belongs in self's variables.
    OdiusStep step(code);
    step.Run();
}

} // namespace vornak::game
