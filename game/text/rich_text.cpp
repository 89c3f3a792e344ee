#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game/text/rich_text_layout.h"

// The two rich text scripts: one draws a text with its colours and icons, the other sizes the
// same text for a box without drawing, so it also serves step and create events.
namespace vornak::game {

// scr_draw_text_colors(x, y, text[, character limit, wrap width, height limit, icon sprite,
// x scale, y scale, icon scale]): draws the text and returns [stopped, width, height, limit
// reached]; the draw colour is the caller's again afterwards
RValue& scr_draw_text_colors(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_draw_text_colors", self, other, argc, args);
    code.Line(1);
    return code.Return(result, RichText_Layout(code, RichTextMode::Draw));
}

// scr_draw_text_colors_get_data(same arguments): the metrics of the same layout, nothing drawn;
// lines advance by the base height alone and an empty line by 0.85 of it
RValue& scr_draw_text_colors_get_data(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                      RValue** args) {
    GameCode code("wzl_Script_scr_draw_text_colors_get_data", self, other, argc, args);
    code.Line(1);
    return code.Return(result, RichText_Layout(code, RichTextMode::Measure));
}

} // namespace vornak::game
