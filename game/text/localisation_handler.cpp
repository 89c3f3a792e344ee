#include <string>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The localisation handler: reads the localisation file once at start-up through the file
// request queue, decodes it into global.localization_data, builds the run-time fonts and shows
// a growing loading line while the boot room is on screen.
namespace vornak::game {
namespace {

constexpr double kNoTable = -1;
constexpr double kFirstCharLimit = 8;
constexpr int kLoadingDots = 187;
constexpr double kLineLeft = 8;
constexpr double kLineAboveBottom = 32;
constexpr double kBootRoom = 0;

std::string LoadingLine() {
    return "Loading localization files" + std::string(kLoadingDots, '.');
}

} // namespace

// event_inherited()
void obj_localization_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_localization_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Requests the file unless the table is already in place, sets the loading line, builds the fonts.
void obj_localization_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_localization_handler_Create_0", self, other);
    code.Line(1);
    if (code.Global(var::localization_data) == kNoTable) {
        code.Line(2);
        code.Self(var::locals_csv_file_id) =
            code.Script(scr_file_load, "vornak_localisation.txt", "vornak_localisation");
        code.Line(3);
        code.Self(var::loaded) = Value::Bool(false);
        code.Line(4);
        code.Call(builtin::show_debug_message, "-> Localisation file load start");
    } else {
        code.Line(6);
        code.Self(var::loaded) = Value::Bool(true);
    }
    code.Line(8);
    code.Self(var::char_limit) = kFirstCharLimit;
    code.Line(9);
    code.Self(var::text) = Value(LoadingLine());
    code.Line(10);
    code.Script(scr_set_fonts);
}

// Polls the request until the file's text arrives and hands it to the decoder exactly as read.
void obj_localization_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_localization_handler_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::loaded)) return;
    code.Line(2);
    const Value text = code.Script(scr_file_open, code.Self(var::locals_csv_file_id));
    code.Line(3);
    if (text == "") return;
    code.Line(4);
    code.Self(var::loaded) = Value::Bool(true);
    code.Line(5);
    code.Global(var::localization_data) = code.Call(builtin::json_decode, text);
}

// Draws the loading line one character longer each frame; outside the boot room it draws this
// last time and hides.
void obj_localization_handler_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_localization_handler_Draw_64", self, other);
    code.Line(1);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Line(2);
    code.Script(scr_draw_text_colors, kLineLeft, code.Call(builtin::view_get_hport, 0) - kLineAboveBottom,
                code.Self(var::text), code.Self(var::char_limit));
    code.Line(3);
    code.Self(var::char_limit) += 1;
    code.Line(4);
    if (code.Self(var::room) != kBootRoom) code.Self(var::visible) = Value::Bool(false);
}

} // namespace vornak::game
