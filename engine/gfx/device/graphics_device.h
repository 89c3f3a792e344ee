#pragma once

#include "platform/gpu/gpu.h"

#include <memory>

namespace vornak {

/// The process's graphics device, or null before the display starts (and in runs without one).
/// Everything in engine/gfx reaches the device through this; main thread only.
gpu::GpuDevice* GR_Device();
/// Takes ownership; null destroys the current device.
void GR_SetDevice(std::unique_ptr<gpu::GpuDevice> device);

} // namespace vornak
