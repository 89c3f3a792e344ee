/*
 * Builds repeatable scene data for the benches: the texels and positions come from fixed
 * arithmetic, so runs draw the same picture.
 */
#include "bench/gpu/quad_scene.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vornak::bench {

std::unique_ptr<gpu::GpuDevice> OffscreenDeviceOrExit(int width, int height) {
    PlatformResult<std::unique_ptr<gpu::GpuDevice>> made =
        gpu::GpuDevice_Make({gpu::GpuBackend::Offscreen, {}, width, height});
    if (!made) {
        std::fprintf(stderr, "No offscreen device: %s\n", made.Message().c_str());
        std::exit(1);
    }
    return std::move(made).Value();
}

std::vector<uint8_t> PatternedTexels(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    // The cast wraps modulo 256: byte 37 is 259 - 256 = 3.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7);
    return pixels;
}

float ScatteredPositions::Next(int range) {
    m_seed = m_seed * 1103515245u + 12345u;
    // The low 8 bits are dropped because they repeat with short periods in such a generator. The
    // range must be above 0, and results run from 0 to range - 1.
    return static_cast<float>((m_seed >> 8) % static_cast<unsigned>(range));
}

void AppendQuad(std::vector<gpu::SpriteVertex>& out, float x, float y, float width, float height) {
    const gpu::PackedColour c = 0xFFFFFFFF;
    const float r = x + width, b = y + height;
    out.insert(out.end(), {{0, 0, c, x, y, 0},
                           {1, 0, c, r, y, 0},
                           {0, 1, c, x, b, 0},
                           {1, 0, c, r, y, 0},
                           {1, 1, c, r, b, 0},
                           {0, 1, c, x, b, 0}});
}

gpu::Transforms ScreenTransforms(float width, float height) {
    gpu::Transforms t;
    // Height is negated to put row 0 at the top: with height 720, y = 0 gives 1 and y = 720 gives
    // -1.
    t.world_view_projection = {{2 / width, 0, 0, 0, 0, -2 / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}};
    return t;
}

} // namespace vornak::bench
