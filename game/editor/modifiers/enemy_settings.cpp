#include "game/editor/modifiers/modifier_target.h"
#include "game/interactables/world_object.h"

// The setting modifiers: one step after the level is put into play each finds the instance it was
// placed on, changes one of its settings and is gone, before the enemy's own level tuning of the
// same step scales what it set.
namespace vornak::game {
namespace {

/// What a setting modifier does to the instance it found (never noone).
using Effect = void (*)(GameCode& code, const Value& target);

/// The common frame of every setting modifier's alarm 0.
void Apply(const char* name, CInstance* self, CInstance* other, Effect effect) {
    GameCode code(name, self, other);
    code.Line(1);
    if (code.Self(var::connected_child) != kNoone) {
        code.Line(2);
        const Value target = modifiers::AttachedInstance(code);
        if (target != kNoone) effect(code, target);
    }
    code.Line(3);
    code.Call(builtin::instance_destroy);
}

/// Elite and view angle act on enemies only; anything else is reported where it stands.
bool PassesEnemyCheck(GameCode& code, const Value& target, const char* message) {
    if (modifiers::IsDirectEnemy(code, target)) return true;
    code.With(target.int32(), [&] { code.Script(scr_editor_error, message); });
    return false;
}

void SetWandering(const GameCode& code, const Value& target, double allowed) {
    code.Self(var::connected_child) = target;
    code.On(target.int32(), var::wandering_allowed) = allowed;
}
void AllowWandering(GameCode& code, const Value& target) {
    SetWandering(code, target, 1);
}
void HoldStill(GameCode& code, const Value& target) {
    SetWandering(code, target, 0);
}

void MakeElite(GameCode& code, const Value& target) {
    if (!PassesEnemyCheck(code, target, "Elite modifier not connected to enemy")) return;
    const int32_t t = target.int32();
    code.On(t, var::elite) = 1;
    code.On(t, var::damage_boost) = 1.5;
    code.On(t, var::hp) = code.On(t, var::hp) * 1.5;
    code.On(t, var::full_hp) = code.On(t, var::hp);
    code.On(t, var::update_distance) = code.On(t, var::update_distance) * 0.85;
    code.On(t, var::attack_distance) = code.On(t, var::attack_distance) * 1.1;
    code.On(t, var::view_size) = code.On(t, var::view_size) * 1.1;
    code.On(t, var::health_width) =
        code.Call(builtin::min, code.Call(builtin::lerp, 24, 128, code.On(t, var::full_hp) / 500), 128);
    code.On(t, var::give_xp) = code.On(t, var::give_xp) * 1.4;
}

void FaceTheModifier(GameCode& code, const Value& target) {
    const Value mx = code.Self(var::x);
    const Value my = code.Self(var::y);
    if (!PassesEnemyCheck(code, target, "View-angle modifier not connected to enemy")) return;
    const int32_t t = target.int32();
    code.On(t, var::direction) =
        code.Call(builtin::point_direction, code.On(t, var::x), code.On(t, var::y), mx, my);
}

void GivePresetId(GameCode& code, const Value& target) {
    code.On(target.int32(), var::mod_preset_id) = code.Self(var::text_msg);
}

/// Only the preset-id modifier carries a text.
void Prepare(const char* name, CInstance* self, CInstance* other, bool carriesText) {
    GameCode code(name, self, other);
    if (carriesText) code.Self(var::text_msg) = "";
    code.Line(1);
    code.Self(var::connected_child) = kNoone;
    code.Line(2);
    code.Self(var::alarm, 0) = 1;
}

} // namespace

#define VORNAK_SETTING_MODIFIER(object, effect, carriesText)                                                 \
    void object##_PreCreate_0(CInstance* self, CInstance* other) {                                           \
        WorldObject_InheritPreCreate("wzl_Object_" #object "_PreCreate_0", self, other);                     \
    }                                                                                                        \
    void object##_Create_0(CInstance* self, CInstance* other) {                                              \
        Prepare("wzl_Object_" #object "_Create_0", self, other, carriesText);                                \
    }                                                                                                        \
    void object##_Alarm_0(CInstance* self, CInstance* other) {                                               \
        Apply("wzl_Object_" #object "_Alarm_0", self, other, effect);                                        \
    }
VORNAK_SETTING_MODIFIER(obj_mod_wander_enabled, AllowWandering, false)
VORNAK_SETTING_MODIFIER(obj_mod_wander_disabled, HoldStill, false)
VORNAK_SETTING_MODIFIER(obj_mod_elite, MakeElite, false)
VORNAK_SETTING_MODIFIER(obj_mod_view_angle, FaceTheModifier, false)
VORNAK_SETTING_MODIFIER(obj_mod_preset_id, GivePresetId, true)
#undef VORNAK_SETTING_MODIFIER

} // namespace vornak::game
