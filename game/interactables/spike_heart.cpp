#include <utility>

#include "game/facade/game_code.h"
#include "game/interactables/spikes.h"
#include "game/interactables/travel_register.h"
#include "game/interactables/world_object.h"
#include "game/player/player_damage_types.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The spike heart: the key of a shortcut, struck like an enemy. Its death is saved at once and
// its removal fires its links, which open its gates; a heart saved as destroyed removes itself
// as the level goes live, so its gates open again on every visit.
namespace vornak::game {
namespace {

constexpr int32_t kHeartDeathSprite = spr::spr_1739;
constexpr int32_t kHeartIconSprite = spr::spr_1662;
constexpr int32_t kHeartDeathSound = snd::snd_295;
constexpr double kHeartHitPoints = 25;
constexpr double kHeartAnimationSpeed = 0.2;
constexpr double kHeartDeathExtraSpeed = 0.1;
constexpr double kHeartBloodFrame = 5;
constexpr int kHeartBloodCalls = 4;
constexpr double kHeartNoPreset = -1;

/// Physical blows hurt the heart; every other kind of damage leaves it whole.
Value HeartResistance() {
    Value types;
    for (int32_t type = kDamageBleed; type >= kDamagePhysical; --type)
        types.set(type, type == kDamagePhysical ? 0 : 1);
    return types;
}

bool HeartHasPreset(const GameCode& code) {
    return code.Self(var::preset_id) != kHeartNoPreset;
}

Value HeartPresetKey(const GameCode& code) {
    return "SpikeHeart" + code.Call(builtin::string, code.Self(var::preset_id));
}

bool HeartStored(const GameCode& code, const Value& key) {
    return code.Script(scr_data_read, TravelRegister_CurrentLevel(code), key, 0, 2) > 0.5;
}

void RecordHeart(const GameCode& code, const Value& key) {
    code.Script(scr_data_write, TravelRegister_CurrentLevel(code), key, 1, 2);
}

/// What the player's blows and scr_enemy_hurt read and write on whatever they strike.
void SetHeartDamageInterface(const GameCode& code) {
    const std::pair<int32_t, Value> interface[] = {{var::own_mask, 0},
                                                   {var::hp, kHeartHitPoints},
                                                   {var::damaged, 0},
                                                   {var::damage_amount, 0},
                                                   {var::hit_timer, 0},
                                                   {var::can_be_damaged, 1},
                                                   {var::seen_player, 1},
                                                   {var::boss_name, Value("")},
                                                   {var::elite, 0},
                                                   {var::damage_received, 0},
                                                   {var::damage_direction_received, 0},
                                                   {var::damage_block, 0},
                                                   {var::damage_resistance, 0},
                                                   {var::resistance, HeartResistance()}};
    for (const auto& [variable, value] : interface)
        code.Self(variable) = value;
}

void RemoveHeart(const GameCode& code) {
    code.Call(builtin::instance_destroy);
    code.Script(scr_shadow_destroy);
}

/// Once the level is live: a heart saved as destroyed (by its place or by its preset) goes and
/// fires its links; a living one shows its icon.
void LoadHeartState(const GameCode& code) {
    Spikes_LetGo(code);
    code.Self(var::loaded) = 1;
    const bool destroyed = HeartStored(code, WorldObject_StateKey(code, "SpikeHeart")) ||
                           (HeartHasPreset(code) && HeartStored(code, HeartPresetKey(code)));
    if (destroyed) {
        if (HeartHasPreset(code)) RecordHeart(code, HeartPresetKey(code));
        RemoveHeart(code);
        return;
    }
    const int32_t icon = code.Script(scr_loot_glow_create).int32();
    code.On(icon, var::sprite_index) = kHeartIconSprite;
    code.On(icon, var::parent_width) = code.On(icon, var::parent_width) * 0.5;
}

/// The death's effects; the heart goes once the death animation has ended.
void HeartDying(const GameCode& code) {
    code.Self(var::image_index) += kHeartDeathExtraSpeed * code.Global(var::delta);
    if (code.Call(builtin::floor, code.Self(var::image_index)) == kHeartBloodFrame &&
        !code.Self(var::created_blood)) {
        code.Self(var::created_blood) = 1;
        Spikes_Bleed(code, kHeartBloodCalls);
    }
    if (code.Self(var::image_index) >= code.Self(var::image_number) - 1) RemoveHeart(code);
}

/// The death is saved to the profile file at once, by place and by preset.
void HeartDies(GameCode& code) {
    code.Line(51);
    RecordHeart(code, WorldObject_StateKey(code, "SpikeHeart"));
    code.Line(52);
    code.Self(var::sprite_index) = kHeartDeathSprite;
    code.Line(53);
    if (HeartHasPreset(code)) {
        code.Call(builtin::show_debug_message, "Heart with the ID of " +
                                                   code.Call(builtin::string, code.Self(var::preset_id)) +
                                                   " is destroyed!");
        RecordHeart(code, HeartPresetKey(code));
    }
    code.Line(54);
    code.Script(scr_audio_sfx_play, kHeartDeathSound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.9, 1.1), 1);
    code.Line(55);
    code.Script(scr_bestiary_unlock, "World_Feelergate");
    code.Line(56);
    code.Script(scr_game_save);
    code.Script(scr_game_save_file, code.Global(var::current_profile));
}

void HeartTakesHit(GameCode& code) {
    code.Self(var::damaged) = 0;
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2,
                code.Self(var::damage_direction_received), 4, 20, 1);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269, snd::snd_270),
                code.Self(var::x), code.Self(var::y), code.Call(builtin::random_range, 0.9, 1.1), 1);
    code.Script(scr_enemy_hurt);
    if (code.Self(var::hp) <= 0 && code.Self(var::sprite_index) != kHeartDeathSprite) HeartDies(code);
}

} // namespace

