#include "game/hud/hud_canvas.h"
#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The health bars of the awake enemies, laid out on the display's 1920 x 1080 canvas: a small
// bar of cells over each enemy that has noticed the player, and one wide bar with its name at
// the bottom of the screen for a boss.
namespace vornak::game::hud {
namespace {

constexpr int32_t kEliteMark = spr::spr_1684;
constexpr double kCell = 16;
constexpr double kBossScale = 2;
constexpr double kBossCell = kCell * kBossScale;
constexpr double kBossX = 960;
constexpr double kBossY = 1016;
constexpr double kBossRow = kBossY - kBossCell;
/// How far the boss bar's caps, drawn half a cell inside its ends at twice their size, reach past
/// them; the backing reaches a whole boss cell further on each side.
constexpr double kBossCapOverhang = 16;
constexpr double kBossBackingMargin = kBossCapOverhang + kBossCell;
/// The boss's name in silver, over its black shadow two pixels lower.
constexpr double kBossNameY = 942, kBossNameShadowY = 944;

struct Bar {
    Value width, halfWidth, fillWidth, cells;
};

// Differs from the script: a bar of no full health has no share of it to show (0 would divide by
// zero), so it is drawn empty.
Bar Measure(GameCode& code, const Value& width, double cell) {
    const Value full = code.Self(var::full_hp);
    const Value share = full > 0 ? code.Call(builtin::max, code.Self(var::hp), 0) / full : Value(0);
    return {width, width * 0.5, width * share, code.Call(builtin::ceil, width / cell)};
}

Value CellPart(GameCode& code, const Value& width, const Value& j, double cell) {
    return code.Call(builtin::min, (width - j * cell) / cell, 1);
}

void DrawEnemyBar(GuiPass& pass) {
    GameCode& code = pass.code;
    RefreshWorldToGui(pass);
    const Value alpha = code.Self(var::health_alpha);
    const bool showing =
        code.Self(var::seen_player) && code.Self(var::hp) > 0 && code.Self(var::health_sprite) != -1;
    if (showing) {
        code.Self(var::health_alpha) = code.Call(builtin::lerp, alpha, 1, 0.25 * pass.delta);
    } else if (alpha > 0) {
        code.Self(var::health_alpha) = code.Call(builtin::lerp, alpha, 0, 0.25 * pass.delta);
    }
    const Value shown = code.Self(var::health_alpha);
    if (!(shown > 0)) return;
    const Value x = code.Call(builtin::round, code.Self(var::x) - pass.cam_x) * pass.world_to_gui_x;
    const Value yoffset = code.Call(builtin::sprite_get_yoffset, code.Self(var::health_sprite));
    const Value y =
        code.Call(builtin::round, code.Self(var::y) - (pass.cam_y + yoffset)) * pass.world_to_gui_y;
    const Bar bar = Measure(code, code.Self(var::health_width) * pass.world_to_gui_x, kCell);
    const Value top = y - kCell;
    code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 2, x - bar.halfWidth + 8, top, -1, 1, 0, kWhite,
              shown);
    code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 2, x + bar.halfWidth - 8, top, 1, 1, 0, kWhite,
              shown);
    Value cellX = -bar.halfWidth;
    for (Value j = 0; j < bar.cells; j += 1) {
        code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 0, x + cellX, top,
                  CellPart(code, bar.width, j, kCell), 1, 0, kWhite, shown);
        const Value fill = CellPart(code, bar.fillWidth, j, kCell);
        if (fill > 0)
            code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 1, x + cellX, top, fill, 1, 0, kWhite,
                      shown);
        cellX += kCell;
    }
    if (!code.Self(var::elite)) return;
    const Value markOffset = bar.halfWidth + 14;
    code.Call(builtin::draw_sprite_ext, kEliteMark, 0, x - markOffset, y - 6, 1, 1, 0, kWhite, shown);
    code.Call(builtin::draw_sprite_ext, kEliteMark, 0, x + markOffset, y - 6, 1, 1, 0, kWhite, shown);
}

// Fades in by a tenth per frame while the boss lives; halves away (and snaps to 0 under 0.1)
// once it is dead.
void FadeBossBar(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value alpha = code.Self(var::health_alpha);
    if (code.Self(var::hp) > 0) {
        code.Self(var::health_alpha) = code.Call(builtin::min, alpha + 0.1 * pass.delta, 1);
    } else if (alpha > 0) {
        code.Self(var::health_alpha) = alpha * 0.5 * pass.delta;
        if (code.Self(var::health_alpha) < 0.1) code.Self(var::health_alpha) = 0;
    }
}

