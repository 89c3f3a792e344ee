#pragma once

#include <cstdint>

/// The switches older built-ins set (texture interpolation and repeat, fog, lighting, depth
/// buffer, blend mode), each turned into render states on the tracker. Main thread only.
namespace vornak {

/// The stored switches back to their start values (both depth-buffer copies on, interpolation on
/// and repeat off for every stage, fog off with colour 0, start 0 and end 1). Render states are
/// not touched: the tracker's reset calls this.
void GR_ResetLegacySettings();

/// Whether the device was made with a depth buffer (from the game's options).
void GR_SetDepthBufferOn(bool on);
bool GR_DepthBufferOn();
/// The game data is of version 2 or later (set by the game-data loader).
void GR_SetVersion2Mode(bool on);
bool GR_Version2Mode();

/// Colour and alpha factors: 1 additive, 2 subtract-like, 3 max-like, anything else normal.
void GR_SetBlendMode(int mode);
/// Fog over the view depth: none before `start`, the colour (24 bits, drawn opaque) in full from
/// `end` on; the drawn alpha is kept.
struct FogSettings {
    bool on = false;
    uint32_t colour = 0;
    float start = 0.0f;
    float end = 1.0f;
};
void GR_SetFog(const FogSettings& fog);
FogSettings GR_GetFog();
/// GR_SetFog with start and end taken as 16-bit integers.
void GR_SetLegacyFog(bool on, uint32_t colour, int32_t start, int32_t end);
void GR_SetLighting(bool on);
/// The projection's copy of the depth-buffer flag: perspective views need it and a depth buffer.
void GR_SetDepthBufferFlag(bool on);
bool GR_DepthBufferFlag();
void GR_SetDepthTest(bool on);
bool GR_DepthTestFlag();
void GR_SetInterpolation(bool on);
bool GR_GetInterpolation();
void GR_SetTextureRepeat(bool on);
bool GR_GetTextureRepeat();
/// Sends the stored fog again (after a device state reset).
void GR_ReapplyLegacyFog();

} // namespace vornak
