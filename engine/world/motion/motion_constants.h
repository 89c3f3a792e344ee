#pragma once

namespace vornak {

/// Pi as the motion code's degree conversions use it: the single-precision value.
constexpr float kMotionPi = 3.1415927f;

/// The speed of every point of the paths the planner and the grid search make.
constexpr float kPlannedPointSpeed = 100;

} // namespace vornak
