#include "game/bosses/bibe/bibe.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Bibe's state machine, run at the end of each of his animations, and the throw of his ranged
// minion, run by the minion's throw animation.
namespace vornak::game {
namespace {

constexpr double kFightLerpX = 0.8, kFightLerpY = 0.35;
/// His minions come up from below the view, either side of him.
constexpr double kMinionSide = 100, kMinionBelowView = 120;
constexpr int32_t kVoiceOdds = 2, kVoiceRoll = 1;
constexpr int32_t kBonesPerThrow = 4;
constexpr double kThrowReachShare = 30;
constexpr double kThrowSpread = 20;
constexpr double kBoneHeight = 20, kBoneRise = 7;

void SummonMinions(GameCode& code) {
    const Value camera = code.Call(builtin::view_get_camera, code.Self(var::view_current));
    const Value bottom =
        code.Call(builtin::camera_get_view_y, camera) + code.Call(builtin::camera_get_view_height, camera);
    const Value x = code.Self(var::x);
    code.Call(builtin::instance_create_layer, x + kMinionSide, bottom + kMinionBelowView, "Instances",
              obj::obj_enemy_bibe_minion_melee);
    code.Call(builtin::instance_create_layer, x - kMinionSide, bottom + kMinionBelowView, "Instances",
              obj::obj_enemy_bibe_minion_ranged);
}

void OpeningOver(GameCode& code) {
    Boss_Animate(code, kBibeAnimFirstShow);
    code.Self(var::current_act) = Value::Int64(kBibeFirstShow);
    code.Global(var::in_cutscene) = 0;
    code.Self(var::seen_player) = 1;
    code.Self(var::camera_lerp_x) = kFightLerpX;
    code.Self(var::camera_lerp_y) = kFightLerpY;
    code.Script(scr_audio_playlist_track_next, 1, 1);
    SummonMinions(code);
}

void SecondShow(GameCode& code) {
    Boss_Animate(code, kBibeAnimSecondShow);
    code.Self(var::current_act) = Value::Int64(kBibeSecondShow);
    if (code.Call(builtin::irandom, kVoiceOdds) == kVoiceRoll)
        code.Script(scr_audio_sfx_play_current_position,
                    code.Call(builtin::choose, snd::snd_124, snd::snd_118, snd::snd_119, snd::snd_120), 1,
                    code.Call(builtin::random_range, 0.9, 1.1));
}

bool Defeated(const GameCode& code, int32_t boss) {
    const Value key = code.Call(builtin::object_get_name, boss) + "x";
    return code.Script(scr_data_read, "enemy", key, -1, 2) != -1;
}

void AddQuestText(const GameCode& code, const char* section, const char* key) {
    if (!code.Call(builtin::instance_exists, obj::obj_UI)) return;
    code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts),
              code.Script(scr_localization_get_text, section, key));
}

// He leaves his corpse and goes; the rest still runs in this call, on the instance being
// destroyed. The rite counts when all three of its bosses lie recorded.
void CurtainFalls(GameCode& code) {
    code.Script(scr_audio_playlist_fade, 0, 0.1);
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
    Boss_PlayersFollowCamera(code, true);
    code.Global(var::in_cutscene) = 0;
    code.Script(scr_audio_sfx_play_centered, snd::snd_117, 1, 1);
    AddQuestText(code, "Bosses", "boss_victory_title_text");
    if (Defeated(code, obj::obj_boss_putrus) && Defeated(code, obj::obj_boss_vulgus_calia) &&
        Defeated(code, obj::obj_boss_bibe))
        AddQuestText(code, "Rite_of_Gulgahar", "transcendence_achieved");
}

} // namespace

// scr_boss_bibe_update(): the next animation when the current one has ended
RValue& scr_boss_bibe_update(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_bibe_update", self, other, argc, args);
    code.Line(1);
    const Value act = code.Self(var::current_act);
    if (act == kBibeIntro) {
        OpeningOver(code);
    } else if (act == kBibeFirstShow) {
        code.Line(2);
        SecondShow(code);
    } else if (act == kBibeSecondShow) {
        code.Line(3);
        Boss_Animate(code, kBibeAnimFirstShow);
        code.Self(var::current_act) = Value::Int64(kBibeFirstShow);
    } else if (act == kBibeDying) {
        code.Line(4);
        CurtainFalls(code);
    }
    return result;
}

// scr_boss_bibe_minion_throw(): four bone balls from the throwing hand, fanned around the
// minion's direction, faster the farther the player stands. Without a player there is no
// distance to throw at, so nothing is thrown.
RValue& scr_boss_bibe_minion_throw(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_boss_bibe_minion_throw", self, other, argc, args);
    code.Line(1);
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return result;
    const Value handX =
        code.Self(var::x) + code.Self(var::weapon_animation, 1) * code.Self(var::image_xscale);
    const Value handY =
        code.Self(var::y) + code.Self(var::weapon_animation, 2) * code.Self(var::image_yscale);
    const Value reach = code.Call(builtin::point_distance, handX, handY, code.On(obj::obj_player, var::x),
                                  code.On(obj::obj_player, var::y));
    code.Line(2);
    for (int32_t i = 0; i < kBonesPerThrow; ++i) {
        const int32_t ball = code.Call(builtin::instance_create_layer, handX, code.Self(var::y), "Instances",
                                       obj::obj_bloob_bone_ball)
                                 .int32();
        const Value speed = reach / kThrowReachShare + code.Call(builtin::random_range, -1, 3);
        const Value direction =
            code.Self(var::direction) + code.Call(builtin::random_range, -kThrowSpread, kThrowSpread);
        code.On(ball, var::h_speed) = code.Call(builtin::lengthdir_x, speed, direction);
        code.On(ball, var::v_speed) = code.Call(builtin::lengthdir_y, speed, direction);
        code.On(ball, var::z) = kBoneHeight;
        code.On(ball, var::z_speed) = code.Call(builtin::random_range, -1, 1) + kBoneRise;
    }
    return result;
}

} // namespace vornak::game
