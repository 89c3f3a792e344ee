/*
 * Building blocks that boss events share: looking up and starting animations, measuring the
 * target, preparing the death dialogue and gliding the camera. They keep no state of their own and
 * work on the calling instance's variables. For the camera, one function sets the starting values,
 * others set the start or the goal of a glide, and Boss_CameraEase moves a step from one towards
 * the other.
 */
#include "game/bosses/frame/boss_frame.h"

#include "game/dialogue/dialog_trees.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace {

/// What stands for an animation while the animation handler has built no table.
constexpr double kNoAnimation = -1;
/// Row 0 of cam_mem is camera 0: its columns 1 and 2 hold the position last set.
constexpr int32_t kCameraX = 1, kCameraY = 2;
// The zoom keeps this rate whatever ease the caller passes for the position.
constexpr double kZoomEase = 0.05;

} // namespace

// Without a table the result is -1, so a caller comparing it with current_animation needs no check
// of its own.
Value Boss_Animation(const GameCode& code, int32_t entry) {
    const Value table = code.Global(var::enemy_animations);
    if (!code.Call(builtin::is_array, table)) return Value(kNoAnimation);
    return Element(table, entry);
}

// Without a table nothing is started and the current animation is left alone.
void Boss_Animate(const GameCode& code, int32_t entry) {
    const Value animation = Boss_Animation(code, entry);
    if (animation != kNoAnimation) code.Script(scr_animation_start, animation);
}

// Reads target_x and target_y as they stand, so they must be set beforehand.
void Boss_MeasureTarget(GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value tx = code.Self(var::target_x), ty = code.Self(var::target_y);
    code.Self(var::distance_to_target) = code.Call(builtin::point_distance, x, y, tx, ty);
    code.Self(var::direction_to_target) = code.Call(builtin::point_direction, x, y, tx, ty);
}

void Boss_TrackTarget(GameCode& code) {
    const Value target = code.Self(var::target);
    // When the target is gone, its last position stays in use: a boss at 40 whose target vanished
    // at 100 on the same height still measures 60.
    if (code.Call(builtin::instance_exists, target)) {
        code.Self(var::target_x) = code.On(target.int32(), var::x);
        code.Self(var::target_y) = code.On(target.int32(), var::y);
    }
    Boss_MeasureTarget(code);
}

void Boss_CreateDeathDialog(GameCode& code, int32_t tree) {
    code.Self(var::death_dialog) = DialogTrees_Find(code, tree);
    // Tells a dialogue not yet begun from one that is over, since dialog names no existing
    // instance in either case.
    code.Self(var::dialog_started) = 0;
    code.Self(var::dialog) = kNoone;
}

void Boss_CameraCreate(GameCode& code, const Value& x, const Value& y) {
    code.Self(var::update_camera) = 0;
    // Zero is no useful start: the caller must set a real position, for example with
    // Boss_CameraFromView, before the first ease.
    code.Self(var::camerax) = 0;
    code.Self(var::cameray) = 0;
    code.Self(var::camera_need_x) = x;
    code.Self(var::camera_need_y) = y;
    code.Self(var::camerazoom) = 1;
    code.Self(var::camera_need_zoom) = 1;
}

void Boss_PlayersFollowCamera(GameCode& code, bool follow) {
    // Inside the block Self means the player, not the boss; with no player the block does not run.
    code.With(obj::obj_player, [&] { code.Self(var::update_camera) = follow ? 1 : 0; });
}

void Boss_CameraFromView(GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_camera)) return;
    code.Self(var::camerax) = code.On(obj::obj_camera, var::cam_mem, kCameraX);
    code.Self(var::cameray) = code.On(obj::obj_camera, var::cam_mem, kCameraY);
}

void Boss_CameraEase(GameCode& code, double ease) {
    const Value delta = code.Global(var::delta);
    // Covers a share of the remaining distance, so the glide slows as it nears the goal: from 100
    // towards 200 with an ease of 0.1 and a delta of 1, it reaches 110, then 119.
    code.Self(var::camerax) =
        code.Call(builtin::lerp, code.Self(var::camerax), code.Self(var::camera_need_x), Value(ease) * delta);
    code.Self(var::cameray) =
        code.Call(builtin::lerp, code.Self(var::cameray), code.Self(var::camera_need_y), Value(ease) * delta);
    code.Self(var::camerazoom) +=
        (code.Self(var::camera_need_zoom) - code.Self(var::camerazoom)) * (kZoomEase * delta);
    code.Script(scr_camera_set, 0, code.Self(var::camerax), code.Self(var::cameray), 0,
                code.Self(var::camerazoom));
    // Each ease turns the player's follow off, so whoever ends the glide must turn it on again
    // with Boss_PlayersFollowCamera.
    Boss_PlayersFollowCamera(code, false);
}

void Boss_CameraGlide(GameCode& code) {
    if (!code.Self(var::update_camera)) return;
    // The goal is overwritten on every call; a boss that aims elsewhere sets its own goal and
    // calls Boss_CameraEase directly.
    code.Self(var::camera_need_x) = code.Self(var::x);
    code.Self(var::camera_need_y) = code.Self(var::y);
    Boss_CameraEase(code);
}

void Boss_AimBetweenPlayerAndSelf(GameCode& code) {
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    // Sets only the goal. A share of 0 gives the player, 1 gives the boss plus the offset: with
    // the player at 100, the boss at 300, an offset of 20 and a share of 0.5, the goal is 210.
    code.Self(var::camera_need_x) =
        code.Call(builtin::lerp, px, code.Self(var::x) + code.On(obj::obj_player, var::camera_xoffset),
                  code.Self(var::camera_lerp_x));
    code.Self(var::camera_need_y) =
        code.Call(builtin::lerp, py, code.Self(var::y) + code.On(obj::obj_player, var::camera_yoffset),
                  code.Self(var::camera_lerp_y));
}

} // namespace vornak::game
