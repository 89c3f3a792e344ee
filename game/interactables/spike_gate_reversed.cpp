#include "game/facade/game_code.h"
#include "game/interactables/spikes.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The reversed spike gate: an open passage that an arena's fighter closes when its fight begins
// (user event 11) by raising a spike gate, its tentacle, and opens again when the fighter's link
// fires on its death (user event 10). Nothing of it is saved: every load finds it open.
namespace vornak::game {
namespace {

constexpr double kReversedNoGate = -1;
constexpr int32_t kReversedRisingSprite = spr::spr_1742;

bool ReversedGateRaised(const GameCode& code) {
    const Value gate = code.Self(var::my_tentacle);
    return gate != kReversedNoGate && code.Call(builtin::instance_exists, gate);
}

} // namespace

void obj_shortcut_spikes_reversed_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_shortcut_spikes_reversed_PreCreate_0", self, other);
}

void obj_shortcut_spikes_reversed_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_reversed_Create_0", self, other);
    code.Line(1);
    code.Self(var::linked_with) = -1;
    code.Self(var::my_tentacle) = kReversedNoGate;
    code.Self(var::killme) = 0;
    code.Line(2);
    Spikes_KeepActive(code);
}

// Closes the passage. A fighter that sends this twice gets one gate, so that the release opens
// the one that stands; the gate rises out of the ground before it idles.
void obj_shortcut_spikes_reversed_Other_21(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_reversed_Other_21", self, other);
    code.Line(1);
    if (ReversedGateRaised(code)) return;
    const Value gate = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                 "instances", obj::obj_shortcut_spikes);
    code.Self(var::my_tentacle) = gate;
    code.On(gate.int32(), var::sprite_index) = kReversedRisingSprite;
}

void obj_shortcut_spikes_reversed_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_reversed_Other_20", self, other);
    code.Line(1);
    code.Self(var::killme) = 1;
}

// The release: the gate is told to open and the reversed gate leaves; a gate put to sleep is
// woken first and the release waits a step for it.
void obj_shortcut_spikes_reversed_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_reversed_Step_0", self, other);
    code.Line(1);
    if (!code.Self(var::killme)) return;
    const Value gate = code.Self(var::my_tentacle);
    if (gate == kReversedNoGate) {
        code.Call(builtin::instance_destroy);
        return;
    }
    if (code.Call(builtin::instance_exists, gate)) {
        code.On(gate.int32(), var::die) = 1;
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(2);
    code.Call(builtin::show_debug_message, "Activating the lonkero");
    code.Call(builtin::instance_activate_object, gate);
}

// A gate still closed goes with the reversed gate, at once and without its opening.
void obj_shortcut_spikes_reversed_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_reversed_Destroy_0", self, other);
    code.Line(1);
    if (ReversedGateRaised(code)) {
        const int32_t gate = code.Self(var::my_tentacle).Get().int32();
        if (code.On(gate, var::die) == 0) code.Call(builtin::instance_destroy, gate);
    }
    code.Line(2);
    Spikes_LetGo(code);
}

} // namespace vornak::game
