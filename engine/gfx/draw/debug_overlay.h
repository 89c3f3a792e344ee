#pragma once

#include <cstdint>

/// The debug overlay: drawn over every frame, after the game, in window pixels, with the parts
/// its flag word (engine/core/report/debug_overlay_flags.h) selects. Areas that have a display of their
/// own install it as a part and lay it out with the primitives below. Main thread only.
namespace vornak {

/// `text` in the default font as outlined text: four times one pixel off diagonally in
/// `outline`, then at (x, y) in `colour` (colours with their alpha in the top byte).
void Debug_Print(float x, float y, uint32_t outline, uint32_t colour, const char* text);
void Debug_DrawRect(float x, float y, float width, float height, uint32_t colour);
/// The width of the first `maxCharacters` characters of `text` in the default font.
float Debug_TextWidth(const char* text, int32_t maxCharacters);
/// The overlay's text line height: the default font's height + 2.
float Debug_LineHeight();

/// Draws `part` each frame while the flag word has `bit` set; null removes it.
void DebugOverlay_SetPart(uint32_t bit, void (*part)());
/// Draws the selected parts; nothing without a graphics device.
void DebugOverlay_Draw();

} // namespace vornak
