#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vornak {

/// Writes `width` x `height` RGBA8 pixels (rows from the top, bytes red, green, blue, alpha) as the
/// PNG file `name` of the save area, creating missing folders. The file is written under a
/// temporary name and renamed into place, so a failure leaves any old file as it was. False on
/// any failure: bad size, pixels not matching it, a refused name or a failed write (an encoding
/// failure also writes a console line).
bool write_png_file(std::string_view name, std::span<const uint8_t> pixels, int32_t width, int32_t height);

} // namespace vornak
