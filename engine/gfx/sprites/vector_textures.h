#pragma once

#include "engine/gfx/sprites/vector_sprite.h"

/// The textures of vector sprite data: gradient ramps made from their stops and the decoded
/// embedded bitmaps. Main thread only (textures are made on the device).
namespace vornak {

/// Side of a radial gradient's texture; a linear gradient's is kGradientRampWidth x 1.
constexpr uint32_t kGradientRadialSide = 128;
constexpr uint32_t kGradientRampWidth = 256;

/// The image of a gradient fill in gradient space 0..1: a linear gradient runs from ratio 0 at
/// u = 0 to ratio 255 at u = 1; a radial one from ratio 0 at the centre (0.5, 0.5) to 255 at
/// distance 0.5 and beyond. Colours between stops are interpolated per channel, the first and
/// last stop's colours hold before and after them. Empty for no stops or an unknown kind.
RgbaImage Gradient_BuildImage(const FillStyle& fill);

/// Makes every gradient's texture and every decoded bitmap's texture (the decoded pixels are
/// released once on the device).
void VectorData_MakeTextures(VectorData& data);

} // namespace vornak
