#include "game/facade/game_code.h"
#include "game/interactables/spikes.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The shortcut spike gate: a solid wall of spikes that a link opens. It finishes its current
// animation, retracts its spikes with a sound and one spill of blood, and is gone. It keeps
// nothing: its heart, removed at every later load, opens it again.
namespace vornak::game {
namespace {

constexpr int32_t kGateIdleSprite = spr::spr_1733;
constexpr int32_t kGateRisingSprite = spr::spr_1742;
constexpr int32_t kGateOpeningSprite = spr::spr_1738;
constexpr int32_t kGateOpenSound = snd::snd_294;
constexpr double kGateIdleSpeed = 0.25;
constexpr double kGateRisingExtraSpeed = 0.2;
constexpr double kGateOpeningExtraSpeed = 0.1;
constexpr double kGateBloodFrame = 3;
constexpr int kGateBloodCalls = 8;

bool GateAtLastFrame(const GameCode& code) {
    return code.Self(var::image_index) >= code.Self(var::image_number) - 1;
}

/// In view only: the frame advances and is drawn; a rising gate settles on a whole idle frame.
void AnimateGate(const GameCode& code) {
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += kGateIdleSpeed * delta;
    WorldObject_QueueSprite(code);
    if (code.Self(var::sprite_index) != kGateRisingSprite) return;
    if (GateAtLastFrame(code)) {
        code.Self(var::sprite_index) = kGateIdleSprite;
        code.Self(var::image_index) = code.Call(builtin::irandom, code.Self(var::image_number));
    }
    code.Self(var::image_index) += kGateRisingExtraSpeed * delta;
}

void StartOpeningGate(const GameCode& code) {
    code.Self(var::image_index) = 0;
    code.Self(var::sprite_index) = kGateOpeningSprite;
    code.Self(var::die) = 0;
    code.Script(scr_audio_sfx_play, kGateOpenSound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.9, 1.1), 1);
}

void OpenGate(const GameCode& code) {
    code.Self(var::image_index) += kGateOpeningExtraSpeed * code.Global(var::delta);
    code.Self(var::solid) = Value::Bool(false);
    if (code.Call(builtin::floor, code.Self(var::image_index)) == kGateBloodFrame &&
        !code.Self(var::created_blood)) {
        code.Self(var::created_blood) = 1;
        Spikes_Bleed(code, kGateBloodCalls);
    }
    if (GateAtLastFrame(code)) {
        code.Call(builtin::instance_destroy);
        code.Script(scr_shadow_destroy);
    }
}

} // namespace

void obj_shortcut_spikes_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_shortcut_spikes_PreCreate_0", self, other);
}

void obj_shortcut_spikes_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_Create_0", self, other);
    WorldObject_StandStill(code);
    code.Line(3);
    code.Self(var::created_blood) = 0;
    code.Self(var::die) = 0;
    code.Self(var::linked_with) = -1;
    code.Line(4);
    Spikes_KeepActive(code);
}

void obj_shortcut_spikes_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_Step_0", self, other);
    code.Line(1);
    if (code.Script(scr_shadow_step)) AnimateGate(code);
    code.Line(2);
    if (code.Self(var::die) && GateAtLastFrame(code)) StartOpeningGate(code);
    code.Line(3);
    if (code.Self(var::sprite_index) == kGateOpeningSprite) OpenGate(code);
}

// A request to open, taken up once the current animation has ended.
void obj_shortcut_spikes_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_Other_20", self, other);
    code.Line(1);
    code.Self(var::die) = 1;
}

void obj_shortcut_spikes_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_Destroy_0", self, other);
    code.Line(1);
    Spikes_LetGo(code);
}

} // namespace vornak::game
