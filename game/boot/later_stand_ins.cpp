#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Scripts that the boot calls and that other parts of the game build, in the reduced form they
// have until their own feature replaces them; docs/game-stand-ins.md lists them.
namespace vornak::game {

// The developer console's log: until the console is built its lines go to the debug log alone.
RValue& scr_debug_message(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_debug_message", self, other, argc, args);
    code.Call(builtin::show_debug_message, code.Argument(0));
    return result;
}

// The developer console's error line: until the console is built it is one line of the debug log.
RValue& scr_log_error(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_log_error", self, other, argc, args);
    code.Call(builtin::show_debug_message, code.Argument(0));
    return code.Return(result, Value(0));
}

} // namespace vornak::game
