#pragma once

#include "platform/gpu/gpu_device.h"

#include <memory>

struct SDL_Window;

namespace vornak::gpu {

struct DeviceConfig {
    GpuBackend backend = GpuBackend::Null;
    /// GpuBackend::Window only: a window created with SDL_WINDOW_OPENGL, outliving the device.
    SDL_Window* window = nullptr;
    /// Size of the back buffer.
    int width = 640;
    int height = 480;
};

/// Makes the device of the chosen backend. The OpenGL backends leave their context current on
/// the calling thread, which is the only thread that may use the device.
PlatformResult<std::unique_ptr<GpuDevice>> GpuDevice_Make(const DeviceConfig& config);

} // namespace vornak::gpu
