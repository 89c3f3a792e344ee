/*
 * Draws the heads-up display for one draw event by handing a single GuiPass to each section in
 * turn. Scales and offsets travel between sections in its fields, so a section can depend on, or
 * overwrite, what an earlier one left there. The zoom helpers refill the world-to-GUI factors for
 * sections that place things in the world.
 */
#include "game/hud/hud_gui_pass.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {
namespace hud {

// The pause flag becomes a plain bool here, so the guards of one event agree even if a section
// changes the global.
GuiPass::GuiPass(GameCode& gameCode)
    : code(gameCode), delta(code.Global(var::delta)), paused(code.Global(var::pause)) {}

Value CameraZoom(GuiPass& pass) {
    if (!pass.code.Call(builtin::instance_exists, obj::obj_camera)) return 1;
    const Value zoom = pass.code.On(obj::obj_camera, var::cam_mem, 6);
    return zoom == 0 ? Value(1) : zoom;
}

void RefreshWorldToGui(GuiPass& pass) {
    pass.cam_zoom = CameraZoom(pass);
    // With a game width of 640, zoom 1 gives 3 and zoom 2 gives 1.5.
    pass.world_to_gui_x = 1920 / (pass.code.Global(var::game_width) * pass.cam_zoom);
    pass.world_to_gui_y = 1080 / (pass.code.Global(var::game_height) * pass.cam_zoom);
}

} // namespace hud

// The heads-up display reaches the screen here, section by section, in this order and under
// these guards.
void obj_UI_Draw_74(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_UI_Draw_74", self, other);
    hud::GuiPass pass(code);
    code.Line(1);
    hud::SetUpScales(pass);
    code.Line(2);
    hud::AdjustWorldBrightness(pass);
    code.Line(3);
    hud::SetUpCamera(pass);
    code.Line(4);
    if (code.Self(var::player_hp) > 0) hud::BeatHeart(pass);
    code.Line(5);
    if (!pass.paused) hud::DrawLootSparkles(pass);
    code.Line(6);
    hud::DrawButtonPrompt(pass);
    code.Line(7);
    if (!pass.paused && !code.Global(var::in_loading_screen)) {
        hud::DrawHealthBars(pass);
    }
    code.Line(8);
    // Not guarded like the drawing above: while paused, it shows what the bars surface already
    // holds.
    hud::ComposeHealthBars(pass);
    code.Line(9);
    if (!pass.paused) hud::DrawCursor(pass);
    code.Line(10);
    hud::RunMessageQueues(pass);
    code.Line(11);
    hud::ComposePanelAndBuffs(pass);
    code.Line(12);
    hud::DrawCounters(pass);
    code.Line(13);
    if (code.Self(var::death_button) > 0) hud::DrawDeathScreen(pass);
    code.Line(14);
    hud::DrawInventoryOverlays(pass);
    code.Line(15);
    hud::DrawBrightnessOverlay(pass);
}

} // namespace vornak::game
