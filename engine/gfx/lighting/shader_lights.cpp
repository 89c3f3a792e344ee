/*
 * Hands the light table to the game shader in use, from a hook that runs as the vertex batch
 * draws. The hook looks up the selected shader's record, stops if it declares none of the light
 * uniforms, and otherwise takes one snapshot of the lights and copies it to the handles the shader
 * has.
 */
#include "engine/gfx/lighting/shader_lights.h"

#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/lighting/lights.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/shaders/shader_table.h"

#include <span>

namespace vornak {
namespace {

// One handle is enough, since a shader may declare any subset of the five.
bool DeclaresLights(const CShader& shader) {
    return shader.lightsDirectionHandle >= 0 || shader.lightsPosRangeHandle >= 0 ||
           shader.lightsColourHandle >= 0 || shader.ambientColourHandle >= 0 ||
           shader.lightingEnabledHandle >= 0;
}

// A negative handle marks a uniform the shader does not declare. The device's answer is dropped,
// so the draw goes ahead either way.
template <typename T>
void SetDeclared(gpu::GpuDevice& device, int32_t handle, int32_t components, std::span<const T> values) {
    if (handle >= 0) (void)device.SetShaderUniform(handle, components, values);
}

/// Runs as the batch draws, so it sets the uniforms on the device itself: going through the
/// shader built-ins' setter would draw the batch first.
void SetLightUniforms() {
    const CShader* shader = ShaderTable_Get(Shader_Current());
    gpu::GpuDevice* device = GR_Device();
    if (shader == nullptr || device == nullptr || !DeclaresLights(*shader)) return;
    const LightUniforms u = Lights_Uniforms();
    // The rows lie end to end, so 8 lights of 4 floats go over as one run of 32.
    SetDeclared(*device, shader->lightsDirectionHandle, 4,
                std::span<const float>(&u.direction[0][0], kLightCount * 4));
    SetDeclared(*device, shader->lightsPosRangeHandle, 4,
                std::span<const float>(&u.posRange[0][0], kLightCount * 4));
    SetDeclared(*device, shader->lightsColourHandle, 4,
                std::span<const float>(&u.colour[0][0], kLightCount * 4));
    SetDeclared(*device, shader->ambientColourHandle, 4, std::span<const float>(u.ambient));
    SetDeclared(*device, shader->lightingEnabledHandle, 1, std::span<const int32_t>(&u.enabled, 1));
}

} // namespace

void Lights_InstallShaderUniforms() {
    VertexBatch_SetEachDraw(SetLightUniforms);
}

} // namespace vornak
