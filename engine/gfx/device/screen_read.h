#pragma once

#include <cstdint>
#include <span>

namespace vornak {

/// Reads a rectangle of the back buffer (even while a surface is the target) as RGBA8 rows, top
/// row first, into `out` (at least width x height x 4 bytes). The open batch is drawn first and
/// the target, viewport and scissor are put back. False without a device, for a rectangle that
/// is not inside the back buffer, or when the device cannot read.
bool GR_ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, std::span<uint8_t> out);

} // namespace vornak
