#include <cmath>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/hud/hud_canvas.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's status panel, painted into the display's own surface every frame: the tiled
// health, stamina and sanity bars, the frame with the experience bar, the sanity emblem and the
// quick-use cross. The GUI pass puts the surface on screen.
namespace vornak::game {
namespace {

constexpr double kTile = 16;
constexpr double kBarScale = 2;
constexpr int32_t kSanityTiles = spr::spr_1673;
constexpr int32_t kPanelFrame = spr::spr_1670;
constexpr int32_t kXpFill = spr::spr_1680;
constexpr int32_t kXpFlash = spr::spr_1681;
constexpr int32_t kSanityEmblem = spr::spr_1672;

struct PanelOrigin {
    double x = 32;
    double y = 18;
};

// A whole tile while it ends before `length`, otherwise only the part up to `length` (a part of
// no width draws nothing); whether the bar ended in this tile.
bool DrawTileToward(GameCode& code, double frame, const Value& length, const Value& tileStart, const Value& x,
                    const Value& y) {
    if (tileStart + kTile < length) {
        code.Call(builtin::draw_sprite, spr::spr_bar_tiles, frame, x, y);
        return false;
    }
    code.Call(builtin::draw_sprite_part, spr::spr_bar_tiles, frame, 0, 0, length - tileStart, kTile, x, y);
    return true;
}

void DrawHorizontalBar(GameCode& code, const Value& y, const Value& maximum, const Value& fill,
                       double fillFrame) {
    const Value barX = 118;
    const Value length = code.Call(builtin::ceil, maximum * kBarScale);
    const Value fillLength = code.Call(builtin::ceil, fill * kBarScale);
    const Value tiles = code.Call(builtin::ceil, maximum / kTile * kBarScale);
    for (Value i = 0; i < tiles; i += 1) {
        const Value tileStart = kTile * i;
        const Value x = barX + tileStart;
        DrawTileToward(code, 0, length, tileStart, x, y);
        DrawTileToward(code, fillFrame, fillLength, tileStart, x, y);
        if (DrawTileToward(code, 4, length, tileStart, x, y)) {
            code.Call(builtin::draw_sprite, spr::spr_bar_tiles, 2, barX + length - 8, y);
        }
    }
}

// Grows downward; the end is drawn once, in the tile the front reaches it, and the tiles after
// it draw only the (empty) fill parts.
void DrawSanityBar(GameCode& code, const PanelOrigin& panel) {
    const Value x = panel.x + 5;
    const Value top = panel.y + 94;
    const Value height = code.Call(builtin::ceil, code.Self(var::player_sanity_max) * kBarScale) / kBarScale;
    const Value fillLength = code.Self(var::player_sanity_current);
    const Value tiles = code.Call(builtin::ceil, code.Self(var::player_sanity_max) / kTile * kBarScale);
    code.Self(var::sanity_bar_end) = 0;
    for (Value i = 0; i < tiles; i += 1) {
        const Value tileStart = kTile * i;
        const Value tileEnd = tileStart + kTile;
        const Value y = top + tileStart;
        const bool ended{code.Self(var::sanity_bar_end)};
        if (tileEnd < height) {
            code.Call(builtin::draw_sprite, kSanityTiles, 0, x, y);
        } else if (!ended) {
            code.Call(builtin::draw_sprite_part, kSanityTiles, 0, 0, 0, kTile, height - tileStart, x, y);
        }
        if (tileEnd < fillLength) {
            code.Call(builtin::draw_sprite, kSanityTiles, 1, x, y);
        } else {
            code.Call(builtin::draw_sprite_part, kSanityTiles, 1, 0, 0, kTile, fillLength - tileStart, x, y);
        }
        if (tileEnd < height) {
            code.Call(builtin::draw_sprite, kSanityTiles, 2, x, y);
        } else if (!ended) {
            code.Self(var::sanity_bar_end) = 1;
            code.Call(builtin::draw_sprite_part, kSanityTiles, 2, 0, 0, kTile, height - tileStart - kTile, x,
                      y);
            code.Call(builtin::draw_sprite, kSanityTiles, 3, x, y);
        }
    }
}

void DrawFrameAndExperience(GameCode& code, const PanelOrigin& panel) {
    const Value xpX = panel.x + 44, xpY = panel.y + 72;
    code.Call(builtin::draw_sprite_ext, kPanelFrame, 1, panel.x, panel.y, 1, 1, 0, kWhite, 1);
    code.Call(builtin::draw_sprite_ext, kXpFlash, 0, xpX, xpY, 1,
              code.Call(builtin::min, code.Self(var::xp_amount_flash), 1), 0, kSilver, 1);
    code.Call(builtin::draw_sprite_ext, kXpFill, code.Self(var::xp_image), xpX, xpY, 1,
              code.Call(builtin::min, code.Self(var::xp_amount_current), 1), 0, kWhite, 1);
    code.Call(builtin::draw_sprite_ext, kPanelFrame, 0, panel.x, panel.y, 1, 1, 0, kWhite, 1);
}

void DrawEmblemAndOrnaments(GameCode& code, const PanelOrigin& panel) {
    const Value emblemX = panel.x + 44, emblemY = panel.y + 40;
    const Value sanity = code.Call(builtin::min, code.Self(var::player_sanity), 99);
    code.Call(builtin::draw_sprite, kSanityEmblem, std::trunc((sanity * 0.1).real()), emblemX, emblemY);
    code.Call(builtin::draw_sprite, spr::spr_1674, 0, panel.x, emblemY + 12);
    code.Call(builtin::draw_sprite, spr::spr_1675, 0, panel.x + 111, panel.y + 79);
}

// The potion below the cross's centre; the three quick-use slots left, up and right.
void DrawQuickUseCross(GameCode& code, const PanelOrigin& panel) {
    const Value bottom = hud::Canvas_Height(code, hud::kPanelCanvas) - 18;
    const Value crossX = panel.x + 72, crossY = bottom - 72;
    const bool keyboard = code.Global(var::input_type) == 0;
    code.Call(builtin::draw_sprite, spr::spr_quick_use_cross, keyboard ? 3 : 0, crossX, crossY);
    constexpr double kStep = 48;
    code.Call(builtin::draw_sprite, spr::spr_consumable_icons, 0, crossX, crossY + kStep);
    const struct {
        int32_t slot;
        double dx, dy;
    } slots[] = {{9, -kStep, 0}, {10, 0, -kStep}, {11, kStep, 0}};
    const Value equipment = code.Global(var::player_equipment);
    for (const auto& [slot, dx, dy] : slots) {
        const Value item = code.Call(builtin::ds_list_find_value, equipment, slot);
        if (item == -1) continue;
        code.Call(builtin::draw_sprite, code.Script(scr_item_get_icon, item),
                  code.Script(scr_item_get_icon_subimage, item), crossX + dx, crossY + dy);
    }
}

} // namespace

// The pool makes the surface in its draw-begin pass, a frame after the display asked for it.
void obj_UI_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_UI_Draw_0", self, other);
    code.Line(1);
    if (!hud::Canvas_SetTarget(code, hud::kPanelCanvas)) return;
    const PanelOrigin panel;
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Line(2);
    DrawHorizontalBar(code, panel.y + 9, code.Self(var::player_hp_max),
                      code.Self(var::player_hp) + code.Self(var::player_damage_taken), 1);
    code.Line(3);
    DrawHorizontalBar(code, panel.y + 33, code.Self(var::player_stamina_max), code.Self(var::player_stamina),
                      3);
    code.Line(4);
    DrawSanityBar(code, panel);
    code.Line(5);
    DrawFrameAndExperience(code, panel);
    code.Line(6);
    DrawEmblemAndOrnaments(code, panel);
    code.Line(7);
    DrawQuickUseCross(code, panel);
    code.Line(8);
    code.Call(builtin::surface_reset_target);
}

} // namespace vornak::game
