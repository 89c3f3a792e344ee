#pragma once

#include "platform/gpu/gpu.h"

#include <memory>
#include <vector>

namespace vornak::gpu {

/// The device of -headless runs: accepts every valid call and draws nothing. Each target remembers
/// the colour of its last clear (transparent black before any), and read-back returns that colour
/// in every pixel, so code that clears and reads back sees consistent values. A texture read as such
/// gives the same colour (transparent black for one that is not a target).
class NullDevice final : public GpuDevice {
  public:
    static std::unique_ptr<NullDevice> Make(int width, int height);

  private:
    NullDevice();

    PlatformStatus DoResizeBackBuffer(int width, int height) override;
    PlatformStatus DoCreateTexture(uint32_t slot, const TextureDesc& desc, const uint8_t* pixels) override;
    void DoUpdateTexture(uint32_t, const PixelRect&, const uint8_t*) override {}
    void DoDestroyTexture(uint32_t) override {}
    void DoSetRenderTarget(TextureHandle target) override;
    /// Takes the colour whatever the rectangle: the device clears a part only to the colour the
    /// rest holds already.
    void DoClear(const ClearValues& values, const PixelRect& rect) override;
    PlatformStatus DoMakeDepthStencil(TextureHandle, const ClearValues&) override {
        return PlatformStatus::Success();
    }
    void DoSetViewport(const PixelRect&) override {}
    void DoSetScissor(const PixelRect&) override {}
    void DoSetTransforms(const Transforms&) override {}
    void DoSetBlend(const BlendState&) override {}
    void DoSetDepthStencil(const DepthStencilState&) override {}
    void DoSetRaster(const RasterState&) override {}
    void DoSetAlphaTest(const AlphaTestState&) override {}
    void DoSetFog(const FogState&) override {}
    void DoSetSampler(int, const SamplerState&) override {}
    PlatformStatus DoCreateShader(uint32_t, const ShaderSource&) override {
        return PlatformStatus::Success();
    }
    void DoDestroyShader(uint32_t) override {}
    void DoSetShader(ShaderHandle) override {}
    int DoShaderUniformLocation(uint32_t, std::string_view) const override { return -1; }
    void DoSetUniform(int, int, int, const float*) override {}
    void DoSetUniform(int, int, int, const int32_t*) override {}
    void DoSetStageTexture(int, TextureHandle) override {}
    void DoDraw(PrimitiveKind, VertexFormat, const void*, int, TextureHandle) override {}
    void DoReadPixels(const PixelRect& rect, uint8_t* out) override;
    void DoReadTexturePixels(uint32_t slot, const PixelRect& rect, uint8_t* out) override {
        Fill(m_texture_colours[slot], rect, out);
    }
    /// No display to wait for: only an interval of 0 is accepted, so callers pace frames themselves.
    PlatformStatus DoSetSwapInterval(int32_t blanks) override {
        return blanks == 0 ? PlatformStatus::Success()
                           : PlatformStatus::Failure("No display to synchronise with");
    }
    PlatformStatus DoPresent() override { return PlatformStatus::Success(); }
    void DoFinish() override {}
    std::string DoLastDrawPath() const override { return "none"; }

    static void Fill(PackedColour colour, const PixelRect& rect, uint8_t* out);
    PackedColour& TargetColour() {
        return m_target_slot < 0 ? m_back_buffer_colour : m_texture_colours[m_target_slot];
    }

    PackedColour m_back_buffer_colour = 0;
    std::vector<PackedColour> m_texture_colours;
    int m_target_slot = -1; ///< -1: the back buffer.
};

} // namespace vornak::gpu
