#pragma once

#include "platform/gpu/gpu.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vornak::gpu::testing {

using Rgba = std::array<uint8_t, 4>;

constexpr PackedColour Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return PackedColour{r} | PackedColour{g} << 8 | PackedColour{b} << 16 | PackedColour{a} << 24;
}

/// Clip-space transform for pixel coordinates of a width x height target, y downwards.
Transforms PixelTransforms(int width, int height);

/// Two triangles (a triangle list) covering [left, right) x [top, bottom) in one colour.
std::array<ColourVertex, 6> RectangleVertices(float left, float top, float right, float bottom,
                                              PackedColour colour, float z = 0.0f);
std::array<SpriteVertex, 6> TexturedRectangle(float left, float top, float right, float bottom,
                                              PackedColour colour = 0xFFFFFFFF);

/// A rectangle's corners in turn, and the first again, as a fan, as shapes are drawn.
std::array<SpriteVertex, 5> ClosedFan(float left, float top, float right, float bottom, PackedColour colour);

/// Every pixel of a live texture, one Rgba per pixel, rows from the top.
std::vector<Rgba> ReadTexture(GpuDevice& device, TextureHandle texture);

/// Whole-target read-back, one Rgba per pixel, rows from the top.
std::vector<Rgba> ReadTarget(GpuDevice& device, int width, int height);
Rgba ReadPixel(GpuDevice& device, int x, int y);
int CountPixels(const std::vector<Rgba>& pixels, Rgba value);

/// Puts every state of the device back to its default and the back buffer as the target,
/// cleared to `clear`, with PixelTransforms for it.
void ResetDevice(GpuDevice& device, PackedColour clear);

/// Channel-wise comparison with a tolerance for the GPU's rounding.
::testing::AssertionResult NearRgba(const Rgba& actual, const Rgba& expected, int tolerance = 1);

/// The process's one offscreen OpenGL device (null when EGL surfaceless is unavailable; the
/// message says why). Tests share it so the process makes few contexts; it is made again when
/// an earlier test left its back buffer with a depth and stencil buffer.
GpuDevice* SharedOffscreenDevice(std::string* failure);

/// The vendor string of the EGL context current on the calling thread, as the driver gives it;
/// null without a context.
const void* CurrentContextVendor();

} // namespace vornak::gpu::testing
