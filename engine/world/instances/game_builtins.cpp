#include "engine/world/instances/game_builtins.h"

#include "engine/core/builtin.h"
#include "engine/core/exit_code.h"
#include "engine/core/timing.h"
#include "engine/world/collision/geometry_tests.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/saved/saved_game.h"

namespace vornak {
namespace {

constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;

} // namespace

void Game_End() {
    Game_RunEndCode();
}

void Room_GotoNext() {
    Room_RequestNext();
}

VORNAK_BUILTIN(game_end) {
    const BuiltinArgs args(argc, argv);
    if (argc > 0) Runner_SetExitCode(args.Int32(0));
    Game_End();
}
VORNAK_BUILTIN(game_restart) {
    Game_Restart();
}
VORNAK_BUILTIN(game_load) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Game_LoadFile(args.String(0)));
}
VORNAK_BUILTIN(game_save) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Game_SaveFile(args.String(0)));
}
VORNAK_BUILTIN(game_save_buffer) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Game_SaveBuffer(args.Int32(0)));
}
VORNAK_BUILTIN(game_load_buffer) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Game_LoadBuffer(args.Int32(0)));
}
VORNAK_BUILTIN(transition_define) {
    result = RValue_MakeReal(-1);
}
VORNAK_BUILTIN(transition_exists) {
    result = RValue_MakeReal(-1);
}
VORNAK_BUILTIN(sleep_builtin) {
    const BuiltinArgs args(argc, argv);
    Timing_WaitFrame(args.Int64(0) * kMicrosecondsPerMillisecond);
}

VORNAK_BUILTIN(point_in_rectangle) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Point_InRectangle(args.Float(0), args.Float(1), args.Float(2), args.Float(3),
                                               args.Float(4), args.Float(5)));
}
VORNAK_BUILTIN(point_in_circle) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(
        Point_InCircle(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4)));
}
VORNAK_BUILTIN(point_in_triangle) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Point_InTriangle(args.Float(0), args.Float(1), args.Float(2), args.Float(3),
                                              args.Float(4), args.Float(5), args.Float(6), args.Float(7)));
}
VORNAK_BUILTIN(rectangle_in_rectangle) {
    const BuiltinArgs args(argc, argv);
    result =
        RValue_MakeReal(Rectangle_InRectangle(args.Float(0), args.Float(1), args.Float(2), args.Float(3),
                                              args.Float(4), args.Float(5), args.Float(6), args.Float(7)));
}
VORNAK_BUILTIN(rectangle_in_circle) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Rectangle_InCircle(args.Float(0), args.Float(1), args.Float(2), args.Float(3),
                                                args.Float(4), args.Float(5), args.Float(6)));
}
VORNAK_BUILTIN(rectangle_in_triangle) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Rectangle_InTriangle(args.Float(0), args.Float(1), args.Float(2), args.Float(3),
                                                  args.Float(4), args.Float(5), args.Float(6), args.Float(7),
                                                  args.Float(8), args.Float(9)));
}

} // namespace vornak
