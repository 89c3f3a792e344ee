/*
 * Builds a chunk body with an offset list of path records, each a zeroed header patched in place
 * and followed directly by its points; an empty slot keeps offset 0.
 */
#include "tools/pack/path_writer.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/record_writing.h"

namespace vornak::pack {

ChunkBuilder WritePaths(std::span<const std::optional<PathRecord>> paths) {
    using namespace path_layout;
    ChunkBuilder c(chunk::kPath);
    OffsetList(c, paths, [&](const std::optional<PathRecord>& p) {
        if (!p) return false;
        // kPoints is where the points begin, so it doubles as the header size and the first
        // appended point lands there.
        const size_t at = NewRecord(c, kPoints);
        c.StringAt(at + kName, p->name);
        c.U32At(at + kKind, static_cast<uint32_t>(p->kind));
        c.U32At(at + kClosed, p->closed);
        c.U32At(at + kPrecision, static_cast<uint32_t>(p->precision));
        c.U32At(at + kPointCount, static_cast<uint32_t>(p->points.size()));
        for (const PathPoint& point : p->points) {
            c.F32(point.x);
            c.F32(point.y);
            c.F32(point.speed);
        }
        return true;
    });
    return c;
}

} // namespace vornak::pack
