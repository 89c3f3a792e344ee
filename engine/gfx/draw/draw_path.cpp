/*
 * Looks up a path, asks it for its vertices and writes them into the vertex batch as a connected
 * line. The colour is read once for the whole path.
 */
#include "engine/gfx/draw/draw_path.h"

#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/world/paths/path.h"

#include <vector>

namespace vornak {

void Draw_Path(int32_t path, float x, float y, bool absolute) {
    const GamePath* drawn = Path_Get(path);
    if (drawn == nullptr) {
        Error_ShowFatal("Trying to drawn non-existing path.", true);
        Process_Exit(1);
    }
    const std::vector<PathPosition> points = drawn->DrawVertices(x, y, absolute);
    // A path without vertices draws nothing and takes no room in the batch.
    if (points.empty()) return;
    gpu::ColourVertex* v = VertexBatch_AllocColour(gpu::PrimitiveKind::LineStrip, GR_WhiteTexture(),
                                                   static_cast<int>(points.size()));
    if (v == nullptr) return;
    const uint32_t colour = Draw_GetColour();
    // The batch hands out exactly points.size() vertices, so the loop must write one for each
    // point.
    for (const PathPosition& p : points)
        *v++ = {p.x + kPrimitiveOffset, p.y + kPrimitiveOffset, GR_Depth, colour};
}

} // namespace vornak
