#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// What every boss shares around its own state machine: playing an entry of the enemy animation
// table, and the camera that a boss takes from the player while it fights and glides over it.
namespace vornak::game {

/// The record of enemy_animations at `entry`; -1 before the animation handler has built the table.
Value Boss_Animation(const GameCode& code, int32_t entry);

/// Plays the entry from its first frame on self; nothing without the table.
void Boss_Animate(const GameCode& code, int32_t entry);

/// distance_to_target and direction_to_target from self to (target_x, target_y).
void Boss_MeasureTarget(GameCode& code);

/// (target_x, target_y) moved to self's target while it exists, then measured.
void Boss_TrackTarget(GameCode& code);

/// Self's dying lines: tree `tree` of the dialogue trees, no dialogue started or open yet.
void Boss_CreateDeathDialog(GameCode& code, int32_t tree);

/// Self's camera fields as a boss starts: no glide, aimed at (x, y), at zoom 1.
void Boss_CameraCreate(GameCode& code, const Value& x, const Value& y);

/// Hands the camera to every player (or takes it from them): their update_camera.
void Boss_PlayersFollowCamera(GameCode& code, bool follow);

/// The camera's last set position into camerax and cameray, so that a glide starts where the
/// view is; nothing without a camera.
void Boss_CameraFromView(GameCode& code);

/// The share of the way to its aim a boss's camera covers each frame period.
inline constexpr double kBossCameraEase = 0.15;

/// One step of camera 0's glide: its position eased `ease` and its zoom 0.05 of the way towards
/// camera_need_x, camera_need_y and camera_need_zoom each frame period, and the camera taken from
/// the players.
void Boss_CameraEase(GameCode& code, double ease = kBossCameraEase);

/// While self's update_camera is set, one step of the glide of camera 0 to self.
void Boss_CameraGlide(GameCode& code);

/// camera_need_x and camera_need_y between the player and self (offset by the player's camera
/// offsets) by self's camera_lerp_x and camera_lerp_y: 0 on the player, 1 on self.
void Boss_AimBetweenPlayerAndSelf(GameCode& code);

} // namespace vornak::game
