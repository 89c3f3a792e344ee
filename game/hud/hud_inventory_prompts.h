#pragma once

#include "game/hud/hud_gui_pass.h"

/// The inventory window's row of action prompts, run with the window as self.
namespace vornak::game::hud {

/// Builds the pass's prompt line for the carried or selected item, and sets the window's
/// scale locals (no camera zoom inside the window).
void BuildPromptLine(GuiPass& pass);
/// Draws the prompt line at the window's row.
void DrawPromptLine(GuiPass& pass);

} // namespace vornak::game::hud
