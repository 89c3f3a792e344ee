#pragma once

#include "engine/gfx/device/matrix.h"
#include "engine/gfx/lighting/lights.h"
#include "platform/gpu/gpu.h"

/// The per-vertex lighting of the built-in shaders. The device's vertices carry no normal, so the
/// engine lights a vertex that has one before handing it over, as a lighting vertex shader would:
/// in world space, the ambient colour plus each direction light by N.L plus each point light by
/// N.L fading linearly to nothing at its range, times the vertex colour.
namespace vornak {

/// The lights and the world matrix of one submit, read once for all its vertices.
struct VertexShading {
    LightUniforms lights;
    Matrix4 world;
};

/// The current lights and world matrix.
VertexShading VertexShading_Begin();
/// The colour (RGBA bytes) of a vertex at `position` with `normal`, both as the vertex gives them
/// (before the world matrix): each of red, green and blue times the light reaching it, which is
/// at most 1; alpha as it was.
gpu::PackedColour VertexShading_Shade(const VertexShading& shading, gpu::PackedColour colour,
                                      const Vec3& position, const Vec3& normal);

} // namespace vornak
