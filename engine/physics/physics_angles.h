#pragma once

#include <numbers>

#include "engine/gfx/device/angle_units.h"

/// Angles back to degrees: Box2D and the trigonometry answer in radians.
namespace vornak {

/// Particle and skeleton angles.
inline constexpr float kRadiansToDegrees = 57.29578f;
/// Body and joint angles, as the physics world reports them.
inline constexpr float kPhysicsRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

} // namespace vornak
