#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// The lean of a shadow image, in degrees.
inline constexpr double kShadowShearAngle = 45;
/// A source row is taken this far above the last (of lengthdir_y), so the shadow is 0.8 as high.
inline constexpr double kShadowRowLength = 1.25;

/// How a shadow image leans: each row is drawn `skew` (lengthdir_x(1, 45)) higher and further
/// right than the last and taken `step` (the absolute lengthdir_y(1.25, 45)) higher in the
/// source. Worked out by the first caller, since they never change.
struct ShadowShear {
    Value skew, step;
};
const ShadowShear& ShadowCache_Shear(const GameCode& code);

/// The cache key of a sprite frame shadowed for `facing` (1 right, -1 mirrored): the sprite's
/// number, "|", the text of (frame + 1) × facing, "TP", numbers as the engine's string writes them.
Value ShadowCache_Key(const GameCode& code, const Value& sprite, const Value& frame, const Value& facing);

/// A new, uncleared surface the size of a sprite's shadow image: the sprite's height by its
/// height plus width leaned over 45 degrees, plus its x origin.
Value ShadowCache_ImageSurface(const GameCode& code, const Value& sprite);

/// Clears `surface` and draws the sheared silhouette of one frame into it: rows taken from the
/// bottom up, each 0.8838835 px higher in the source, drawn 0.70710677 px higher and further
/// right. Facings other than 1 and -1 leave it empty.
void ShadowCache_RenderSilhouette(const GameCode& code, const Value& surface, const Value& sprite,
                                  const Value& frame, const Value& facing);

/// A new surface holding the sheared silhouette of one frame.
Value ShadowCache_Silhouette(const GameCode& code, const Value& sprite, const Value& frame,
                             const Value& facing);

} // namespace vornak::game
