/*
 * Script entry points for motion: they convert the arguments and pass them to the Move_ functions
 * or to the calling instance's own methods. None of them writes a result, and without a calling
 * instance they do nothing.
 */
#include "engine/world/motion/motion_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/world/instances/instance.h"
#include "engine/world/motion/motion_placement.h"
#include "engine/world/motion/move_functions.h"

namespace vornak {

// Every motion built-in moves self; without a calling instance there is nothing to move.

VORNAK_BUILTIN(move_random) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    // The snap sizes are read as integers here, while move_snap reads them as floats.
    const auto [hsnap, vsnap] = args.Read<std::int32_t, std::int32_t>();
    Move_Random(self, hsnap, vsnap);
}
VORNAK_BUILTIN(move_snap) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [hsnap, vsnap] = args.Read<float, float>();
    Move_Snap(self, hsnap, vsnap);
}
VORNAK_BUILTIN(move_towards_point) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [x, y, speed] = args.Read<float, float, float>();
    Move_TowardsPoint(self, x, y, speed);
}
VORNAK_BUILTIN(move_contact_solid) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [direction, maxDistance] = args.Read<float, float>();
    // The flag separates the solid variant (false) from the one for all instances (true). It comes
    // second here and in Move_Outside.
    Move_Contact(self, false, direction, maxDistance);
}
VORNAK_BUILTIN(move_contact_all) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [direction, maxDistance] = args.Read<float, float>();
    Move_Contact(self, true, direction, maxDistance);
}
VORNAK_BUILTIN(move_outside_solid) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [direction, maxDistance] = args.Read<float, float>();
    Move_Outside(self, false, direction, maxDistance);
}
VORNAK_BUILTIN(move_outside_all) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [direction, maxDistance] = args.Read<float, float>();
    Move_Outside(self, true, direction, maxDistance);
}
VORNAK_BUILTIN(move_bounce_solid) {
    const BuiltinArgs args(argc, argv);
    // Move_Bounce takes that flag last, after the script's own boolean.
    if (self != nullptr) Move_Bounce(self, args.Bool(0), false);
}
VORNAK_BUILTIN(move_bounce_all) {
    const BuiltinArgs args(argc, argv);
    if (self != nullptr) Move_Bounce(self, args.Bool(0), true);
}
VORNAK_BUILTIN(move_wrap) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [horizontal, vertical, margin] = args.Read<bool, bool, float>();
    Move_Wrap(self, horizontal, vertical, margin);
}
// Going through the setters keeps the component speeds in step: direction 90 and speed 4 end as
// hspeed 0 and vspeed -4.
VORNAK_BUILTIN(motion_set) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    self->SetDirection(args.Float(0));
    self->SetSpeed(args.Float(1));
}
// Adds to the present motion instead of replacing it: hspeed 3 plus direction 90 at speed 4 gives
// vspeed -4 and speed 5.
VORNAK_BUILTIN(motion_add) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [direction, speed] = args.Read<float, float>();
    self->AddMotion(direction, speed);
}
VORNAK_BUILTIN(path_start) {
    const BuiltinArgs args(argc, argv);
    if (self == nullptr) return;
    const auto [path, speed, endAction, absolute] = args.Read<std::int32_t, float, std::int32_t, bool>();
    // The script passes an absolute flag, but PathStart takes the opposite, hence the negation.
    // endAction moves from third place to last.
    self->PathStart(path, speed, 1, 0, !absolute, endAction);
}
// Ends the path by setting the path index to -1.
VORNAK_BUILTIN(path_end) {
    if (self != nullptr) self->SetPathIndex(-1);
}

} // namespace vornak
