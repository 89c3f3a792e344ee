/*
 * Adapts script calls to the motion planners: each entry wraps its raw arguments in a BuiltinArgs
 * and, apart from the settings entry, hands them to a shared helper with a flag that tells how to
 * read the last one. Step and PlanPath turn that argument into an object and check-all pair, so a
 * planner receives either kTargetAll with the flag or an object with the flag false. Without an
 * instance no planner runs. The settings entry passes its values on and writes no result.
 */
#include "engine/world/motion/motion_planner_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/motion/motion_planner.h"
#include "engine/world/paths/path.h"

namespace vornak {
namespace {

using StepFn = bool (*)(CInstance*, double, double, double, std::int32_t, bool);

void SetTruth(RValue& result, bool truth) {
    result = RValue_MakeReal(truth ? 1 : 0);
}

/// (x goal, y goal, step, check all) or, with `byObject`, (x goal, y goal, step, object).
void Step(RValue& result, CInstance* self, BuiltinArgs args, bool byObject, StepFn step) {
    const std::int32_t object = byObject ? args.Int32(3) : kTargetAll;
    // With `byObject` argument 3 is an object, so it must not be read as a truth value as well;
    // the short circuit leaves the flag false.
    const bool checkAll = !byObject && args.Bool(3);
    bool done = false;
    if (self != nullptr) {
        const auto [x, y, stepSize] = args.Read<double, double, double>();
        done = step(self, x, y, stepSize, object, checkAll);
    }
    SetTruth(result, done);
}

/// The path of argument 0, or null after reporting that it does not exist.
GamePath* ArgPath(BuiltinArgs args) {
    GamePath* path = Path_Get(args.Int32(0));
    if (path == nullptr) Error_ShowFatal("Trying to assign to a non-existing path.", false);
    return path;
}

/// (path, x goal, y goal, step, [factor,] check all or object); `last` is the position of the
/// final argument.
template <typename Plan>
void PlanPath(RValue& result, CInstance* self, BuiltinArgs args, bool byObject, std::int32_t last,
              Plan plan) {
    GamePath* path = ArgPath(args);
    // A missing path leaves `result` as it came in; only a found path gets a 1 or 0.
    if (path == nullptr) return;
    const std::int32_t object = byObject ? args.Int32(last) : kTargetAll;
    const bool checkAll = !byObject && args.Bool(last);
    // The null test comes first because `plan` uses self; without an instance the answer is 0 and
    // the path is not planned.
    SetTruth(result, self != nullptr && plan(path, object, checkAll));
}

void LinearPath(RValue& result, CInstance* self, BuiltinArgs args, bool byObject) {
    // Path, x, y and step fill positions 0 to 3, so the object or flag sits at 4. PlanPath calls
    // the lambda before it returns, so the captured references are still valid.
    PlanPath(result, self, args, byObject, 4, [&](GamePath* path, std::int32_t object, bool checkAll) {
        const auto [x, y, stepSize] = args.Read<double, double, double>(1);
        return Motion_LinearPath(self, path, x, y, stepSize, object, checkAll);
    });
}

void PotentialPath(RValue& result, CInstance* self, BuiltinArgs args, bool byObject) {
    // The factor takes position 4 and moves the last argument to 5; Read starts at 1 to pass over
    // the path.
    PlanPath(result, self, args, byObject, 5, [&](GamePath* path, std::int32_t object, bool checkAll) {
        const auto [x, y, stepSize, factor] = args.Read<double, double, double, double>(1);
        return Motion_PotentialPath(self, path, x, y, stepSize, factor, object, checkAll);
    });
}

} // namespace

VORNAK_BUILTIN(mp_linear_step) {
    const BuiltinArgs args(argc, argv);
    Step(result, self, args, false, Motion_LinearStep);
}
VORNAK_BUILTIN(mp_linear_step_object) {
    const BuiltinArgs args(argc, argv);
    Step(result, self, args, true, Motion_LinearStep);
}
VORNAK_BUILTIN(mp_linear_path) {
    const BuiltinArgs args(argc, argv);
    LinearPath(result, self, args, false);
}
VORNAK_BUILTIN(mp_linear_path_object) {
    const BuiltinArgs args(argc, argv);
    LinearPath(result, self, args, true);
}
VORNAK_BUILTIN(mp_potential_step) {
    const BuiltinArgs args(argc, argv);
    Step(result, self, args, false, Motion_PotentialStep);
}
VORNAK_BUILTIN(mp_potential_step_object) {
    const BuiltinArgs args(argc, argv);
    Step(result, self, args, true, Motion_PotentialStep);
}
VORNAK_BUILTIN(mp_potential_path) {
    const BuiltinArgs args(argc, argv);
    PotentialPath(result, self, args, false);
}
VORNAK_BUILTIN(mp_potential_path_object) {
    const BuiltinArgs args(argc, argv);
    PotentialPath(result, self, args, true);
}

VORNAK_BUILTIN(mp_potential_settings) {
    const BuiltinArgs args(argc, argv);
    const auto [maxRotation, rotationStep, aheadFactor, rotateOnSpot] =
        args.Read<double, double, double, bool>();
    Motion_SetPotentialSettings(maxRotation, rotationStep, aheadFactor, rotateOnSpot);
}

} // namespace vornak
