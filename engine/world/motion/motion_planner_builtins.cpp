#include "engine/world/motion/motion_planner_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/error_report.h"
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
void Step(RValue& result, CInstance* self, const RValue* args, bool byObject, StepFn step) {
    const std::int32_t object = byObject ? Arg_GetInt32(args, 3) : kTargetAll;
    const bool checkAll = !byObject && Arg_GetBool(args, 3);
    SetTruth(result, self != nullptr && step(self, Arg_GetReal(args, 0), Arg_GetReal(args, 1),
                                             Arg_GetReal(args, 2), object, checkAll));
}

/// The path of argument 0, or null after reporting that it does not exist.
GamePath* ArgPath(const RValue* args) {
    GamePath* path = Path_Get(Arg_GetInt32(args, 0));
    if (path == nullptr) Error_ShowFatal("Trying to assign to a non-existing path.", false);
    return path;
}

/// (path, x goal, y goal, step, [factor,] check all or object); `last` is the position of the
/// final argument.
template <typename Plan>
void PlanPath(RValue& result, CInstance* self, const RValue* args, bool byObject, std::int32_t last,
              Plan plan) {
    GamePath* path = ArgPath(args);
    if (path == nullptr) return;
    const std::int32_t object = byObject ? Arg_GetInt32(args, last) : kTargetAll;
    const bool checkAll = !byObject && Arg_GetBool(args, last);
    SetTruth(result, self != nullptr && plan(path, object, checkAll));
}

void LinearPath(RValue& result, CInstance* self, const RValue* args, bool byObject) {
    PlanPath(result, self, args, byObject, 4, [&](GamePath* path, std::int32_t object, bool checkAll) {
        return Motion_LinearPath(self, path, Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3),
                                 object, checkAll);
    });
}

void PotentialPath(RValue& result, CInstance* self, const RValue* args, bool byObject) {
    PlanPath(result, self, args, byObject, 5, [&](GamePath* path, std::int32_t object, bool checkAll) {
        return Motion_PotentialPath(self, path, Arg_GetReal(args, 1), Arg_GetReal(args, 2),
                                    Arg_GetReal(args, 3), Arg_GetReal(args, 4), object, checkAll);
    });
}

} // namespace

VORNAK_WORLD_BUILTIN(mp_linear_step) {
    Step(result, self, args, false, Motion_LinearStep);
}
VORNAK_WORLD_BUILTIN(mp_linear_step_object) {
    Step(result, self, args, true, Motion_LinearStep);
}
VORNAK_WORLD_BUILTIN(mp_linear_path) {
    LinearPath(result, self, args, false);
}
VORNAK_WORLD_BUILTIN(mp_linear_path_object) {
    LinearPath(result, self, args, true);
}
VORNAK_WORLD_BUILTIN(mp_potential_step) {
    Step(result, self, args, false, Motion_PotentialStep);
}
VORNAK_WORLD_BUILTIN(mp_potential_step_object) {
    Step(result, self, args, true, Motion_PotentialStep);
}
VORNAK_WORLD_BUILTIN(mp_potential_path) {
    PotentialPath(result, self, args, false);
}
VORNAK_WORLD_BUILTIN(mp_potential_path_object) {
    PotentialPath(result, self, args, true);
}

VORNAK_WORLD_BUILTIN(mp_potential_settings) {
    Motion_SetPotentialSettings(Arg_GetReal(args, 0), Arg_GetReal(args, 1), Arg_GetReal(args, 2),
                                Arg_GetBool(args, 3));
}

} // namespace vornak
