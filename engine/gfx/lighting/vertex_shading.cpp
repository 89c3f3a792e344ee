#include "engine/gfx/lighting/vertex_shading.h"

#include "engine/gfx/device/transforms.h"

#include <algorithm>
#include <cmath>

namespace vornak {
namespace {

float Dot(const Vec3& a, const float b[4]) {
    return a.x * b[0] + a.y * b[1] + a.z * b[2];
}

/// The normal carried by the world matrix's rotation and scale, made unit length again.
Vec3 WorldNormal(const Matrix4& w, const Vec3& n) {
    const Vec3 out{n.x * w.m[0] + n.y * w.m[4] + n.z * w.m[8], n.x * w.m[1] + n.y * w.m[5] + n.z * w.m[9],
                   n.x * w.m[2] + n.y * w.m[6] + n.z * w.m[10]};
    const float length = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
    return length > 0.0f ? Vec3{out.x / length, out.y / length, out.z / length} : out;
}

/// How strongly point light `pos_range` reaches a surface at `p` facing `n`: N.L, fading from 1
/// at the light to 0 at its range.
float PointReach(const float pos_range[4], const Vec3& p, const Vec3& n) {
    const float range = pos_range[3];
    if (range <= 0.0f) return 0.0f;
    const Vec3 to_light{pos_range[0] - p.x, pos_range[1] - p.y, pos_range[2] - p.z};
    const float distance =
        std::sqrt(to_light.x * to_light.x + to_light.y * to_light.y + to_light.z * to_light.z);
    if (distance <= 0.0f || distance >= range) return 0.0f;
    const float facing = (n.x * to_light.x + n.y * to_light.y + n.z * to_light.z) / distance;
    return std::max(facing, 0.0f) * (1.0f - distance / range);
}

uint32_t ShadeChannel(uint32_t colour, int shift, float light) {
    const auto byte = static_cast<float>((colour >> shift) & 0xFF);
    return static_cast<uint32_t>(std::lround(byte * std::min(light, 1.0f))) << shift;
}

} // namespace

VertexShading VertexShading_Begin() {
    return {Lights_Uniforms(), GR_GetMatrix(MatrixKind::World)};
}

gpu::PackedColour VertexShading_Shade(const VertexShading& shading, gpu::PackedColour colour,
                                      const Vec3& position, const Vec3& normal) {
    const LightUniforms& u = shading.lights;
    const Vec3 p = Matrix_TransformPoint(shading.world, position);
    const Vec3 n = WorldNormal(shading.world, normal);
    float light[3] = {u.ambient[0], u.ambient[1], u.ambient[2]};
    for (int i = 0; i < kLightCount; ++i) {
        // A light shines along its direction: it lights the faces turned against it.
        const float reach = std::max(-Dot(n, u.direction[i]), 0.0f) + PointReach(u.posRange[i], p, n);
        for (int c = 0; c < 3; ++c)
            light[c] += u.colour[i][c] * reach;
    }
    return ShadeChannel(colour, 0, light[0]) | ShadeChannel(colour, 8, light[1]) |
           ShadeChannel(colour, 16, light[2]) | (colour & 0xFF000000u);
}

} // namespace vornak
