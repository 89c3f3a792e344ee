#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace vornak::gpu {

/// Reads `rows` rows of an image from row `y` on into `out`, one after the other.
using RowReader = std::function<void(int y, int rows, uint8_t* out)>;

/// Whether every byte of an image of `height` rows of `row_bytes` is zero, read through `read` a
/// strip of at most `strip_bytes` (one row at least) at a time, so that the image is never held
/// whole; stops at the first strip that holds another byte.
bool Rows_AllZero(size_t row_bytes, int height, size_t strip_bytes, const RowReader& read);

} // namespace vornak::gpu
