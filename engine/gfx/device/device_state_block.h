#pragma once

#include "engine/gfx/device/render_state.h"

#include <cstdint>

namespace vornak {

namespace gpu {
class GpuDevice;
}

/// The device side of the render states: the raw state numbers the device was last asked for,
/// grouped as the device takes them (blend, depth-stencil, raster, alpha test, fog, one sampler
/// group per stage). Setting a state marks its group; the vertex batch sends the marked groups
/// just before it draws. Main thread only.
struct DeviceStateBlock {
    uint32_t states[kRenderStateCount];
    uint32_t samplers[kSamplerStateCount];
    uint32_t marked_groups; ///< DeviceStateGroup bits, then one bit per sampler stage
};

/// Stores the value and marks its group. States 0, 3, 11, 14, 16, 19, 20, 22, 23 and 33 are not
/// consumed by the device and mark nothing; nor does 21 (lighting): the device's built-in shaders
/// light nothing, so the value is only stored.
void DeviceState_Set(int index, uint32_t value);
void DeviceState_SetSampler(int stage, int which, uint32_t value);
/// Every state back to its default, every group marked.
void DeviceState_Reset();
/// A copy of the block, for a caller that changes states around one draw.
DeviceStateBlock DeviceState_Save();
/// Puts a saved block back with every group marked for re-sending.
void DeviceState_Restore(const DeviceStateBlock& saved);
/// Sends the marked groups to the device and clears the marks. Unknown codes (a blend factor
/// out of range, say) send the device's default for that field.
void DeviceState_Apply(gpu::GpuDevice& device);
/// The groups waiting to be sent; zero when the device has everything.
uint32_t DeviceState_MarkedGroups();

} // namespace vornak
