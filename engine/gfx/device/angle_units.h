#pragma once

/// Scripts give angles in degrees; the trigonometry takes radians.
namespace vornak {

inline constexpr float kDegreesToRadians = 0.017453292f;

} // namespace vornak
