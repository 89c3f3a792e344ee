#pragma once

#include <cstdint>

/// The 1 x 1 white texture that untextured shapes are batched with: made when the display starts,
/// freed when it shuts down. Main thread only.
namespace vornak {

/// Makes the texture unless it exists already.
void GR_MakeWhiteTexture();
/// Frees the texture; it is made again by the next display start.
void GR_FreeWhiteTexture();
/// The white texture; -1 before the display starts.
int32_t GR_WhiteTexture();

} // namespace vornak
