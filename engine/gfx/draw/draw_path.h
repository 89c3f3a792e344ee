#pragma once

#include <cstdint>

namespace vornak {

/// draw_path: the path as one line strip in the draw colour at the drawing depth; absolute draws
/// it at its own coordinates, otherwise moved so it starts at (x, y). A path that does not exist
/// is the fatal error "Trying to drawn non-existing path.".
void Draw_Path(int32_t path, float x, float y, bool absolute);

} // namespace vornak
