#pragma once

#include <numbers>

#include "engine/gfx/device/angle_units.h"

/// Body and joint angles back to degrees, as the physics world reports them: Box2D answers in
/// radians.
namespace vornak {

inline constexpr float kPhysicsRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

} // namespace vornak
