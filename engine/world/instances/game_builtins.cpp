/*
 * Turns script calls for game control, saving, waiting and geometry tests into calls on the
 * engine's own functions. A builtin that needs argument values wraps argc and argv in BuiltinArgs,
 * reads them by position and type, and stores any answer in result. Save and load calls answer a
 * boolean, while the geometry tests and the transition calls answer a real number.
 */
#include "engine/world/instances/game_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/timing/timing.h"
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
    // Set before the end code is run; without an argument the exit code is left alone here.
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
// Reads no arguments: the answer is -1 whatever the script passes.
VORNAK_BUILTIN(transition_define) {
    result = RValue_MakeReal(-1);
}
VORNAK_BUILTIN(transition_exists) {
    result = RValue_MakeReal(-1);
}
VORNAK_BUILTIN(sleep_builtin) {
    const BuiltinArgs args(argc, argv);
    // The script gives milliseconds and the wait takes microseconds: 250 becomes 250000. Both
    // factors are 64-bit, so 3000000 milliseconds, whose product exceeds 32 bits, does not
    // overflow.
    Timing_WaitFrame(args.Int64(0) * kMicrosecondsPerMillisecond);
}

VORNAK_BUILTIN(point_in_rectangle) {
    const BuiltinArgs args(argc, argv);
    // The names bind by position, so they must stay in the order in which scripts pass the
    // arguments: the point first, then the two corners.
    const auto [px, py, x1, y1, x2, y2] = args.Read<float, float, float, float, float, float>();
    result = RValue_MakeReal(Point_InRectangle(px, py, x1, y1, x2, y2));
}
VORNAK_BUILTIN(point_in_circle) {
    const BuiltinArgs args(argc, argv);
    const auto [px, py, cx, cy, r] = args.Read<float, float, float, float, float>();
    result = RValue_MakeReal(Point_InCircle(px, py, cx, cy, r));
}
VORNAK_BUILTIN(point_in_triangle) {
    const BuiltinArgs args(argc, argv);
    const auto [px, py, x1, y1, x2, y2, x3, y3] =
        args.Read<float, float, float, float, float, float, float, float>();
    result = RValue_MakeReal(Point_InTriangle(px, py, x1, y1, x2, y2, x3, y3));
}
VORNAK_BUILTIN(rectangle_in_rectangle) {
    const BuiltinArgs args(argc, argv);
    const auto [sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2] =
        args.Read<float, float, float, float, float, float, float, float>();
    result = RValue_MakeReal(Rectangle_InRectangle(sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2));
}
VORNAK_BUILTIN(rectangle_in_circle) {
    const BuiltinArgs args(argc, argv);
    const auto [sx1, sy1, sx2, sy2, cx, cy, r] = args.Read<float, float, float, float, float, float, float>();
    result = RValue_MakeReal(Rectangle_InCircle(sx1, sy1, sx2, sy2, cx, cy, r));
}
VORNAK_BUILTIN(rectangle_in_triangle) {
    const BuiltinArgs args(argc, argv);
    // Four values for the rectangle come first, then three corner pairs, ten in total; the row in
    // the registration table gives the same count.
    const auto [sx1, sy1, sx2, sy2, x1, y1, x2, y2, x3, y3] =
        args.Read<float, float, float, float, float, float, float, float, float, float>();
    result = RValue_MakeReal(Rectangle_InTriangle(sx1, sy1, sx2, sy2, x1, y1, x2, y2, x3, y3));
}

} // namespace vornak
