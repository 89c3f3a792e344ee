#pragma once

#include <cstdint>

/// The linear and potential motion planners: one-step moves of an instance towards a goal
/// that avoid other instances, and path forms that simulate the steps into a path and put the
/// instance back. They work on the instance's x, y and direction. Main thread only.
namespace vornak {

class CInstance;
class GamePath;

/// The potential planner's settings, shared by every instance and kept for the whole run.
struct PotentialSettings {
    double maxRotation = 30;  ///< largest change of direction per step, degrees
    double rotationStep = 10; ///< angle added per try when fanning out, degrees
    double aheadFactor = 3;   ///< the look-ahead distance in step sizes
    bool rotateOnSpot = true; ///< turn by maxRotation when no direction works
};
const PotentialSettings& Motion_GetPotentialSettings();
/// Each of the three numbers is raised to at least 1.
void Motion_SetPotentialSettings(double maxRotation, double rotationStep, double aheadFactor,
                                 bool rotateOnSpot);

/// The direction from (x1, y1) to (x2, y2) in degrees: 0 right, 90 up (y grows downwards).
double Motion_PointDirection(double x1, double y1, double x2, double y2);
/// With object -3 (all): nothing at all (checkAll) or nothing solid is met at (x, y);
/// otherwise no instance of the object (or that instance) is met.
bool Motion_PlaceIsFree(CInstance* instance, double x, double y, std::int32_t object, bool checkAll);

// Each step answers whether the goal was reached; each path form answers whether it reached
// the goal and leaves the instance's x, y and direction as they were.

bool Motion_LinearStep(CInstance* instance, double xg, double yg, double step, std::int32_t object,
                       bool checkAll);
bool Motion_LinearPath(CInstance* instance, GamePath* path, double xg, double yg, double step,
                       std::int32_t object, bool checkAll);
bool Motion_PotentialStep(CInstance* instance, double xg, double yg, double step, std::int32_t object,
                          bool checkAll);
bool Motion_PotentialPath(CInstance* instance, GamePath* path, double xg, double yg, double step,
                          double factor, std::int32_t object, bool checkAll);

} // namespace vornak
