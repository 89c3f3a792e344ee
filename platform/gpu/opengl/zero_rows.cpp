/*
 * Checks an image for non-zero bytes strip by strip, reusing one buffer that the caller's reader
 * fills.
 */
#include "platform/gpu/opengl/zero_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vornak::gpu {

bool Rows_AllZero(size_t row_bytes, int height, size_t strip_bytes, const RowReader& read) {
    if (row_bytes == 0 || height <= 0) return true;
    // With 4096-byte rows and a 10000-byte strip this gives 2 rows; a row longer than the strip
    // still gives 1.
    const int strip_rows = static_cast<int>(std::clamp<size_t>(strip_bytes / row_bytes, 1, size_t(height)));
    std::vector<uint8_t> strip(row_bytes * static_cast<size_t>(strip_rows));
    for (int y = 0; y < height; y += strip_rows) {
        const int rows = std::min(strip_rows, height - y);
        const size_t bytes = row_bytes * static_cast<size_t>(rows);
        read(y, rows, strip.data());
        // Each byte equals the one before it and the first is zero.
        if (strip[0] != 0 || std::memcmp(strip.data(), strip.data() + 1, bytes - 1) != 0) return false;
    }
    return true;
}

} // namespace vornak::gpu
