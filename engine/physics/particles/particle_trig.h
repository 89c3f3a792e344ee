#pragma once

#include <cmath>

#include "engine/gfx/device/angle_units.h"

/// Cosine and sine of angles in degrees, exact at the quarter turns: a particle whose gravity
/// cancels its motion must come to rest without a stray direction from rounding.
namespace vornak {

/// Particle and skeleton angles back to degrees: the trigonometry answers in radians.
inline constexpr float kRadiansToDegrees = 57.29578f;

struct UnitVector {
    float c, s;
};

inline UnitVector Degrees_Unit(float degrees) {
    const float turns = degrees / 90.0f;
    const float quarter = std::nearbyint(turns);
    if (turns == quarter && std::fabs(quarter) < 1e9f) {
        static constexpr UnitVector kQuarters[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        return kQuarters[static_cast<long long>(quarter) & 3];
    }
    const float radians = degrees * kDegreesToRadians;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace vornak
