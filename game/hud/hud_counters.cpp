/*
 * Draws the emblem, then the level points, then the item counts, all from the shared pass and the
 * display's own variables. The order matters: the first two place themselves by the panel_y the
 * pass arrives with, and the last step overwrites it. The counts also rely on the right alignment,
 * white colour and ui_alpha that the level points leave set.
 */
#include "game/facade/script_constants.h"
#include "game/hud/hud_canvas.h"
#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level emblem with its level-up shine, the unspent level points, and the counts of the
// potions and the three quick-use items at the points of the panel's cross.
namespace vornak::game::hud {
namespace {

constexpr int32_t kEmblem = spr::spr_1682;

void DrawEmblem(GuiPass& pass, const Value& x, const Value& y) {
    GameCode& code = pass.code;
    const Value shine = code.Self(var::level_shine);
    const Value rotation = code.Self(var::level_shine_rotation);
    const Value alpha = code.Self(var::ui_alpha);
    // Additive glow beneath the emblem, larger than it by level_shine_expand: a shine of 0.5 with
    // an expand of 0.25 gives 1.5 here against 1.25 for the emblem. Normal blending must be back
    // before the plain copies are drawn.
    if (shine > 0) {
        const Value grown = 1 + shine * 0.5 + code.Self(var::level_shine_expand);
        code.Call(builtin::gpu_set_blendmode, 1);
        code.Call(builtin::draw_sprite_ext, kEmblem, 1, x, y, grown * pass.port_xscale,
                  grown * pass.port_yscale, 100 * rotation, kOrange, shine * 2 * alpha);
        code.Call(builtin::gpu_set_blendmode, 0);
    }
    const Value scale = 1 + shine * 0.5;
    code.Call(builtin::draw_sprite_ext, kEmblem, 0, x, y, scale * pass.port_xscale, scale * pass.port_yscale,
              135 * rotation, kWhite, alpha);
    // Orange tint over the same emblem, with matching scale and angle so that the two coincide. At
    // rotation 0 its alpha is 0 and only the white copy shows.
    code.Call(builtin::draw_sprite_ext, kEmblem, 0, x, y, scale * pass.port_xscale, scale * pass.port_yscale,
              135 * rotation, kOrange, rotation * 0.5 * alpha);
}

void DrawCount(GuiPass& pass, const Value& x, const Value& y, const Value& count) {
    pass.code.Call(builtin::draw_text_transformed, x, y, pass.code.Call(builtin::string, count),
                   pass.port_xscale, pass.port_yscale, 0);
}

// The overlay follows the shine alone, whatever the display's fade.
void DrawLevelPoints(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value x = (pass.panel_x + code.Self(var::xp_pos_x) + 34) * pass.hud_gui_xscale;
    const Value y = (pass.panel_y + code.Self(var::xp_pos_y) - 8) * pass.hud_gui_yscale;
    const Value points = code.Self(var::level_points);
    code.Call(builtin::draw_set_halign, 2);
    code.Call(builtin::draw_set_colour, kWhite);
    DrawCount(pass, x, y, points);
    code.Call(builtin::draw_set_colour, kOrange);
    // Text takes its alpha from the draw state, so the second, orange copy fades with the shine
    // and ui_alpha has to be set again afterwards.
    code.Call(builtin::draw_set_alpha, code.Self(var::level_shine) * 0.5);
    DrawCount(pass, x, y, points);
    code.Call(builtin::draw_set_alpha, code.Self(var::ui_alpha));
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_halign, 2);
}

void DrawQuickUseCounts(GuiPass& pass) {
    GameCode& code = pass.code;
    // Measured up from the canvas bottom: with the surface present, 540 - 18 = 522, so the row
    // below sits at 452 and the potions at 500 before scaling. The new panel_y stays in the pass
    // after the return.
    pass.panel_y = Canvas_Height(code, kPanelCanvas) - 18;
    const Value x = (pass.panel_x + 72) * pass.hud_xscale * pass.port_xscale;
    const Value y = (pass.panel_y - 70) * pass.hud_yscale * pass.port_yscale;
    const Value stepX = 48 * pass.hud_xscale * pass.port_xscale;
    const Value stepY = 48 * pass.hud_yscale * pass.port_yscale;
    const Value centreX = x + 19 * pass.hud_xscale * pass.port_xscale;
    DrawCount(pass, centreX, y + stepY, code.Self(var::player_health_potions));
    const Value equipment = code.Global(var::player_equipment);
    // Equipment list index and direction in steps of 48 units from the cross's centre: 9 left, 10
    // up, 11 right. The potions took the point below.
    const struct {
        int32_t slot;
        double dx, dy;
    } slots[] = {{9, -1, 0}, {10, 0, -1}, {11, 1, 0}};
    for (const auto& [slot, dx, dy] : slots) {
        const Value item = code.Call(builtin::ds_list_find_value, equipment, slot);
        // An entry of -1 has no item to ask an amount of, so its point stays blank.
        if (item == -1) continue;
        DrawCount(pass, centreX + dx * stepX, y + dy * stepY, code.Script(scr_item_get_amount, item));
    }
}

} // namespace

void DrawCounters(GuiPass& pass) {
    GameCode& code = pass.code;
    DrawEmblem(pass, (pass.panel_x + code.Self(var::xp_pos_x)) * pass.hud_gui_xscale,
               (pass.panel_y + code.Self(var::xp_pos_y)) * pass.hud_gui_yscale);
    DrawLevelPoints(pass);
    DrawQuickUseCounts(pass);
}

} // namespace vornak::game::hud
