#pragma once

#include "gpu_test_support.h"

namespace vornak::gpu::testing {

/// Tests on real pixels of the shared offscreen OpenGL device (64 x 64 back buffer), reset to
/// default states and cleared to opaque black before each test.
class OffscreenGpuTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;
    static constexpr PackedColour kClear = Pack(0, 0, 0, 255);

    void SetUp() override {
        std::string failure;
        m_device = SharedOffscreenDevice(&failure);
        ASSERT_NE(m_device, nullptr) << "No offscreen OpenGL device (EGL surfaceless on Mesa): " << failure;
        ResetDevice(*m_device, kClear);
    }

    void TearDown() override {
        for (TextureHandle t : m_textures)
            (void)m_device->DestroyTexture(t);
    }

    GpuDevice& device() { return *m_device; }

    /// A texture destroyed after the test.
    TextureHandle MakeTexture(const TextureDesc& desc, const uint8_t* pixels = nullptr) {
        PlatformResult<TextureHandle> made = m_device->CreateTexture(desc, pixels);
        EXPECT_TRUE(made.Ok()) << made.Message();
        if (!made) return {};
        m_textures.push_back(made.Value());
        return made.Value();
    }

    /// Makes a size x size render target with depth and stencil, current and cleared to opaque black.
    void UseDepthTarget(int size) {
        TextureHandle target = MakeTexture({size, size, TextureFormat::Rgba8, true, true});
        ASSERT_TRUE(m_device->SetRenderTarget(target).Ok());
        m_device->SetTransforms(PixelTransforms(size, size));
        m_device->Clear({Pack(0, 0, 0, 255), 1.0f, 0, kClearAll});
    }

    void DrawColour(PrimitiveKind kind, std::span<const ColourVertex> vertices) {
        PlatformStatus s = m_device->Draw(kind, vertices);
        ASSERT_TRUE(s.Ok()) << s.Message();
    }

    void DrawSprite(PrimitiveKind kind, std::span<const SpriteVertex> vertices, TextureHandle texture) {
        PlatformStatus s = m_device->Draw(kind, vertices, texture);
        ASSERT_TRUE(s.Ok()) << s.Message();
    }

  private:
    GpuDevice* m_device = nullptr;
    std::vector<TextureHandle> m_textures;
};

} // namespace vornak::gpu::testing
