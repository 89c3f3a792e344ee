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

std::optional<TexelScale> Draw_WholeTexelScale(std::span<const SpriteVertex> vertices, const Matrix4& clip,
                                               const PixelRect& viewport, const PixelRect& texture) {
    if (vertices.empty()) return std::nullopt;
    const float* m = clip.m;
    // Each vertex's pixel and texel position.
    const auto place = [&](const SpriteVertex& v, float& pixel_x, float& pixel_y) {
        const float w = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
        if (!Near(w, 1.0f)) return false;
        const float ndc_x = (v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12]) / w;
        const float ndc_y = (v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13]) / w;
        pixel_x = static_cast<float>(viewport.x) + (ndc_x + 1.0f) * 0.5f * static_cast<float>(viewport.width);
        pixel_y =
            static_cast<float>(viewport.y) + (ndc_y + 1.0f) * 0.5f * static_cast<float>(viewport.height);
        return true;
    };
    const auto texel_x = [&](const SpriteVertex& v) { return v.u * static_cast<float>(texture.width); };
    const auto texel_y = [&](const SpriteVertex& v) { return v.v * static_cast<float>(texture.height); };
    float x0 = 0, y0 = 0;
    if (!place(vertices[0], x0, y0)) return std::nullopt;
    // The scales from the vertex farthest along each axis of the texture from the first.
    float scale_x = 1.0f, scale_y = 1.0f, reach_x = 0.0f, reach_y = 0.0f;
    for (const SpriteVertex& v : vertices) {
        float x = 0, y = 0;
        if (!place(v, x, y)) return std::nullopt;
        const float along_x = texel_x(v) - texel_x(vertices[0]), along_y = texel_y(v) - texel_y(vertices[0]);
        if (std::fabs(along_x) > reach_x)
            reach_x = std::fabs(along_x), scale_x = std::round((x - x0) / along_x);
        if (std::fabs(along_y) > reach_y)
            reach_y = std::fabs(along_y), scale_y = std::round((y - y0) / along_y);
    }
    if (scale_x < 1.0f || scale_y < 1.0f) return std::nullopt;
    const float shift_x = std::round(x0 - scale_x * texel_x(vertices[0]));
    const float shift_y = std::round(y0 - scale_y * texel_y(vertices[0]));
    for (const SpriteVertex& v : vertices) {
        float x = 0, y = 0;
        (void)place(v, x, y);
        if (!Near(x, scale_x * texel_x(v) + shift_x) || !Near(y, scale_y * texel_y(v) + shift_y))
            return std::nullopt;
    }
    return TexelScale{static_cast<int>(scale_x),
                      static_cast<int>(scale_y),
                      {static_cast<int>(shift_x), static_cast<int>(shift_y)}};
}

} // namespace vornak::gpu
