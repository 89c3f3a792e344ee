#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The acid and the poison puddle: a blot that grows to its full size, bubbles, smokes, hurts the
// player standing in it while more than half grown and, once its duration has run out, shrinks
// away. The two differ only in their bubbles and the colour of their smoke.
namespace vornak::game {
namespace {

/// A bubble sprite that leaves the bubble object's own.
constexpr double kOwnBubbleSprite = -1;

/// What sets one kind of puddle apart. Bubbles that keep their own sprite grow with the puddle;
/// those given a sprite get a size of their own.
struct PuddleKind {
    double bubbleSprite;
    double smokeColour;
};

constexpr PuddleKind kAcid{kOwnBubbleSprite, 255};
constexpr PuddleKind kPoison{spr::spr_1579, 32768};

/// Below this a fading puddle is gone.
constexpr double kGoneScale = 0.05;
/// Steps between two hurts, and between two smoke puffs.
constexpr double kHurtPause = 10;
constexpr double kSmokePause = 15;
/// The smoke sprite, and the ghost puff whose frames its frame is drawn from.
constexpr double kPuddleSmokeSprite = spr::spr_1650, kSmokeFramesSprite = spr::spr_1649;

void CreatePuddle(const char* frame, CInstance* self, CInstance* other) {
    GameCode code(frame, self, other);
    code.Line(1);
    code.Self(var::image_index) = code.Call(builtin::irandom, code.Self(var::image_number) - 1);
    code.Self(var::image_speed) = 0;
    code.Line(2);
    code.Self(var::scale) = code.Call(builtin::random_range, 0.1, 0.2);
    code.Self(var::full_scale) = code.Call(builtin::random_range, 0.75, 1);
    code.Self(var::grow_speed) = 0.5;
    code.Line(3);
    code.Self(var::xscale) = code.Call(builtin::choose, -1, 1);
    code.Self(var::yscale) = code.Call(builtin::choose, -1, 1);
    code.Line(4);
    code.On(obj::obj_blood_handler, var::update_drawables) = Value::Bool(true);
    code.Line(5);
    code.Self(var::bubble_delay_min) = 10;
    code.Self(var::bubble_delay_max) = 60;
    code.Self(var::bubble_timer) =
        code.Call(builtin::irandom_range, code.Self(var::bubble_delay_min), code.Self(var::bubble_delay_max));
    code.Line(6);
    code.Self(var::damage) = 5;
    code.Self(var::damage_boost) = 1;
    code.Self(var::hurt_timer) = 0;
    code.Self(var::duration) = 600;
    code.Self(var::smoke_timer) = code.Call(builtin::random, kSmokePause);
}

// The step's sections below are inline in it: as calls, each one set up a frame of its own and
// reloaded what the step had already loaded, about 120 instructions a step.

/// Grows by half the gap per step while its duration lasts, then fades by 5 % per step.
[[gnu::always_inline]] inline void Size(const GameCode& code, const Value& delta) {
    if (code.Self(var::duration) > 0) {
        const Value fullScale = code.Self(var::full_scale);
        if (code.Self(var::scale) < fullScale) {
            code.Self(var::scale) = code.Call(builtin::lerp, code.Self(var::scale), fullScale,
                                              code.Self(var::grow_speed) * delta);
        }
        return;
    }
    code.Self(var::scale) -= code.Self(var::scale) * 0.05 * delta;
    // The rest of the step still runs.
    if (code.Self(var::scale) < kGoneScale) code.Call(builtin::instance_destroy);
}

/// A bubble somewhere within 0.3 of the puddle's drawn size around its centre, the sooner the
/// bigger the puddle.
[[gnu::always_inline]] inline void Bubble(const GameCode& code, const PuddleKind& kind, const Value& delta) {
    const Value scale = code.Self(var::scale);
    code.Self(var::bubble_timer) -= delta * scale;
    if (code.Self(var::bubble_timer) > 0) return;
    code.Self(var::bubble_timer) =
        code.Call(builtin::irandom_range, code.Self(var::bubble_delay_min), code.Self(var::bubble_delay_max));
    const Value w = code.Self(var::sprite_width) * 0.3, h = code.Self(var::sprite_height) * 0.3;
    const Value x = code.Self(var::x) + code.Call(builtin::random_range, -w, w);
    const Value y = code.Self(var::y) + code.Call(builtin::random_range, -h, h);
    const bool own = kind.bubbleSprite == kOwnBubbleSprite;
    const Value size = own ? code.Call(builtin::random_range, 0.5, 1) * scale : Value();
    const int32_t bubble =
        code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_fx_acid_blood_bubble).int32();
    if (own) {
        code.On(bubble, var::scale) = size;
        return;
    }
    code.On(bubble, var::sprite_index) = kind.bubbleSprite;
    code.On(bubble, var::scale) = code.Call(builtin::random_range, 0.5, 1);
}

/// Hurts the player it touches while more than half grown, then waits 10 steps whatever came of
/// the hurt.
[[gnu::always_inline]] inline void Contact(const GameCode& code) {
    if (code.Self(var::scale) > code.Self(var::full_scale) * 0.5 && code.Self(var::hurt_timer) <= 0 &&
        code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player) &&
        code.Self(var::damage) > 0) {
        code.Script(scr_player_hurt, code.Self(var::damage), 1);
        code.Self(var::hurt_timer) = kHurtPause;
    }
}

