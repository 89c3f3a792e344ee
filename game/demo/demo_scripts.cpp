#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The engine demo's scripts: the walkers' movement and the counter's step count.
namespace vornak::game {

// x += speed; if (x >= width) x -= width; if (x < 0) x += width; return x
RValue& scr_demo_walk(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_demo_walk", self, other, argc, args);
    code.Line(1);
    Value x = code.Argument(0) + code.Argument(1);
    const Value width = code.Argument(2);
    code.Line(2);
    if (x >= width) x = x - width;
    code.Line(3);
    if (x < 0) x = x + width;
    code.Line(4);
    return code.Return(result, x);
}

// return argument0 + 1
RValue& scr_demo_count(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_demo_count", self, other, argc, args);
    code.Line(1);
    return code.Return(result, code.Argument(0) + 1);
}

} // namespace vornak::game
