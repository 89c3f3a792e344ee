#include "game/hud/hud_canvas.h"
#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The status panel on screen with its soft drop shadow, the row of active buffs beside it with
// their remaining seconds, and the gas tank count.
namespace vornak::game::hud {
namespace {

constexpr double kBuffIconScale = 2;

// The shadow's offsets are screen pixels, whatever the port or the display's scale.
void ComposePanel(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value alpha = code.Self(var::ui_alpha);
    code.Call(builtin::draw_set_alpha, alpha);
    const Value surface = code.Self(var::new_ui);
    if (!code.Call(builtin::surface_exists, surface)) return;
    const struct {
        double x, y, colour, alphaFactor;
    } passes[] = {{-2, 2, kBlack, 0.3}, {-5, 5, kBlack, 0.3}, {-7, 7, kBlack, 0.3}, {0, 0, kWhite, 1}};
    const Value xscale = Canvas_XScale(code, kPanelCanvas, pass.hud_gui_xscale);
    const Value yscale = Canvas_YScale(code, kPanelCanvas, pass.hud_gui_yscale);
    for (const auto& [x, y, colour, factor] : passes) {
        code.Call(builtin::draw_surface_ext, surface, x, y, xscale, yscale, 0, colour, factor * alpha);
    }
}

// Two black copies make the shadow under the silver number.
void DrawSeconds(GuiPass& pass, const Value& buffX, const Value& buffY, const Value& seconds) {
    GameCode& code = pass.code;
    const Value text = code.Call(builtin::string, seconds);
    const auto draw = [&](double dx, double dy) {
        code.Call(builtin::draw_text_transformed, (buffX + dx) * pass.hud_gui_xscale,
                  (buffY + dy) * pass.hud_gui_yscale, text, 0.75 * pass.port_xscale, 0.75 * pass.port_yscale,
                  0);
    };
    code.Call(builtin::draw_set_colour, kBlack);
    draw(-21, 24);
    draw(-22.5, 23.5);
    code.Call(builtin::draw_set_colour, kSilver);
    draw(-23, 23);
}

// Icons of any width stand 10 units apart; the list's size is read again on every pass, as the
// row is rebuilt from the list every frame.
void DrawBuffs(GuiPass& pass) {
    GameCode& code = pass.code;
    pass.panel_x = 32;
    pass.panel_y = 18;
    Value buffX = pass.panel_x + 148;
    const Value buffY = pass.panel_y + 56;
    code.Call(builtin::draw_set_font, code.Global(var::font_hud_numbers));
    code.Call(builtin::draw_set_halign, 1);
    code.Call(builtin::draw_set_colour, kSilver);
    const Value buffs = code.Global(var::player_buffs);
    for (Value i = 0; i < code.Call(builtin::ds_list_size, buffs); i += 1) {
        const Value entry = code.Call(builtin::ds_list_find_value, buffs, i);
        if (code.Script(scr_buff_get_property, entry, 4, 0)) continue;
        const Value icon = code.Script(scr_buff_get_property, entry, 2, spr::spr_default_icon);
        const Value frame = code.Script(scr_buff_get_property, entry, 3, spr::spr_default_icon);
        code.Call(builtin::draw_sprite_ext, icon, frame, buffX * pass.hud_gui_xscale,
                  buffY * pass.hud_gui_yscale, kBuffIconScale * pass.port_xscale,
                  kBuffIconScale * pass.port_yscale, 0, kWhite, code.Self(var::ui_alpha));
        buffX += code.Call(builtin::sprite_get_width, icon) + 10;
        const Value remaining = entry.at(1);
        if (remaining > 0) DrawSeconds(pass, buffX, buffY, code.Call(builtin::ceil, remaining / 30));
    }
}

void DrawGasTanks(GuiPass& pass) {
    GameCode& code = pass.code;
    code.Call(builtin::draw_set_font, code.Global(var::font_hud_numbers));
    code.Call(builtin::draw_set_colour, kSilver);
    code.Call(builtin::draw_set_halign, 2);
    code.Call(builtin::draw_text_transformed, (pass.panel_x + 130) * pass.hud_gui_xscale,
              (pass.panel_y + 83) * pass.hud_gui_yscale, code.Self(var::player_gas_tanks), pass.port_xscale,
              pass.port_yscale, 0);
}

} // namespace

void ComposePanelAndBuffs(GuiPass& pass) {
    ComposePanel(pass);
    DrawBuffs(pass);
    DrawGasTanks(pass);
}

} // namespace vornak::game::hud
