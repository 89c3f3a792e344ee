#pragma once

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game_content.h"

/// The display's GUI pass: one event whose sections run in a fixed order, each a function of
/// its own, sharing the event's locals through one GuiPass.
namespace vornak::game::hud {

/// The locals of one run of the GUI pass, and the globals the sections read every frame.
struct GuiPass {
    explicit GuiPass(GameCode& gameCode);

    GameCode& code;
    Value delta;
    bool paused;
    Value hud_xscale, hud_yscale, port_xscale, port_yscale, hud_gui_xscale, hud_gui_yscale;
    Value cam_x, cam_y, cam_zoom, world_to_gui_x, world_to_gui_y;
    Value panel_x, panel_y;
    Value prompt_line;
};

/// The soft blob behind texts and prompts (sub-image 1) and behind the boss bar (sub-image 0).
inline constexpr int32_t kBacking = spr::spr_1679;

/// The camera's zoom.
/// Differs from the script: 1 without a camera or with a zoom of 0, which would scale by infinity.
Value CameraZoom(GuiPass& pass);
/// The world-to-GUI factors for the camera's zoom, into the pass's locals.
void RefreshWorldToGui(GuiPass& pass);

void SetUpScales(GuiPass& pass);
void AdjustWorldBrightness(GuiPass& pass);
void SetUpCamera(GuiPass& pass);
void BeatHeart(GuiPass& pass);
void DrawLootSparkles(GuiPass& pass);
void DrawButtonPrompt(GuiPass& pass);
void DrawHealthBars(GuiPass& pass);
void ComposeHealthBars(GuiPass& pass);
void DrawCursor(GuiPass& pass);
void RunMessageQueues(GuiPass& pass);
void ComposePanelAndBuffs(GuiPass& pass);
void DrawCounters(GuiPass& pass);
void DrawDeathScreen(GuiPass& pass);
void DrawInventoryOverlays(GuiPass& pass);
void DrawBrightnessOverlay(GuiPass& pass);

} // namespace vornak::game::hud
