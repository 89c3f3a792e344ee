#pragma once

#include "platform/base/platform_result.h"
#include "platform/gpu/gpu.h"

#include <cstdint>

/// The engine's front of the graphics device: display start-up and shutdown, frame start and
/// present, settings re-application after the device lost them. Main thread only.
namespace vornak {

struct DisplayConfig {
    /// Backend, window and requested size (capped at the display maximum).
    gpu::DeviceConfig device;
    /// Texture interpolation chosen by the game's options.
    bool interpolate = false;
    /// The game's options ask for a depth buffer.
    bool depth_buffer = false;
};

/// Makes the device, resets the render states, clears the target, sets the viewport and the view
/// projection over the back buffer and makes the 1 x 1 white texture. When no device can be made,
/// the failure "Graphics device creation failed: <the device's reason>", for the caller to report.
PlatformStatus GR_InitDisplay(const DisplayConfig& config);
/// Frees the fonts, the white texture and every texture, then the device. The first display
/// start-up also registers it to run at exit(); after a shutdown it finds nothing to free.
void GR_Shutdown();
/// After a display-mode change: resizes the back buffer to the screen size (false when the
/// device cannot), clears it to transparent black and sends every state again.
bool GR_ResetAfterDisplayChange();
/// Device states back to their defaults, then blending, depth test, fog, shader, interpolation
/// and texture repeat sent again. Nothing without a device.
void GR_ReapplySettings();

bool GR_StartFrame();
/// Draws the open batch and presents. With `measure` the time the present took is kept.
bool GR_Present(bool measure);
/// The vertical blanks each present waits for (0: none), handed to the device when it changes.
/// False when the device cannot synchronise: frames are then paced by sleeping.
bool GR_SetSwapInterval(int32_t blanks);
/// Microseconds of the last measured present; 0 after an unmeasured one.
int64_t GR_LastPresentTime();
/// Pixel (x, y) of the back buffer packed with red in the low byte; 0 when it cannot be read.
uint32_t GR_ReadScreenPixel(int32_t x, int32_t y);

} // namespace vornak
