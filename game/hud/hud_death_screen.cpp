/*
 * Lays the band and glow near the bottom of view port 0, measures the localised line, then draws
 * it three times over them. One fade value drives everything: the sprites take it as an argument,
 * the text through the draw state.
 */
#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The continue prompt after the player's death: a dark band, a red glow and one localised line
// centred by its widest line, with a two-copy shadow.
namespace vornak::game::hud {

void DrawDeathScreen(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value fade = code.Self(var::death_button);
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    code.Call(builtin::draw_set_alpha, fade);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_set_halign, 0);
    const Value width = code.Call(builtin::view_get_wport, 0);
    const Value height = code.Call(builtin::view_get_hport, 0);
    const Value py = pass.port_yscale;
    code.Call(builtin::draw_sprite_ext, kBacking, 1, width * 0.5, height - 58 * py, 0.5 * pass.port_xscale,
              0.3 * py, 0, kBlack, 0.75 * fade);
    code.Call(builtin::draw_sprite_ext, kBacking, 1, width * 0.5, height - 64 * py, 0.5 * pass.port_xscale,
              0.3 * py, 0, kRed, 0.5 * fade);
    const Value text =
        code.Script(scr_text_convert_buttons,
                    code.Script(scr_localization_get_text, "Continue_Screens", "death_continue"));
    const Value glyphs = code.Global(var::button_prompts);
    // Measured with the same text, glyphs and scale as the draws below, so the width fits what is
    // drawn. Entry 1 is that width: 400 in a 1280 port puts the left edge at 640 - 200 = 440.
    const Value layout = code.Script(scr_draw_text_colors_get_data, width * 0.5, height - 96 * py, text, -1,
                                     -1, -1, glyphs, pass.port_xscale, py, 1);
    const Value x = width * 0.5 - layout.at(1) * 0.5;
    // Lowest copy first: 92 and 94 are the black shadow, and 96 turns white and lands on top.
    for (double lift : {92, 94, 96}) {
        if (lift == 96) code.Call(builtin::draw_set_colour, kWhite);
        code.Script(scr_draw_text_colors, x, height - lift * py, text, -1, -1, -1, glyphs, pass.port_xscale,
                    py, 1);
    }
}

} // namespace vornak::game::hud
