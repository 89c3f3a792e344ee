#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// While the game handler loads the settings or a saved game, the boot object shows the
// localised "loading" at the bottom right of the GUI, once there is a text table to take it from.
namespace vornak::game {
namespace {

/// Distance of the text's corner from the GUI's bottom-right corner, in GUI pixels.
constexpr double kMargin = 16;

bool LoadUnderWay(GameCode& code) {
    bool busy = false;
    code.With(obj::obj_game_handler,
              [&] { busy = busy || code.Self(var::load_settings) || code.Self(var::load_game); });
    return busy;
}

} // namespace

// if ((obj_game_handler.load_settings || obj_game_handler.load_game) && the table is loaded)
//     draw_text(gui right, gui bottom, scr_localization_get_text("BATCH2", "loading")) in font_loading
void obj_init_Draw_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_init_Draw_75", self, other);
    code.Line(1);
    if (!LoadUnderWay(code)) return;
    if (!code.Call(builtin::ds_exists, code.Global(var::localization_data), kDsTypeMap)) return;
    code.Line(2);
    code.Call(builtin::draw_set_font, code.Global(var::font_loading));
    code.Call(builtin::draw_set_halign, kAlignRight);
    code.Call(builtin::draw_set_valign, kAlignBottom);
    code.Line(3);
    code.Call(builtin::draw_text, code.Call(builtin::display_get_gui_width) - kMargin,
              code.Call(builtin::display_get_gui_height) - kMargin,
              code.Script(scr_localization_get_text, "BATCH2", "loading"));
    code.Line(4);
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Call(builtin::draw_set_valign, kAlignTop);
}

} // namespace vornak::game