void obj_shortcut_spikes_heart_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_shortcut_spikes_heart_PreCreate_0", self, other);
}

void obj_shortcut_spikes_heart_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_heart_Create_0", self, other);
    code.Line(1);
    Spikes_KeepActive(code);
    code.Line(2);
    code.Self(var::loaded) = 0;
    code.Self(var::preset_id) = kHeartNoPreset;
    code.Line(3);
    code.Script(scr_shadow_create);
    code.Line(4);
    code.Self(var::my_depth) = DrawQueue_Key(code.Self(var::y), code.Self(var::x));
    code.Self(var::image_speed) = 0;
    code.Self(var::image_index) = code.Call(builtin::irandom, code.Self(var::image_number));
    code.Self(var::created_blood) = 0;
    code.Line(5);
    SetHeartDamageInterface(code);
}

// A heart removed in its step still runs the rest of it, as every event of a destroyed instance
// runs to its end.
void obj_shortcut_spikes_heart_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_heart_Step_0", self, other);
    code.Line(1);
    if (!WorldObject_InLoadingScreen(code) && !code.Self(var::loaded)) LoadHeartState(code);
    code.Line(2);
    code.Self(var::image_index) += kHeartAnimationSpeed * code.Global(var::delta);
    code.Line(3);
    if (code.Script(scr_shadow_step)) WorldObject_QueueSprite(code);
    code.Line(4);
    if (code.Self(var::sprite_index) == kHeartDeathSprite) HeartDying(code);
    code.Line(5);
    if (code.Self(var::damaged)) HeartTakesHit(code);
}

// A link's activation kills the heart in its next step, with everything its death does.
void obj_shortcut_spikes_heart_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_heart_Other_20", self, other);
    code.Line(1);
    code.Self(var::damaged) = 1;
    code.Self(var::hp) = 0;
    Spikes_KeepActive(code);
}

void obj_shortcut_spikes_heart_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shortcut_spikes_heart_Destroy_0", self, other);
    code.Line(1);
    if (code.Self(var::linked_with) != -1)
        code.Script(scr_link_activate, code.Self(var::linked_with), code.Self(var::x), code.Self(var::y));
    code.Line(2);
    Spikes_LetGo(code);
}

} // namespace vornak::game
