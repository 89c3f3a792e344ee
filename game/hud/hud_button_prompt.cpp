#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The interaction prompt at the player's feet: a dark blob with a red core under the pad's
// interact glyph or the keyboard label, fading with the target the player object sets.
namespace vornak::game::hud {
namespace {

constexpr double kOutlineRadius = 2;
constexpr double kLabelLift = 4;

struct Offset {
    double dx, dy, colour, alphaFactor;
};

// Offsets are design pixels: scaled by the port.
void DrawCopies(GuiPass& pass, const Value& sprite, double frame, const Value& x, const Value& y,
                const Value& xscale, const Value& yscale, std::initializer_list<Offset> copies) {
    const Value alpha = pass.code.Self(var::button_prompt_alpha);
    for (const Offset& copy : copies) {
        pass.code.Call(builtin::draw_sprite_ext, sprite, frame, x + copy.dx * pass.port_xscale,
                       y + copy.dy * pass.port_yscale, xscale, yscale, 0, copy.colour,
                       alpha * copy.alphaFactor);
    }
}

void DrawKeyboardLabel(GuiPass& pass, const Value& x, const Value& y) {
    GameCode& code = pass.code;
    code.Call(builtin::draw_set_font, code.Global(var::font_inventory_new));
    code.Call(builtin::draw_set_alpha, code.Self(var::button_prompt_alpha));
    code.Call(builtin::draw_set_halign, 1);
    code.Call(builtin::draw_set_valign, 1);
    code.Call(builtin::draw_set_colour, kBlack);
    const Value label = code.Script(scr_text_convert_buttons, "[Y]");
    const Value top = y - kLabelLift * pass.port_yscale;
    for (double angle = 0; angle < 360; angle += 22.5) {
        code.Call(builtin::draw_text_transformed,
                  x + code.Call(builtin::lengthdir_x, kOutlineRadius * pass.port_xscale, angle),
                  top + code.Call(builtin::lengthdir_y, kOutlineRadius * pass.port_yscale, angle), label,
                  pass.port_xscale, pass.port_yscale, 0);
    }
    code.Call(builtin::draw_set_colour, kSilver);
    code.Call(builtin::draw_text_transformed, x, top, label, pass.port_xscale, pass.port_yscale, 0);
    code.Call(builtin::draw_set_valign, 0);
    code.Call(builtin::draw_set_halign, 0);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
}

} // namespace

// The fade runs while paused too; the prompt is only drawn while the game runs, and only at a
// player: with none there is nowhere to put it.
void DrawButtonPrompt(GuiPass& pass) {
    GameCode& code = pass.code;
    code.Self(var::button_prompt_alpha) =
        code.Call(builtin::lerp, code.Self(var::button_prompt_alpha),
                  code.Self(var::button_prompt_alpha_target), 0.25 * pass.delta);
    if (!(code.Self(var::button_prompt_alpha) > 0) || pass.paused) return;
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
    const Value x = code.Call(builtin::round, code.On(obj::obj_player, var::x) - pass.cam_x) *
                    pass.world_to_gui_x * pass.port_xscale;
    const Value y = code.Call(builtin::round, code.On(obj::obj_player, var::y) - pass.cam_y + 12) *
                    pass.world_to_gui_y * pass.port_yscale;
    DrawCopies(pass, kBacking, 1, x, y, 0.1 * pass.port_xscale, 0.15 * pass.port_yscale,
               {{0, 6, kBlack, 0.55},
                {2, 4, kBlack, 0.25},
                {-2, 4, kBlack, 0.25},
                {2, -4, kBlack, 0.25},
                {-2, -4, kBlack, 0.25},
                {0, 0, kRed, 0.45}});
    if (code.Global(var::input_type) == 1) {
        DrawCopies(pass, code.Global(var::button_prompts), 3, x, y, pass.port_xscale, pass.port_yscale,
                   {{2, 0, kBlack, 0.25}, {-2, 0, kBlack, 0.25}, {0, 4, kBlack, 0.25}, {0, 0, kWhite, 1}});
    } else {
        DrawKeyboardLabel(pass, x, y);
    }
}

} // namespace vornak::game::hud
