#pragma once

#include <cstdint>

/// The text layer: the current font and alignment, drawing text into the vertex batch and
/// measuring it. Text is UTF-8; characters the font lacks are skipped. Main thread only.
namespace vornak {

/// Horizontal alignment (fa_left, fa_center, fa_right) and vertical (fa_top, fa_middle, fa_bottom).
constexpr int32_t kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2;
constexpr int32_t kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2;

/// An index that names no font selects -1, the built-in default font.
void Draw_SetFont(int32_t font);
int32_t Draw_GetFont();
void Draw_SetHAlign(int32_t align);
int32_t Draw_GetHAlign();
void Draw_SetVAlign(int32_t align);
int32_t Draw_GetVAlign();
/// Font -1, left and top alignment (game start).
void Text_ResetState();

/// `separation` is the distance between line tops (-1: the font's line height); `width` wraps
/// lines at spaces before they pass it (-1: no wrapping). Drawn in the draw colour and alpha.
void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width);
/// The four colours go to the corners of each line (top-left, top-right, bottom-right,
/// bottom-left) and blend across it; `alpha` is 0..1.
void Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1,
                     uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
/// Scaled, then turned counter-clockwise by `angle` degrees about (x, y).
void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle);
void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t width,
                                float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                uint32_t c3, uint32_t c4, float alpha);

/// Width of the widest line in the current font; 0 for an empty text.
float Text_Width(const char* text, int32_t separation, int32_t width);
/// Lines times the separation (the font's line height for -1); 0 for an empty text.
float Text_Height(const char* text, int32_t separation, int32_t width);

} // namespace vornak
