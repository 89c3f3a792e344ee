/*
 * Helpers shared by the GPU tests: they build vertices for simple shapes, read pixels back, reset
 * a device and hand out the offscreen one. The read-back functions report a failure through EXPECT
 * and still return their buffer, so the calling test goes on. The shared device stays owned here,
 * and a pointer from an earlier call is dead once a later call makes the device again.
 */
#include "gpu_test_support.h"

#include "platform/gpu/gpu.h"

#include <GL/glcorearb.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vornak::gpu::testing {

Transforms PixelTransforms(int width, int height) {
    Transforms t;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Scales x by 2 / width and y by -2 / height, then shifts by -1 and 1 in the fourth row. On a
    // 64-pixel target, x 0, 32 and 64 become -1, 0 and 1, while y 0 becomes 1 and y 64 becomes -1.
    t.world_view_projection = {{2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}};
    return t;
}

std::array<ColourVertex, 6> RectangleVertices(float left, float top, float right, float bottom,
                                              PackedColour colour, float z) {
    // Both triangles wind the same way, so face culling treats them alike. They share the diagonal
    // from top right to bottom left.
    return {{{left, top, z, colour},
             {right, top, z, colour},
             {left, bottom, z, colour},
             {right, top, z, colour},
             {right, bottom, z, colour},
             {left, bottom, z, colour}}};
}

std::array<SpriteVertex, 6> TexturedRectangle(float left, float top, float right, float bottom,
                                              PackedColour colour) {
    // Same corner order as RectangleVertices. The texture coordinates run from 0 to 1 across and
    // down, stretching the whole texture over the rectangle.
    return {{{0, 0, colour, left, top, 0},
             {1, 0, colour, right, top, 0},
             {0, 1, colour, left, bottom, 0},
             {1, 0, colour, right, top, 0},
             {1, 1, colour, right, bottom, 0},
             {0, 1, colour, left, bottom, 0}}};
}

std::array<SpriteVertex, 5> ClosedFan(float left, float top, float right, float bottom, PackedColour colour) {
    // Repeating this corner adds a last triangle of first, bottom left and first again, which has
    // no area and covers no pixel.
    const SpriteVertex first{0, 0, colour, left, top, 0};
    return {{first,
             {1, 0, colour, right, top, 0},
             {1, 1, colour, right, bottom, 0},
             {0, 1, colour, left, bottom, 0},
             first}};
}

std::vector<Rgba> ReadTexture(GpuDevice& device, TextureHandle texture) {
    const PixelRect size = device.TextureSize(texture);
    std::vector<Rgba> pixels(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    // The pixels lie end to end, so they can be passed as plain bytes: a 2 x 2 texture is 4 pixels
    // and 16 bytes. Calling front() needs at least one pixel, so the size must not be zero.
    PlatformStatus s =
        device.ReadTexturePixels(texture, size, std::span<uint8_t>(pixels.front().data(), pixels.size() * 4));
    EXPECT_TRUE(s.Ok()) << s.Message();
    return pixels;
}

std::vector<Rgba> ReadTarget(GpuDevice& device, int width, int height) {
    std::vector<Rgba> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    PlatformStatus s = device.ReadPixels({0, 0, width, height},
                                         std::span<uint8_t>(pixels.front().data(), pixels.size() * 4));
    EXPECT_TRUE(s.Ok()) << s.Message();
    return pixels;
}

Rgba ReadPixel(GpuDevice& device, int x, int y) {
    // Zeroed, so a failed read does not return stray values.
    Rgba pixel{};
    PlatformStatus s = device.ReadPixels({x, y, 1, 1}, pixel);
    EXPECT_TRUE(s.Ok()) << s.Message();
    return pixel;
}

int CountPixels(const std::vector<Rgba>& pixels, Rgba value) {
    int count = 0;
    for (const Rgba& p : pixels)
        count += p == value;
    return count;
}

void ResetDevice(GpuDevice& device, PackedColour clear) {
    // A failed ASSERT leaves only this function, and the calling test carries on. The target is
    // set first because the clear at the end has to land on the back buffer.
    ASSERT_TRUE(device.SetRenderTarget({}).Ok());
    ASSERT_TRUE(device.SetShader({}).Ok());
    device.SetBlend({});
    device.SetDepthStencil({});
    device.SetRaster({});
    device.SetAlphaTest({});
    device.SetFog({});
    for (int stage = 0; stage < kSamplerStages; ++stage)
        ASSERT_TRUE(device.SetSampler(stage, {}).Ok());
    device.SetTransforms(PixelTransforms(device.BackBufferWidth(), device.BackBufferHeight()));
    device.Clear({clear, 1.0f, 0, kClearAll});
}

::testing::AssertionResult NearRgba(const Rgba& actual, const Rgba& expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        // The bytes are widened to int before subtracting, so 0 - 255 gives -255 rather than
        // wrapping round.
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int{actual[0]} << ", " << int{actual[1]} << ", " << int{actual[2]} << ", "
                   << int{actual[3]} << ") expected (" << int{expected[0]} << ", " << int{expected[1]} << ", "
                   << int{expected[2]} << ", " << int{expected[3]} << ")";
    }
    return ::testing::AssertionSuccess();
}

GpuDevice* SharedOffscreenDevice(std::string* failure) {
    static std::string message;
    static std::unique_ptr<GpuDevice> device;
    // A back buffer keeps the depth and stencil buffer an earlier test's draw gave it (no state
    // takes it away), and what a test counts of clears and draws depends on it: such a device is
    // made again, so each test starts from a new back buffer whatever ran before it.
    if (device == nullptr || device->HasDepthStencil({})) {
        // The old device goes before the new one is made, so the two never exist together, and a
        // failed attempt leaves null instead of a used device. The next call then tries again.
        device.reset();
        PlatformResult<std::unique_ptr<GpuDevice>> made = GpuDevice_Make({GpuBackend::Offscreen, {}, 64, 64});
        message = made ? std::string() : made.Message();
        if (made) device = std::move(made).Value();
    }
    *failure = message;
    return device.get();
}

const void* CurrentContextVendor() {
    // Through EGL, as the offscreen device loads its functions: the GL library itself need not
    // be loaded.
    using ProcLoader = void* (*)(const char*);
    // Searches what the process has already loaded. Without EGL there, the lookup gives null, and
    // the null checks below carry that through to the result.
    const auto load = reinterpret_cast<ProcLoader>(dlsym(RTLD_DEFAULT, "eglGetProcAddress"));
    const auto get_string =
        reinterpret_cast<PFNGLGETSTRINGPROC>(load != nullptr ? load("glGetString") : nullptr);
    return get_string != nullptr ? get_string(GL_VENDOR) : nullptr;
}

} // namespace vornak::gpu::testing
