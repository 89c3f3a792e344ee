#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor's fault report: logged, flagged on the reporting instance, pointed at on the map
// and shown in a modal box that names the object and its place.
namespace vornak::game {

// scr_editor_error(message), run by the reporting instance
RValue& scr_editor_error(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_editor_error", self, other, argc, args);
    code.Line(1);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    code.Call(builtin::instance_create_layer, x, y, "debug_instances", obj::obj_editor_in_error);
    code.Line(2);
    code.Self(var::in_error) = 1;
    code.Line(3);
    const Value message = code.Call(builtin::string, code.Argument(0));
    code.Script(scr_debug_message, "[EditMode] " + message);
    code.Line(4);
    code.Call(
        builtin::show_message,
        "EditMode ERROR\n" +
            code.Call(builtin::string, code.Call(builtin::object_get_name, code.Self(var::object_index))) +
            "\n" + message + "\n\nPlease check the object at..\nX: " + code.Call(builtin::string, x) +
            " | Y: " + code.Call(builtin::string, y));
    return result;
}

} // namespace vornak::game
