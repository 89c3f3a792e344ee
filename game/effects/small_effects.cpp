#include "game/effects/hand_animation.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// Three small effects: the dust puff at the player's feet and the bubble on a puddle, each played
// once through the draw queue, and the smoker, which sends a smoke puff into the effect pool at
// a steady beat and draws nothing itself.
namespace vornak::game {
namespace {

constexpr int32_t kSmokerPuffSprite = spr::spr_1649;
constexpr double kSmokeEvery = 6;
constexpr double kFirstSmoke = 2;

} // namespace

void obj_running_poof_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_running_poof_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The puff sorts with the player by the feet it was left at.
void obj_running_poof_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_running_poof_Create_0", self, other);
    code.Line(1);
    code.Self(var::my_depth) = DrawQueue_Key(code.Self(var::y), code.Self(var::x));
    code.Line(2);
    code.Self(var::image_speed) = 0;
    code.Self(var::image_index) = 0;
}

// Drawn in every step of its life, the last one too.
void obj_running_poof_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_running_poof_Step_0", self, other);
    code.Line(1);
    DrawQueue_AddSprite(code, code.Self(var::my_depth), code.Self(var::sprite_index),
                        code.Self(var::image_index), code.Self(var::x), code.Self(var::y),
                        code.Self(var::image_xscale), 1, 0, kWhite, 1);
    code.Line(2);
    if (!HandAnimation_BeforeLastFrame(code)) code.Call(builtin::instance_destroy);
    code.Line(3);
    HandAnimation_Advance(code, 0.35);
}

void obj_fx_acid_blood_bubble_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fx_acid_blood_bubble_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The bubble plays by hand: the engine's own frame advance would run it several times faster.
void obj_fx_acid_blood_bubble_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fx_acid_blood_bubble_Create_0", self, other);
    code.Line(1);
    code.Self(var::scale) = 1;
    code.Self(var::image_speed) = 0;
}

// It ends on its last frame without showing it.
void obj_fx_acid_blood_bubble_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fx_acid_blood_bubble_Step_0", self, other);
    code.Line(1);
    if (HandAnimation_BeforeLastFrame(code)) {
        const Value scale = code.Self(var::scale);
        DrawQueue_AddSprite(code, code.Self(var::y), code.Self(var::sprite_index),
                            code.Self(var::image_index), code.Self(var::x), code.Self(var::y), scale, scale,
                            0, kWhite, 1);
        HandAnimation_Advance(code, 0.25);
    } else {
        code.Line(2);
        code.Call(builtin::instance_destroy);
    }
}

void obj_smoker_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_smoker_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_smoker_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_smoker_Create_0", self, other);
    code.Line(1);
    code.Self(var::smoke_timer) = kFirstSmoke;
}

// A puff drifts up and to the right, turning, growing and fading until its alpha runs out. The
// timer is set again, not added to, so an overshoot below 0 is dropped.
void obj_smoker_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_smoker_Step_0", self, other);
    code.Line(1);
    code.Self(var::smoke_timer) -= code.Global(var::delta);
    code.Line(2);
    if (code.Self(var::smoke_timer) > 0) return;
    const Value frame =
        code.Call(builtin::irandom, code.Call(builtin::sprite_get_number, kSmokerPuffSprite) - 1);
    const Value angle = code.Call(builtin::random, 360);
    const Value direction = code.Call(builtin::random_range, 35, 55);
    const Value alpha = code.Call(builtin::random_range, 0.7, 1.2);
    const Value spin = code.Call(builtin::random_range, -0.5, 0.5);
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), kSmokerPuffSprite, frame, 100, 0, 0,
                0.15, 0.15, angle, direction, 1, -1, 0, 0, alpha, kWhite, 0.015, 0.01, spin);
    code.Self(var::smoke_timer) = kSmokeEvery;
}

} // namespace vornak::game