// Differs from the script: the backing is drawn at its image's own width (times the fade). Its
// image shares its size with the text banner, which the menus, the death screen and the credits
// draw at fixed shares of it, so it stays 640 pixels wide, narrower than a boss's bar of 768
// pixels and its caps: the backing is stretched to span the bar, its caps and a cell beyond them,
// and grows and shrinks with the bar as it fades. Its height is the script's.
void DrawBossBacking(GameCode& code, const Bar& bar, const Value& alpha) {
    const Value span = bar.width + 2 * kBossBackingMargin * alpha;
    const Value xscale = span / code.Call(builtin::sprite_get_width, kBacking);
    code.Call(builtin::draw_sprite_ext, kBacking, 0, kBossX, kBossY, xscale, alpha, 0, kWhite, alpha);
}

void DrawBossCaps(GameCode& code, const Bar& bar) {
    code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 2, kBossX - bar.halfWidth + 16, kBossRow,
              -kBossScale, kBossScale, 0, kWhite, 1);
    code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 2, kBossX + bar.halfWidth - 16, kBossRow,
              kBossScale, kBossScale, 0, kWhite, 1);
}

void DrawBossBar(GuiPass& pass) {
    GameCode& code = pass.code;
    const bool alive = code.Self(var::hp) > 0;
    if (!((code.Self(var::seen_player) && alive) || code.Self(var::health_alpha) > 0)) {
        return;
    }
    FadeBossBar(pass);
    const Value alpha = code.Self(var::health_alpha);
    const Bar bar = Measure(
        code, code.Self(var::health_width) * (1920 / code.Global(var::game_width)) * kBossScale * alpha,
        kBossCell);
    DrawBossBacking(code, bar, alpha);
    DrawBossCaps(code, bar);
    Value cellX = -bar.halfWidth;
    for (Value j = 0; j < bar.cells; j += 1) {
        const Value width = CellPart(code, bar.width, j, kBossCell);
        code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 0, kBossX + cellX, kBossRow,
                  width * kBossScale, kBossScale, 0, kWhite, 1);
        const Value fill = CellPart(code, bar.fillWidth, j, kBossCell);
        if (fill > 0) {
            code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 1, kBossX + cellX, kBossRow,
                      fill * kBossScale, kBossScale, 0, kWhite, 1);
        }
        code.Call(builtin::draw_sprite_ext, spr::spr_bar_tiles, 4, kBossX + cellX, kBossRow,
                  width * kBossScale, kBossScale, 0, kWhite, 1);
        cellX += kBossCell;
    }
    DrawBossCaps(code, bar);
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    code.Call(builtin::draw_set_halign, 1);
    code.Call(builtin::draw_set_alpha, alpha);
    const Value name = code.Self(var::boss_name);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_text, kBossX, kBossNameShadowY, name);
    code.Call(builtin::draw_set_colour, kSilver);
    code.Call(builtin::draw_text, kBossX, kBossNameY, name);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_halign, 0);
}

} // namespace

// Without the deactivation handler there is no list of awake enemies, and no bar to draw; the
// canvas waits for the pool to make it.
void DrawHealthBars(GuiPass& pass) {
    GameCode& code = pass.code;
    if (!Canvas_SetTarget(code, kBarsCanvas)) return;
    code.Call(builtin::draw_clear_alpha, kBlack, 0);
    if (code.Call(builtin::instance_exists, obj::obj_enemy_deactivation_handler)) {
        code.Self(var::enemy_list) = code.On(obj::obj_enemy_deactivation_handler, var::enemy_list_active);
        const Value list = code.Self(var::enemy_list);
        const Value count = code.Call(builtin::ds_list_size, list);
        for (Value i = 0; i < count; i += 1) {
            const Value enemy = code.Call(builtin::ds_list_find_value, list, i);
            code.With(enemy.int32(), [&] {
                if (code.Self(var::boss_name) != "") {
                    DrawBossBar(pass);
                } else {
                    DrawEnemyBar(pass);
                }
            });
        }
    }
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::surface_reset_target);
}

void ComposeHealthBars(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value surface = code.Self(var::healthbar_surf);
    if (!code.Call(builtin::surface_exists, surface)) return;
    code.Call(builtin::draw_surface_ext, surface, 0, 0, Canvas_XScale(code, kBarsCanvas, pass.port_xscale),
              Canvas_YScale(code, kBarsCanvas, pass.port_yscale), 0, kWhite, code.Self(var::ui_alpha));
}

} // namespace vornak::game::hud
