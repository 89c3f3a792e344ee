#include <cmath>

#include "game/enemies/spikes/spike_steps.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Tristana's ground spikes and Putrus's poison splashes, raised by the ring spawner: each plays
// its sprite once, rising harmlessly, hurting the player once on contact once up, standing on its
// raised frame for its duration and sinking away. The two differ only in their speed.
namespace vornak::game {
namespace {

constexpr double kArmedAbove = 3;
constexpr double kRaisedFrame = 7;
constexpr double kSpikeDamage = 10;
constexpr double kSpikeSpeed = 0.55;

void SetUpGroundSpike(GameCode& code, const Value& animationSpeed) {
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::hp) = 1;
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::can_hurt) = 1;
    code.Self(var::animation_speed) = animationSpeed;
    code.Self(var::duration) = 0;
}

void Disarm(const GameCode& code) {
    code.Self(var::duration) = 0;
    code.Self(var::can_hurt) = 0;
}

void StepGroundSpike(const char* name, CInstance* self, CInstance* other) {
    GameCode code(name, self, other);
    const Value delta = code.Global(var::delta);
    Spike_ShadowDrawAndHurt(code);
    code.Line(4);
    // The frame stays as it is until the advance of step 5.
    const Value frame = code.Self(var::image_index);
    if (Spike_HurtsOnContact(code, frame > kArmedAbove, kSpikeDamage) || code.Self(var::hp) <= 0)
        Disarm(code);
    code.Line(5);
    if (std::floor(frame.real()) == kRaisedFrame && code.Self(var::duration) > 0 && code.Self(var::hp) > 0)
        code.Self(var::duration) -= delta;
    else
        code.Self(var::image_index) = frame + code.Self(var::animation_speed) * delta;
    code.Line(6);
    if (std::floor(code.Self(var::image_index).Get().real()) >= code.Self(var::image_number))
        code.Call(builtin::instance_destroy);
}

/// Drawn by the draw queue onto the camera-aligned surfaces, with the depth-encoding alpha.
void DrawAtCamera(const char* frame, CInstance* self, CInstance* other) {
    GameCode code(frame, self, other);
    code.Line(1);
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
              code.Self(var::x) - code.Global(var::camera_draw_x),
              code.Self(var::y) - code.Global(var::camera_draw_y), 1, 1, 0, kWhite,
              code.Global(var::alpha_depth_value));
}

} // namespace

void obj_boss_tristana_spikes_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_tristana_spikes_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_tristana_spikes_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_tristana_spikes_Create_0", self, other);
    SetUpGroundSpike(code, kSpikeSpeed);
}

void obj_boss_tristana_spikes_Step_0(CInstance* self, CInstance* other) {
    StepGroundSpike("wzl_Object_obj_boss_tristana_spikes_Step_0", self, other);
}

void obj_boss_tristana_spikes_Draw_0(CInstance* self, CInstance* other) {
    DrawAtCamera("wzl_Object_obj_boss_tristana_spikes_Draw_0", self, other);
}

void obj_boss_putrus_splash_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_splash_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Each splash draws its own speed, so the splashes of one ring rise and sink out of step.
void obj_boss_putrus_splash_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_splash_Create_0", self, other);
    SetUpGroundSpike(code, code.Call(builtin::random_range, 0.4, 0.6));
}

void obj_boss_putrus_splash_Step_0(CInstance* self, CInstance* other) {
    StepGroundSpike("wzl_Object_obj_boss_putrus_splash_Step_0", self, other);
}

void obj_boss_putrus_splash_Draw_0(CInstance* self, CInstance* other) {
    DrawAtCamera("wzl_Object_obj_boss_putrus_splash_Draw_0", self, other);
}

} // namespace vornak::game
