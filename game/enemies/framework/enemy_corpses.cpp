#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// Corpses: the still last frame of a dead enemy where it fell, casting a shadow and drawn in the
// draw queue's order while in view. obj_enemy_body is what dying enemies leave; obj_dead_body is
// the same corpse for placing by hand.
namespace vornak::game {
namespace {

void StillFrame(GameCode& code) {
    code.Line(1);
    code.Script(scr_shadow_create);
    code.Self(var::image_speed) = 0;
}

/// The shadow's view test, then the corpse's frame queued while in view: on its row, ordered by x.
void ShowCorpse(GameCode& code) {
    code.Line(1);
    code.Script(scr_shadow_step);
    code.Line(2);
    if (!code.Self(var::shadow_inview)) return;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_draw, DrawQueue_Key(y, x), 0, code.Self(var::sprite_index), code.Self(var::image_index),
                x, y, code.Self(var::image_xscale), code.Self(var::image_yscale), 0, kWhite, 1);
}

} // namespace

// event_inherited()
void obj_enemy_body_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_body_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_body_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_body_Create_0", self, other);
    StillFrame(code);
}

void obj_enemy_body_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_body_Step_0", self, other);
}

void obj_enemy_body_Step_2(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_body_Step_2", self, other);
    ShowCorpse(code);
}

// event_inherited()
void obj_dead_body_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dead_body_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_dead_body_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dead_body_Create_0", self, other);
    StillFrame(code);
}

void obj_dead_body_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_dead_body_Step_0", self, other);
    ShowCorpse(code);
}

// A plain object that no code refers to.
void obj_enemy_base_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_base_Create_0", self, other);
}

void obj_enemy_base_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_base_Step_0", self, other);
}

} // namespace vornak::game
