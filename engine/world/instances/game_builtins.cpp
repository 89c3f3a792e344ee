#include "engine/world/instances/game_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/exit_code.h"
#include "engine/core/timing.h"
#include "engine/world/collision/geometry_tests.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/saved/saved_game.h"

namespace vornak {
namespace {

constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;

float F(const RValue* args, std::int32_t i) {
    return Arg_GetFloat(args, i);
}

} // namespace

void Game_End() {
    Game_RunEndCode();
}

void Room_GotoNext() {
    Room_RequestNext();
}

VORNAK_WORLD_BUILTIN(game_end) {
    if (argc > 0) Runner_SetExitCode(Arg_GetInt32(args, 0));
    Game_End();
}
VORNAK_WORLD_BUILTIN(game_restart) {
    Game_Restart();
}
VORNAK_WORLD_BUILTIN(game_load) {
    result = RValue_MakeBool(Game_LoadFile(Arg_GetString(args, 0)));
}
VORNAK_WORLD_BUILTIN(game_save) {
    result = RValue_MakeBool(Game_SaveFile(Arg_GetString(args, 0)));
}
VORNAK_WORLD_BUILTIN(game_save_buffer) {
    result = RValue_MakeBool(Game_SaveBuffer(Arg_GetInt32(args, 0)));
}
VORNAK_WORLD_BUILTIN(game_load_buffer) {
    result = RValue_MakeBool(Game_LoadBuffer(Arg_GetInt32(args, 0)));
}
VORNAK_WORLD_BUILTIN(transition_define) {
    result = RValue_MakeReal(-1);
}
VORNAK_WORLD_BUILTIN(transition_exists) {
    result = RValue_MakeReal(-1);
}
VORNAK_WORLD_BUILTIN(sleep_builtin) {
    Timing_WaitFrame(Arg_GetInt64(args, 0) * kMicrosecondsPerMillisecond);
}

VORNAK_WORLD_BUILTIN(point_in_rectangle) {
    result = RValue_MakeReal(
        Point_InRectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5)));
}
VORNAK_WORLD_BUILTIN(point_in_circle) {
    result = RValue_MakeReal(Point_InCircle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4)));
}
VORNAK_WORLD_BUILTIN(point_in_triangle) {
    result = RValue_MakeReal(Point_InTriangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                              F(args, 5), F(args, 6), F(args, 7)));
}
VORNAK_WORLD_BUILTIN(rectangle_in_rectangle) {
    result = RValue_MakeReal(Rectangle_InRectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                                   F(args, 5), F(args, 6), F(args, 7)));
}
VORNAK_WORLD_BUILTIN(rectangle_in_circle) {
    result = RValue_MakeReal(Rectangle_InCircle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                                F(args, 5), F(args, 6)));
}
VORNAK_WORLD_BUILTIN(rectangle_in_triangle) {
    result =
        RValue_MakeReal(Rectangle_InTriangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                             F(args, 5), F(args, 6), F(args, 7), F(args, 8), F(args, 9)));
}

} // namespace vornak
