/*
 * Runs drawing code against one offscreen device and gives tests the result, either as recorded
 * vertex batches or as pixels. Drawing is batched, so the functions that fetch batches or pixels
 * flush first; without that the last shapes would be missing. The device is shared by the tests of
 * a process, and SetUp puts its state back to known values for each.
 */
#include "tests/engine/gfx/gfx_test_support.h"

#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"

#include <cstdlib>

namespace vornak::test {

// Copies the vertices into the record. A size other than kColourVertexSize is taken as sprite
// vertices, and the list not used stays empty.
void BatchRecorder::OnSubmit(const VertexBatchSubmission& s) {
    RecordedBatch batch{s.kind, s.texture, s.vertex_size, {}, {}};
    if (s.vertex_size == kColourVertexSize) {
        auto v = s.colour_vertices();
        batch.colour.assign(v.begin(), v.end());
    } else {
        auto v = s.sprite_vertices();
        batch.sprite.assign(v.begin(), v.end());
    }
    m_batches.push_back(std::move(batch));
}

const std::vector<RecordedBatch>& BatchRecorder::Batches() {
    VertexBatch_Flush();
    return m_batches;
}

namespace {

bool StartDisplayOnce() {
    // Runs once per process. A failure is remembered as well, so later tests fail at the same
    // check without another attempt.
    static const bool started = [] {
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, GfxTest::kSize, GfxTest::kSize};
        return GR_InitDisplay(config).Ok();
    }();
    return started;
}

} // namespace

void GfxTest::SetUp() {
    ASSERT_TRUE(StartDisplayOnce()) << "No offscreen OpenGL device (EGL surfaceless on Mesa)";
    // Vertices still pending go out before the state they were drawn under is reset.
    VertexBatch_Flush();
    const Matrix4 identity = Matrix4::Identity();
    GR_SetMatrices(&identity, nullptr, nullptr);
    RenderState_Reset();
    GR_ReapplySettings();
    Draw_InitState();
    Draw_SetCornerIds(false);
    GR_SetDepth(0.0f);
    ASSERT_TRUE(GR_Device()->SetRenderTarget({}).Ok());
    GR_SetViewport(0, 0, kSize, kSize);
    GR_SetViewProjection(0, 0, kSize, kSize, 0);
    GR_Device()->Clear({0xFF000000, 1.0f, 0, gpu::kClearAll});
}

void GfxTest::TearDown() {
    VertexBatch_Flush();
}

std::vector<Rgba> GfxTest::ReadBack() {
    VertexBatch_Flush();
    std::vector<Rgba> pixels(kSize * kSize);
    PlatformStatus s = GR_Device()->ReadPixels({0, 0, kSize, kSize},
                                               std::span<uint8_t>(pixels[0].data(), pixels.size() * 4));
    EXPECT_TRUE(s.Ok()) << s.Message();
    return pixels;
}

Rgba GfxTest::PixelAt(int x, int y) {
    VertexBatch_Flush();
    Rgba pixel{};
    PlatformStatus s = GR_Device()->ReadPixels({x, y, 1, 1}, pixel);
    EXPECT_TRUE(s.Ok()) << s.Message();
    return pixel;
}

Coverage CountCoverage(const std::vector<Rgba>& pixels, Rgba value, int left, int top, int right,
                       int bottom) {
    Coverage c{0, 0};
    for (int y = 0; y < GfxTest::kSize; ++y)
        for (int x = 0; x < GfxTest::kSize; ++x) {
            if (pixels[static_cast<size_t>(y * GfxTest::kSize + x)] != value) continue;
            // Left and top are included, right and bottom are not; a pixel of another value is
            // counted nowhere.
            const bool in = x >= left && x < right && y >= top && y < bottom;
            (in ? c.inside : c.outside) += 1;
        }
    return c;
}

} // namespace vornak::test
