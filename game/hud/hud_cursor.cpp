#include "game/hud/hud_gui_pass.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The pointer: the crosshair at the mouse, or with a pad the aim mark where the aiming player
// points. Both are drawn at the world's size, so they follow the camera's zoom.
namespace vornak::game::hud {
namespace {

constexpr int32_t kCrosshair = spr::spr_1687;
constexpr double kActAim = 6;

bool InventoryShows(GameCode& code) {
    return code.Call(builtin::instance_exists, obj::obj_inventory_window) &&
           code.On(obj::obj_inventory_window, var::visible);
}

} // namespace

void DrawCursor(GuiPass& pass) {
    GameCode& code = pass.code;
    if (code.Global(var::input_type) == 1) {
        code.With(obj::obj_player, [&] {
            if (code.Self(var::current_act) != kActAim) return;
            RefreshWorldToGui(pass);
            const Value x = (code.Self(var::aim_x) - pass.cam_x) * pass.world_to_gui_x * pass.port_xscale;
            const Value y = (code.Self(var::aim_y) - pass.cam_y) * pass.world_to_gui_y * pass.port_yscale;
            code.Call(builtin::draw_sprite_ext, kCrosshair, 0, x, y, pass.world_to_gui_x * pass.port_xscale,
                      pass.world_to_gui_y * pass.port_yscale, 0, kWhite, 1);
        });
        return;
    }
    if (InventoryShows(code)) return;
    code.Call(builtin::draw_sprite_ext, kCrosshair, 0, code.Call(builtin::device_mouse_x_to_gui, 0),
              code.Call(builtin::device_mouse_y_to_gui, 0), pass.world_to_gui_x * pass.port_xscale,
              pass.world_to_gui_y * pass.port_yscale, 0, kWhite, code.Self(var::ui_alpha));
}

} // namespace vornak::game::hud
