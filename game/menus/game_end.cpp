#include "game/facade/script_constants.h"
#include "game/menus/ending_music.h"
#include "game/menus/frame_delta.h"
#include "game/player/player_acts.h"

// The closing sequence after the final boss: the player prays, a second of quiet, then the
// ending music while the camera rises and zooms out, the picture burns to white and goes black,
// and the credits take over at the sequence's last position.
namespace vornak::game {
namespace {

constexpr int32_t kPhasePray = 0;
constexpr int32_t kPhaseQuiet = 1;
constexpr int32_t kPhaseRise = 2;
constexpr int32_t kPrayFrame = 8;
constexpr double kQuietTime = 30;
constexpr double kZoomTarget = 0.7;
constexpr double kRiseSpeed = 0.75;
constexpr double kRiseBeforeBurn = 46;
constexpr double kBurnSpeedMax = 0.0025;
constexpr double kBurnBeforeBlack = 1.31;
constexpr double kBlackEnd = 1.5;
constexpr int32_t kBurnCopies = 4;

/// Puts the player into the praying state from its first frame, unless it prays already.
void StartPraying(const GameCode& code) {
    if (Value(code.Self(var::current_act)) == kActPray) return;
    code.Self(var::image_index) = 0;
    code.Self(var::acceleration) = 0;
    code.Self(var::new_action_ready) = 0;
    code.Self(var::current_act) = Value::Int64(kActPray);
    code.Self(var::previous_act) = Value::Int64(kActPray);
    code.Self(var::action_priority, kActPray) = 999;
    code.Self(var::animation_speed) = code.Self(var::anim_speed, kActPray);
}

// Without a player there is nobody to wait for: the prayer is over at once.
void Pray(GameCode& code) {
    code.Global(var::in_cutscene) = 0;
    code.Self(var::camera_zoom) = kZoomTarget;
    if (!code.Call(builtin::instance_exists, obj::obj_player)) {
        code.Self(var::current_phase) += 1;
        return;
    }
    code.With(obj::obj_player, [&] {
        StartPraying(code);
        if (Value(code.Self(var::image_index)) >= kPrayFrame) code.Other(var::current_phase) += 1;
    });
}

void Wait(const GameCode& code) {
    code.Self(var::keep_timer) += menu::Delta(code);
    if (Value(code.Self(var::keep_timer)) < kQuietTime) return;
    code.Self(var::current_phase) += 1;
    menu::PlayEndingMusic(code);
}

void Rise(const GameCode& code) {
    code.Self(var::y) -= Value(code.Self(var::camera_yspeed)) * menu::Delta(code);
    if (Value(code.Self(var::camera_yspeed)) < kRiseSpeed)
        code.Self(var::camera_yspeed) += 0.01 * menu::Delta(code);
    if (Value(code.Self(var::y)) > Value(code.Self(var::ystart)) - kRiseBeforeBurn) return;
    code.Self(var::camera_burn_speed) += 0.00015 * menu::Delta(code);
    if (Value(code.Self(var::camera_burn_speed)) > kBurnSpeedMax)
        code.Self(var::camera_burn_speed) = kBurnSpeedMax;
    code.Self(var::camera_burn) += Value(code.Self(var::camera_burn_speed)) * menu::Delta(code);
    if (Value(code.Self(var::camera_burn)) < kBurnBeforeBlack) return;
    code.Self(var::camera_black) += 0.1 * menu::Delta(code);
    if (Value(code.Self(var::camera_black)) < kBlackEnd) return;
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    code.Call(builtin::instance_destroy);
    code.Call(builtin::instance_create_layer, x, y, "important_instances", obj::obj_credits);
}

/// The zoom moves at a fixed rate and stops once it agrees with its target to the hundredth.
void Zoom(const GameCode& code) {
    const Value current = code.Self(var::camera_zoom_current);
    const Value target = code.Self(var::camera_zoom);
    if (code.Call(builtin::round, current * 100) == code.Call(builtin::round, target * 100)) return;
    code.Self(var::camera_zoom_current) +=
        code.Call(builtin::sign, target - current) * 0.0005 * menu::Delta(code);
}

} // namespace

void obj_game_end_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_end_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_game_end_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_end_Create_0", self, other);
    code.Line(1);
    code.Script(scr_game_save);
    code.Script(scr_game_save_file, code.Global(var::current_profile));
    code.Line(2);
    code.With(obj::obj_UI, [&] { code.Self(var::ui_alpha_target) = 0; });
    code.Line(3);
    for (int32_t slot : {var::camera_zoom, var::camera_zoom_current})
        code.Self(slot) = 1;
    for (int32_t slot : {var::camera_burn, var::camera_burn_speed, var::camera_yspeed, var::camera_black,
                         var::keep_timer, var::current_phase})
        code.Self(slot) = 0;
    code.Line(4);
    code.Script(scr_audio_playlist_stop);
}

void obj_game_end_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_end_Step_0", self, other);
    code.Line(1);
    if (Value(code.Global(var::pause))) return;
    code.Line(2);
    switch (Value(code.Self(var::current_phase)).int32()) {
    case kPhasePray:
        Pray(code);
        break;
    case kPhaseQuiet:
        Wait(code);
        break;
    case kPhaseRise:
        Rise(code);
        break;
    default:
        break;
    }
    code.Line(3);
    code.With(obj::obj_player, [&] { code.Self(var::update_camera) = 0; });
    code.Line(4);
    Zoom(code);
    code.Line(5);
    code.Script(scr_camera_set, 0, code.Self(var::x), code.Self(var::y), 0,
                code.Self(var::camera_zoom_current), 0.5, 0);
}

// The burn adds the finished frame onto itself and then a white sheet of the same strength; the
// sheet is set white so that a colour another GUI draw left behind cannot tint the white-out.
void obj_game_end_Draw_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_end_Draw_75", self, other);
    code.Line(1);
    const Value width = code.Global(var::target_resolution_width);
    const Value height = code.Global(var::target_resolution_height);
    code.Call(builtin::gpu_set_blendmode, kBlendAdd);
    code.Call(builtin::draw_set_alpha, code.Self(var::camera_burn));
    for (int32_t i = 0; i < kBurnCopies; ++i)
        code.Call(builtin::draw_surface, code.Self(var::application_surface), 0, 0);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_rectangle, 0, 0, width, height, false);
    code.Line(2);
    code.Call(builtin::gpu_set_blendmode, kBlendNormal);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_set_alpha, code.Self(var::camera_black));
    code.Call(builtin::draw_rectangle, 0, 0, width, height, false);
    code.Line(3);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, 1);
}

} // namespace vornak::game
