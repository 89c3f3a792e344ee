#include "engine/world/motion/motion_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/world/instances/instance.h"
#include "engine/world/motion/motion_placement.h"
#include "engine/world/motion/move_functions.h"

namespace vornak {
namespace {

float F(const RValue* args, std::int32_t i) {
    return Arg_GetFloat(args, i);
}

} // namespace

// Every motion built-in moves self; without a calling instance there is nothing to move.

VORNAK_WORLD_BUILTIN(move_random) {
    if (self != nullptr) Move_Random(self, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}
VORNAK_WORLD_BUILTIN(move_snap) {
    if (self != nullptr) Move_Snap(self, F(args, 0), F(args, 1));
}
VORNAK_WORLD_BUILTIN(move_towards_point) {
    if (self != nullptr) Move_TowardsPoint(self, F(args, 0), F(args, 1), F(args, 2));
}
VORNAK_WORLD_BUILTIN(move_contact_solid) {
    if (self != nullptr) Move_Contact(self, false, F(args, 0), F(args, 1));
}
VORNAK_WORLD_BUILTIN(move_contact_all) {
    if (self != nullptr) Move_Contact(self, true, F(args, 0), F(args, 1));
}
VORNAK_WORLD_BUILTIN(move_outside_solid) {
    if (self != nullptr) Move_Outside(self, false, F(args, 0), F(args, 1));
}
VORNAK_WORLD_BUILTIN(move_outside_all) {
    if (self != nullptr) Move_Outside(self, true, F(args, 0), F(args, 1));
}
VORNAK_WORLD_BUILTIN(move_bounce_solid) {
    if (self != nullptr) Move_Bounce(self, Arg_GetBool(args, 0), false);
}
VORNAK_WORLD_BUILTIN(move_bounce_all) {
    if (self != nullptr) Move_Bounce(self, Arg_GetBool(args, 0), true);
}
VORNAK_WORLD_BUILTIN(move_wrap) {
    if (self != nullptr) Move_Wrap(self, Arg_GetBool(args, 0), Arg_GetBool(args, 1), F(args, 2));
}
VORNAK_WORLD_BUILTIN(motion_set) {
    if (self == nullptr) return;
    self->SetDirection(F(args, 0));
    self->SetSpeed(F(args, 1));
}
VORNAK_WORLD_BUILTIN(motion_add) {
    if (self != nullptr) self->AddMotion(F(args, 0), F(args, 1));
}
VORNAK_WORLD_BUILTIN(path_start) {
    if (self == nullptr) return;
    self->PathStart(Arg_GetInt32(args, 0), F(args, 1), 1, 0, !Arg_GetBool(args, 3), Arg_GetInt32(args, 2));
}
VORNAK_WORLD_BUILTIN(path_end) {
    if (self != nullptr) self->SetPathIndex(-1);
}

} // namespace vornak
