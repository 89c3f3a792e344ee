#include "engine/world/motion/motion_builtins.h"

#include "engine/core/builtin.h"
#include "engine/world/instances/instance.h"
#include "engine/world/motion/motion_placement.h"
#include "engine/world/motion/move_functions.h"

namespace vornak {

// Every motion built-in moves self; without a calling instance there is nothing to move.

VORNAK_BUILTIN(move_random) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Random(self, args.Int32(0), args.Int32(1));
}
VORNAK_BUILTIN(move_snap) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Snap(self, args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(move_towards_point) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_TowardsPoint(self, args.Float(0), args.Float(1), args.Float(2));
}
VORNAK_BUILTIN(move_contact_solid) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Contact(self, false, args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(move_contact_all) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Contact(self, true, args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(move_outside_solid) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Outside(self, false, args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(move_outside_all) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Outside(self, true, args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(move_bounce_solid) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Bounce(self, args.Bool(0), false);
}
VORNAK_BUILTIN(move_bounce_all) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Bounce(self, args.Bool(0), true);
}
VORNAK_BUILTIN(move_wrap) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Wrap(self, args.Bool(0), args.Bool(1), args.Float(2));
}
VORNAK_BUILTIN(motion_set) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    self->SetDirection(args.Float(0));
    self->SetSpeed(args.Float(1));
}
VORNAK_BUILTIN(motion_add) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) self->AddMotion(args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(path_start) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    self->PathStart(args.Int32(0), args.Float(1), 1, 0, !args.Bool(3), args.Int32(2));
}
VORNAK_BUILTIN(path_end) {
    if (self != nullptr) self->SetPathIndex(-1);
}

} // namespace vornak
