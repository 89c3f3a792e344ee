/*
 * Checks the requested size, picks a backend and returns it behind the common GpuDevice interface.
 * For OpenGL a context is made first and moved into the device, and the first step to fail
 * supplies the returned status.
 */
#include "platform/gpu/gpu_factory.h"

#include "platform/gpu/null/null_device.h"
#include "platform/gpu/opengl/gl_context.h"
#include "platform/gpu/opengl/gl_device.h"

namespace vornak::gpu {

namespace {

// Takes the context as a result rather than a bare pointer, so both OpenGL cases share one failure
// path.
PlatformResult<std::unique_ptr<GpuDevice>> MakeGlDevice(PlatformResult<std::unique_ptr<GlContext>> context,
                                                        int width, int height) {
    if (!context) return context.Status();
    PlatformResult<std::unique_ptr<GlDevice>> device =
        GlDevice::Make(std::move(context).Value(), width, height);
    if (!device) return device.Status();
    return std::unique_ptr<GpuDevice>(std::move(device).Value());
}

} // namespace

PlatformResult<std::unique_ptr<GpuDevice>> GpuDevice_Make(const DeviceConfig& config) {
    if (config.width < 1 || config.height < 1)
        return PlatformStatus::Failure("The back buffer needs a size of at least 1x1");
    switch (config.backend) {
    case GpuBackend::Window:
        return MakeGlDevice(CreateSdlGlContext(config.window), config.width, config.height);
    case GpuBackend::Offscreen:
        return MakeGlDevice(CreateEglSurfacelessContext(), config.width, config.height);
    case GpuBackend::Null:
        return std::unique_ptr<GpuDevice>(NullDevice::Make(config.width, config.height));
    }
    // Reached only by a value outside the three cases, such as a cast integer.
    return PlatformStatus::Failure("Unknown graphics backend");
}

} // namespace vornak::gpu
