/*
 * Sets up Vulgus Calia's instance and forwards its events. Creation runs the inherited event and
 * the enemy initialisation, then fills in the encounter variables and the waves, and loads saved
 * state last. From then on the step event drives her through a temporary step object, while her
 * state machine, camera and waves share the variables set here on the instance.
 */
#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/bosses/vulgus/vulgus_calia_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Vulgus Calia, who never moves: open and vulnerable, or closed and immune while her minions
// live. The object holds her variables and her wave table.
namespace vornak::game {
namespace {

constexpr double kCaliaHp = 2500;
constexpr double kCaliaXp = 6000;
constexpr double kDamageLimit = 300;
constexpr double kIntroCycles = 10;
constexpr double kStartDirection = 180;
constexpr double kShadowOffsetX = -11, kShadowOffsetY = -4;
constexpr int32_t kShadowOffsetSlot = 10;
/// Her resistances: she shrugs off the sixth damage kind and halves the first.
constexpr int32_t kResistFirst = 0, kResistSixth = 5;

void CreateEncounter(GameCode& code) {
    code.Line(4);
    code.Self(var::give_xp) = kCaliaXp;
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Bosses", "calia_name");
    code.Line(5);
    code.Self(var::damage_limit) = kDamageLimit;
    // The health at which an open phase is cut short: from 2500 health and a limit of 300 this is
    // 2200. Reaching it zeroes open_timer, and each later opening works it out again from the
    // health she has then.
    code.Self(var::closing_hp) = code.Self(var::hp) - code.Self(var::damage_limit);
    code.Line(6);
    code.Self(var::direction) = kStartDirection;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::shadow_array, kShadowOffsetSlot) = kShadowOffsetX;
    code.Self(var::shadow_array, kShadowOffsetSlot + 1) = kShadowOffsetY;
    code.Self(var::active) = 0;
    code.Self(var::current_act) = Value::Int64(kCaliaIntro);
    code.Self(var::stagger) = 0;
    code.Self(var::can_be_damaged) = 0;
    Boss_CameraCreate(code, code.Self(var::x), code.Self(var::y));
    // Full shares keep the camera's wanted point on her during the intro, whose end lowers them to
    // 0.25 and 0.4.
    code.Self(var::camera_lerp_x) = 1;
    code.Self(var::camera_lerp_y) = 1;
    // The intro counts down before it tests, so she closes on the tenth completed animation cycle.
    code.Self(var::open_timer) = kIntroCycles;
    code.Self(var::animation_speed) = 1;
    code.Self(var::current_animation) = 0;
    code.Self(var::animation_progress) = 0;
    code.Line(7);
    Boss_Animate(code, kCaliaAnimOpenIdle);
    code.Self(var::weapon_animation, 0) = 0;
    code.Self(var::weapon_animation, 1) = code.Self(var::x);
    code.Self(var::weapon_animation, 2) = code.Self(var::y);
}

} // namespace

void obj_boss_vulgus_calia_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_vulgus_calia_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_vulgus_calia_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_vulgus_calia_Create_0", self, other);
    code.Line(1);
    code.Script(scr_add_to_grid, code.Self(var::id), 0, 1, 1, 0, 0);
    code.Line(2);
    code.Call(builtin::event_inherited);
    code.Line(3);
    // Must come before CreateEncounter, which reads hp to derive closing_hp.
    code.Script(scr_enemy_init, kCaliaHp, 0, 0, 0, 0);
    CreateEncounter(code);
    VulgusCalia_CreateWaves(code);
    code.Line(10);
    code.Self(var::resistance, kResistSixth) = 1;
    code.Self(var::resistance, kResistFirst) = 0.5;
    code.Self(var::spd) = 0;
    code.Line(11);
    // Kept last so that the defaults above cannot overwrite what it loads.
    code.Script(scr_enemy_load_state);
}

void obj_boss_vulgus_calia_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_vulgus_calia_Step_0", self, other);
    // Built anew each step, so whatever must last between steps belongs on the instance.
    VulgusCaliaStep step(code);
    step.Run();
}

// Her own clean-up replaces the enemy parent's: it frees only her minion list.
void obj_boss_vulgus_calia_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_vulgus_calia_CleanUp_0", self, other);
    code.Line(1);
    // A ds_list is not garbage collected, so it would outlive her without this call.
    code.Call(builtin::ds_list_destroy, code.Self(var::minion_list));
}

} // namespace vornak::game
