#include "game/boot/data_slots.h"
#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Vulgus Calia's state machine: run once per completed animation cycle, so her timers count
// cycles, never steps. She closes with a strike at the mind, waits closed while her last wave
// lives, then opens and calls the next wave.
namespace vornak::game {
namespace {

/// Where the camera rests after the intro: this share of the way from the player to her.
constexpr double kFightLerpX = 0.25, kFightLerpY = 0.4;
constexpr double kFightTrackRate = 1;
constexpr double kMusicOutRate = 0.01;
/// The rat king takes her place this far below her.
constexpr double kRatKingBelow = 15;
/// The bosses whose recorded defeats together earn the Rite's title.
constexpr int32_t kRiteBosses[] = {obj::obj_boss_putrus, obj::obj_boss_vulgus_calia, obj::obj_boss_bibe};

void Close(GameCode& code) {
    Boss_Animate(code, kCaliaAnimClosing);
    code.Self(var::current_act) = Value::Int64(kCaliaClosed);
}

void Intro(GameCode& code) {
    code.Self(var::open_timer) -= 1;
    Boss_Animate(code, kCaliaAnimOpenIdle);
    code.Self(var::target) = obj::obj_player;
    if (!(code.Self(var::open_timer) <= 0)) return;
    Close(code);
    code.Global(var::in_cutscene) = 0;
    code.Self(var::seen_player) = 1;
    code.Self(var::camera_lerp_x) = kFightLerpX;
    code.Self(var::camera_lerp_y) = kFightLerpY;
    code.Script(scr_audio_playlist_track_next, kFightTrackRate, kFightTrackRate);
}

void Open(GameCode& code) {
    if (code.Self(var::open_timer) > 0) {
        Boss_Animate(code, kCaliaAnimOpenIdle);
        code.Self(var::open_timer) -= 1;
        return;
    }
    Close(code);
}

bool WaveAlive(GameCode& code) {
    const Value list = code.Self(var::minion_list);
    const int32_t count = code.Call(builtin::ds_list_size, list).int32();
    for (int32_t i = 0; i < count; ++i)
        if (code.Call(builtin::instance_exists, code.Call(builtin::ds_list_find_value, list, i))) return true;
    return false;
}

// The opening's third frame calls the next wave.
void Closed(GameCode& code) {
    if (WaveAlive(code)) {
        Boss_Animate(code, kCaliaAnimClosedIdle);
        return;
    }
    code.Self(var::open_timer) = kCaliaOpenCycles;
    code.Self(var::current_act) = Value::Int64(kCaliaOpen);
    Boss_Animate(code, kCaliaAnimOpening);
    code.Self(var::closing_hp) = code.Self(var::hp) - code.Self(var::damage_limit);
}

bool RiteEarned(GameCode& code) {
    for (const int32_t boss : kRiteBosses)
        if (code.Script(scr_data_read, "enemy", code.Call(builtin::object_get_name, boss) + "x", -1,
                        kGameStateSlot) == -1)
            return false;
    return true;
}

// Her death animation is over: the rat king speaks her last line in her place.
void Dead(GameCode& code) {
    code.Script(scr_audio_playlist_fade, 0, kMusicOutRate);
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y) + kRatKingBelow,
              "Instances", obj::obj_boss_rat_king);
    code.Call(builtin::instance_destroy);
    Boss_PlayersFollowCamera(code, true);
    if (RiteEarned(code) && code.Call(builtin::instance_exists, obj::obj_UI))
        code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts),
                  code.Script(scr_localization_get_text, "Rite_of_Gulgahar", "transcendence_achieved"));
}

} // namespace

RValue& scr_boss_vulgus_calia_update(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_boss_vulgus_calia_update", self, other, argc, args);
    code.Line(1);
    const Value act = code.Self(var::current_act);
    if (act == kCaliaIntro) {
        Intro(code);
    } else if (act == kCaliaOpen) {
        code.Line(2);
        Open(code);
    } else if (act == kCaliaClosed) {
        code.Line(3);
        Closed(code);
    } else if (act == kCaliaDead) {
        code.Line(4);
        Dead(code);
    }
    return result;
}

} // namespace vornak::game