/// A coordinate within the sprite's origin offset, drawn to the scale `scale`, either side of
/// `centre`.
Value NearCentre(const GameCode& code, const Value& centre, const Value& offset, const Value& scale) {
    return centre + code.Call(builtin::random, offset * scale * code.Call(builtin::choose, 1, -1));
}

/// A puff of smoke rising up and to the right every 15 steps.
[[gnu::always_inline]] inline void Smoke(const GameCode& code, const PuddleKind& kind, const Value& delta) {
    code.Self(var::smoke_timer) -= delta;
    if (code.Self(var::smoke_timer) > 0) return;
    const Value sprite = code.Self(var::sprite_index);
    const Value x = NearCentre(code, code.Self(var::x), code.Call(builtin::sprite_get_xoffset, sprite),
                               code.Self(var::image_xscale));
    const Value y = NearCentre(code, code.Self(var::y), code.Call(builtin::sprite_get_yoffset, sprite),
                               code.Self(var::image_yscale));
    const Value frame =
        code.Call(builtin::irandom, code.Call(builtin::sprite_get_number, kSmokeFramesSprite) - 1);
    const Value angle = code.Call(builtin::random, 360);
    const Value direction = code.Call(builtin::random_range, 35, 55);
    const Value alpha = code.Call(builtin::random_range, 0.75, 1.5);
    const Value spin = code.Call(builtin::random_range, -0.5, 0.5);
    code.Script(scr_effect_create, x, y, kPuddleSmokeSprite, frame, 60, 0, 0, 0.15, 0.15, angle, direction,
                1.1, -1, 0, 0, alpha, kind.smokeColour, 0.05, 0.035, spin);
    code.Self(var::smoke_timer) = kSmokePause;
}

void StepPuddle(const char* frame, const PuddleKind& kind, CInstance* self, CInstance* other) {
    GameCode code(frame, self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    code.Self(var::image_angle) = 0;
    code.Line(2);
    code.Self(var::duration) -= delta;
    code.Line(3);
    Size(code, delta);
    code.Line(4);
    const Value scale = code.Self(var::scale);
    code.Self(var::image_xscale) = scale * code.Self(var::xscale);
    code.Self(var::image_yscale) = scale * code.Self(var::yscale);
    code.Line(5);
    DrawQueue_AddSprite(code, 0, code.Self(var::sprite_index), code.Self(var::image_index), code.Self(var::x),
                        code.Self(var::y), code.Self(var::image_xscale), code.Self(var::image_yscale),
                        code.Self(var::image_angle), kWhite, 1);
    code.Line(6);
    Bubble(code, kind, delta);
    code.Line(7);
    Contact(code);
    code.Line(8);
    if (code.Self(var::hurt_timer) > 0) code.Self(var::hurt_timer) -= delta;
    code.Line(9);
    Smoke(code, kind, delta);
}

} // namespace

void obj_acid_blood_puddle_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_acid_blood_puddle_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_acid_blood_puddle_Create_0(CInstance* self, CInstance* other) {
    CreatePuddle("wzl_Object_obj_acid_blood_puddle_Create_0", self, other);
}

void obj_acid_blood_puddle_Step_0(CInstance* self, CInstance* other) {
    StepPuddle("wzl_Object_obj_acid_blood_puddle_Step_0", kAcid, self, other);
}

void obj_poison_puddle_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_poison_puddle_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_poison_puddle_Create_0(CInstance* self, CInstance* other) {
    CreatePuddle("wzl_Object_obj_poison_puddle_Create_0", self, other);
}

void obj_poison_puddle_Step_0(CInstance* self, CInstance* other) {
    StepPuddle("wzl_Object_obj_poison_puddle_Step_0", kPoison, self, other);
}

} // namespace vornak::game
