#include "game/enemies/framework/spike_steps.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Tristana's ground spikes and Putrus's poison splashes, raised by the ring spawner: each plays
// its sprite once, rising harmlessly, hurting the player once on contact once up, standing on its
// raised frame for its duration and sinking away. The two differ only in their speed.
namespace vornak::game {
namespace {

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

void StepGroundSpike(const char* name, CInstance* self, CInstance* other) {
    GameCode code(name, self, other);
    Spike_ShadowDrawAndHurt(code);
    Spike_RiseHoldAndSink(code, kSpikeDamage);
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
    Spike_DrawAtCamera("wzl_Object_obj_boss_tristana_spikes_Draw_0", self, other);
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
    Spike_DrawAtCamera("wzl_Object_obj_boss_putrus_splash_Draw_0", self, other);
}

} // namespace vornak::game
