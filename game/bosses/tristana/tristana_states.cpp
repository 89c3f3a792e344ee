#include "game/boot/data_slots.h"
#include "game/bosses/tristana/tristana.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Tristana's state machine: run once per completed animation play, it starts her next
// animation; her counters therefore count plays, never steps.
namespace vornak::game {
namespace {

constexpr double kSpiralHealthShare = 0.5;
constexpr double kSpiralExhaustionLow = 3, kSpiralExhaustionHigh = 7;
constexpr double kSpiralRests = 2;
constexpr double kExhausted = 10;
constexpr double kQuickTiring = 0.5;
constexpr double kRestRecovery = 3;
/// What her dying run hands the music: two tracks back from the fight.
constexpr double kMusicOutRate = 1, kMusicInRate = 0.01, kMusicTracksBack = 2;
constexpr double kFadeKeep = 60;
/// The bosses whose recorded defeats together earn the Rite's title.
constexpr int32_t kRiteBosses[] = {obj::obj_boss_lorn, obj::obj_boss_tristana, obj::obj_boss_cornelius};

void Lull(GameCode& code) {
    if (code.Self(var::lull_counter) > 0) {
        code.Self(var::lull_counter) -= 1;
        Boss_Animate(code, kTristanaAnimLull);
        return;
    }
    Boss_Animate(code, kTristanaAnimWake);
    code.Self(var::current_act) = Value::Int64(kTristanaWoken);
}

void ChasePlayerWith(GameCode& code, int32_t entry) {
    Boss_Animate(code, entry);
    code.Self(var::target) = obj::obj_player;
    code.Self(var::current_act) = Value::Int64(kTristanaDecide);
}

void JumpAtPlayer(GameCode& code) {
    code.Script(scr_boss_tristana_start_jump, code.Self(var::target_x), code.Self(var::target_y));
    code.Self(var::current_act) = Value::Int64(kTristanaDecide);
}

bool Spirals(GameCode& code) {
    const Value whole = code.Call(builtin::floor, code.Self(var::exhaustion));
    return code.Self(var::hp) < code.Self(var::full_hp) * kSpiralHealthShare &&
           (whole == kSpiralExhaustionLow || whole == kSpiralExhaustionHigh);
}

// The camera goes back to the player first, then the first choice that applies: a spiral below
// half health, the jump home when exhausted, the quick blow up close, the placenta within her
// tiring reach, else a walk at the player.
void Decide(GameCode& code) {
    Boss_PlayersFollowCamera(code, true);
    code.Global(var::in_cutscene) = 0;
    code.Self(var::update_camera) = 0;
    code.Self(var::seen_player) = 1;
    const Value distance = code.Self(var::distance_to_target);
    if (Spirals(code)) {
        Boss_Animate(code, kTristanaAnimRest);
        code.Self(var::attack_spirals) = 1;
        code.Self(var::quick_rest) = kSpiralRests;
        code.Self(var::current_act) = Value::Int64(kTristanaRest);
        code.Self(var::exhaustion) += 1;
    } else if (code.Self(var::exhaustion) >= kExhausted) {
        code.Script(scr_boss_tristana_start_jump, code.Self(var::xstart), code.Self(var::ystart));
        code.Self(var::attack_spirals) = 0;
        code.Self(var::current_act) = Value::Int64(kTristanaRest);
    } else if (distance < code.Self(var::attack_max_range_quick)) {
        Boss_Animate(code, kTristanaAnimQuick);
        code.Self(var::exhaustion) += kQuickTiring;
        code.Self(var::direction) = code.Self(var::direction_to_target);
        code.Self(var::walk_speed) = 0;
    } else if (distance < code.Self(var::attack_max_range_placenta) -
                              code.Self(var::exhaustion) * code.Self(var::exhaustion_range_penalty)) {
        Boss_Animate(code, kTristanaAnimPlacenta);
        code.Script(scr_boss_tristana_aim);
        code.Self(var::walk_speed) = 0;
        code.Self(var::exhaustion) += 1;
    } else {
        Boss_Animate(code, kTristanaAnimWalk);
        code.Self(var::walk_speed) = code.Self(var::walk_speed_rage);
    }
}

void Rest(GameCode& code) {
    Boss_Animate(code, kTristanaAnimRest);
    if (code.Self(var::quick_rest) > 0) {
        code.Self(var::quick_rest) -= 1;
        if (code.Self(var::quick_rest) <= 0)
            code.Self(var::current_act) = Value::Int64(kTristanaJumpAtPlayer);
    } else if (code.Self(var::exhaustion) >= 0) {
        code.Self(var::exhaustion) -= kRestRecovery;
    } else {
        code.Self(var::current_act) = Value::Int64(kTristanaAfterRest);
        Boss_Animate(code, kTristanaAnimScream);
        code.Self(var::exhaustion) = 0;
    }
}

bool AllRiteBossesBeaten(GameCode& code) {
    for (const int32_t boss : kRiteBosses) {
        const Value key = code.Call(builtin::object_get_name, boss) + "x";
        if (code.Script(scr_data_read, "enemy", key, -1, kGameStateSlot) == -1) return false;
    }
    return true;
}

// Her last run: the music falls back, her corpse stays and she is gone; the rest still runs.
void Die(GameCode& code) {
    code.Script(scr_audio_playlist_track_previous, kMusicOutRate, kMusicInRate, kMusicTracksBack);
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
    if (AllRiteBossesBeaten(code) && code.Call(builtin::instance_exists, obj::obj_UI))
        code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts),
                  code.Script(scr_localization_get_text, "Rite_of_Dolgahar", "exaltation_achieved"));
    if (!code.Global(var::demo_mode)) return;
    const int32_t fade = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                   "important_instances", obj::obj_fadein_black)
                             .int32();
    code.On(fade, var::to_splash) = 1;
    code.On(fade, var::to_menu) = 1;
    code.On(fade, var::keep_timer) = kFadeKeep;
    code.Global(var::to_vornak_splash) = 1;
}

} // namespace

// scr_boss_tristana_update(): her next animation, by her state, when the last one has ended. A
// state she has none for starts nothing, which leaves her still for good: it is reported.
RValue& scr_boss_tristana_update(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_update", self, other, argc, args);
    code.Line(1);
    const Value act = code.Self(var::current_act);
    if (act == kTristanaLull) {
        Lull(code);
    } else if (act == kTristanaWoken) {
        ChasePlayerWith(code, kTristanaAnimScream);
    } else if (act == kTristanaAfterRest) {
        ChasePlayerWith(code, kTristanaAnimPlacenta);
    } else if (act == kTristanaJumpAtPlayer) {
        JumpAtPlayer(code);
    } else if (act == kTristanaDecide) {
        code.Line(3);
        Decide(code);
    } else if (act == kTristanaRest) {
        code.Line(4);
        Rest(code);
    } else if (act == kTristanaDefeated) {
        Boss_Animate(code, kTristanaAnimDefeatedAgain);
    } else if (act == kTristanaDying) {
        code.Line(8);
        Die(code);
    } else {
        code.Script(scr_debug_message, "[Warning] Tristana: no state " + code.Call(builtin::string, act));
    }
    return code.Return(result, 0);
}

} // namespace vornak::game
