#include "game/dialogue/npcs/npc_walk.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The Cornelius dummy: a figure on the enemy framework that the player can strike. It bleeds and
// cries out at each hit and walks at the player, but it never fights and never falls: nothing
// tests its hit points, which may sink below 0.
namespace vornak::game {
namespace {

constexpr double kHitPoints = 9999;
constexpr double kUpdateDistance = 100;
constexpr double kBloodBursts = 6;
constexpr double kWalkStep = 1.5;
constexpr double kDummyAnimationSpeed = 0.25;

/// One hit sound and six bursts of blood along the hit, each from its own height on the body.
void Bleed(GameCode& code) {
    code.Line(32);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), code.Self(var::x),
                code.Self(var::y), code.Call(builtin::random_range, 0.9, 1.1), 0.9);
    code.Line(33);
    const Value height = code.Call(
        builtin::floor, code.Call(builtin::sprite_get_yoffset, code.Self(var::sprite_index)) * 0.75);
    for (int i = 0; i < kBloodBursts; ++i)
        code.Script(scr_blood_create, code.Self(var::x),
                    code.Self(var::y) - code.Call(builtin::irandom, height), 2, code.Self(var::damage_dir),
                    code.Call(builtin::random_range, 6, 8), 30, 2);
}

/// Walks at the player while both glide tests allow it.
void Walk(GameCode& code) {
    code.Line(5);
    if (!(code.Script(scr_enemy_glide_enemy) > 0.5) || !(code.Script(scr_enemy_glide_wall) > 0.5)) return;
    Npc_WalkAtPlayer(code, kWalkStep);
}

} // namespace

void obj_dummy_cornelius_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_dummy_cornelius_PreCreate_0", self, other);
}

void obj_dummy_cornelius_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dummy_cornelius_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, kHitPoints, kUpdateDistance, 100, 100, 180);
    code.Line(3);
    code.Script(scr_path_init, 0, 0, 0);
    code.Line(4);
    code.Self(var::uses_deactivation) = 1;
    code.Line(5);
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    code.Self(var::idle_timer) = code.Self(var::update_distance);
}

void obj_dummy_cornelius_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dummy_cornelius_Step_0", self, other);
    code.Line(1);
    if (!code.Self(var::shadow_enemy)) code.Script(scr_shadow_step);
    code.Line(2);
    if (code.Self(var::shadow_inview))
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    code.Line(3);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Line(31);
        code.Script(scr_enemy_hurt);
        Bleed(code);
        code.Line(34);
        if (!code.Self(var::seen_player)) {
            code.Self(var::seen_player) = 1;
            code.Self(var::idle_timer) = 0;
        }
    }
    code.Line(4);
    code.Self(var::shadow_use_ram) = 0;
    Walk(code);
    code.Line(6);
    code.Self(var::image_index) += kDummyAnimationSpeed * code.Global(var::delta);
}

} // namespace vornak::game
