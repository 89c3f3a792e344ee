#pragma once

#include "platform/gpu/gpu.h"

#include <cstdint>
#include <memory>
#include <vector>

/// What the device benches' scenes are made of: the offscreen device, a texture's pixels, quads
/// scattered over the screen and the transforms that put screen pixels on it.
namespace vornak::bench {

/// The offscreen device at width x height; the process ends with the reason when there is none.
std::unique_ptr<gpu::GpuDevice> OffscreenDeviceOrExit(int width, int height);

/// A size x size RGBA8 texture's pixels in a fixed pattern of colours and alphas.
std::vector<uint8_t> PatternedTexels(int size);

/// Whole positions below a range, the same sequence in every run.
class ScatteredPositions {
  public:
    float Next(int range);

  private:
    unsigned m_seed = 12345;
};

/// Appends two triangles (a list) of a white quad sampling the whole texture.
void AppendQuad(std::vector<gpu::SpriteVertex>& out, float x, float y, float width, float height);

/// Transforms that put (0, 0) .. (width, height) on the whole viewport, row 0 at the top.
gpu::Transforms ScreenTransforms(float width, float height);

} // namespace vornak::bench
