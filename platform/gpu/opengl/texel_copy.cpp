#include "platform/gpu/opengl/texel_copy.h"

#include <cmath>

namespace vornak::gpu {

namespace {

// The rasteriser snaps positions to a 1/256 pixel grid: a shift within this of a whole pixel is
// one for it, and texel centres still land on pixel centres.
constexpr float kSnap = 1.0f / 1024.0f;

bool Near(float a, float b) {
    return std::fabs(a - b) <= kSnap;
}

} // namespace

std::optional<TexelShift> Draw_TexelForTexelShift(std::span<const SpriteVertex> vertices, const Matrix4& clip,
                                                  const PixelRect& viewport, const PixelRect& texture) {
    if (vertices.empty()) return std::nullopt;
    const float* m = clip.m;
    float shift_x = 0.0f, shift_y = 0.0f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const SpriteVertex& v = vertices[i];
        const float w = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
        if (!Near(w, 1.0f)) return std::nullopt;
        const float ndc_x = (v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12]) / w;
        const float ndc_y = (v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13]) / w;
        const float pixel_x =
            static_cast<float>(viewport.x) + (ndc_x + 1.0f) * 0.5f * static_cast<float>(viewport.width);
        const float pixel_y =
            static_cast<float>(viewport.y) + (ndc_y + 1.0f) * 0.5f * static_cast<float>(viewport.height);
        const float dx = pixel_x - v.u * static_cast<float>(texture.width);
        const float dy = pixel_y - v.v * static_cast<float>(texture.height);
        if (i == 0) {
            shift_x = std::round(dx);
            shift_y = std::round(dy);
        }
        if (!Near(dx, shift_x) || !Near(dy, shift_y)) return std::nullopt;
    }
    return TexelShift{static_cast<int>(shift_x), static_cast<int>(shift_y)};
}

} // namespace vornak::gpu
