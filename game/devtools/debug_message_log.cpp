#include "game/devtools/console_state.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game's diagnostics: every line reaches the debug output; while the console exists it also
// shows the line, named after its sender, and collects the warnings for the end-of-game report,
// every one for as long as the console lives.
namespace vornak::game {

// scr_debug_message(text)
RValue& scr_debug_message(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_debug_message", self, other, argc, args);
    code.Line(1);
    const Value text = code.Argument(0);
    code.Call(builtin::show_debug_message, text);
    code.Line(2);
    const Value sender =
        code.Call(builtin::object_get_name,
                  code.SelfInstance() != nullptr ? code.Self(var::object_index).Get() : Value(-1));
    const Value tag("[Warning]");
    code.Line(3);
    code.With(obj::obj_debugger, [&] {
        if (code.Call(builtin::string_count, tag, text) == 1) {
            const Value line = code.Call(builtin::string_replace, text, tag, "[" + sender + "] ");
            code.Self(var::debug_messages) += line + "\n";
        }
        devtools::Console_PushLine(code, var::debug_message,
                                   "[" + sender + "] " + code.Call(builtin::string_replace, text, tag, ""));
    });
    return code.Return(result, 0);
}

// scr_log_error(text): the debug output alone.
RValue& scr_log_error(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_log_error", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::show_debug_message, code.Argument(0));
    return code.Return(result, 0);
}

} // namespace vornak::game
