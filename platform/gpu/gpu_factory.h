#pragma once

#include "platform/base/native_window.h"
#include "platform/gpu/gpu_device.h"

#include <memory>

namespace vornak::gpu {

struct DeviceConfig {
    GpuBackend backend = GpuBackend::Null;
    /// GpuBackend::Window only: the window layer's OpenGL window, outliving the device.
    NativeWindow window;
    /// Size of the back buffer.
    int width = 640;
    int height = 480;
};

/// Makes the device of the chosen backend. The OpenGL backends leave their context current on
/// the calling thread, which is the only thread that may use the device.
PlatformResult<std::unique_ptr<GpuDevice>> GpuDevice_Make(const DeviceConfig& config);

} // namespace vornak::gpu
