#pragma once

#include <cstddef>
#include <cstdint>

// What the device weighs when it cuts a draw to the parts of the target where it changes pixels.
namespace vornak::gpu {

/// What drawing one more part costs, in filled pixels: a part is worth cutting off only when it
/// leaves out more than that.
inline constexpr int64_t kPartCost = 8192;
/// What one more sub-quad of a draw cut to sub-quads costs, in filled pixels: two small triangles
/// more to set up within one draw.
inline constexpr int64_t kCutQuadCost = 128;
/// Draws of more vertices than this are cut to one rectangle: each tile group's reach looks at
/// every vertex.
inline constexpr size_t kMaxPartedVertices = 60;
/// The most lit runs a draw's quads are cut around; more are taken over wider blocks.
inline constexpr size_t kMaxCutRuns = 512;
/// The side, in pixels, of the blocks of lit tiles a draw's scissored parts are cut around: each
/// part costs a backend draw, so finer ones rarely pay.
inline constexpr int kPartTileSide = 32;
/// How far apart, in pixels, two parts of one band may lie and still be drawn as one.
inline constexpr int kPartJoinGap = 16;

} // namespace vornak::gpu
