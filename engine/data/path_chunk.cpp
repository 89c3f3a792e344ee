/*
 * Reads the path chunk into one optional record per offset slot, each a fixed head followed
 * directly by its points.
 */
#include "engine/data/path_chunk.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/record_reading.h"

namespace vornak {

std::vector<std::optional<PathRecord>> ReadPaths(const ChunkReader& chunk) {
    using namespace path_layout;
    // The points' offset doubles as the smallest record size, 20 bytes, which is a path with no
    // points.
    return ReadOffsetList<PathRecord>(chunk, chunk.Begin(), kPoints, "path", [&](uint32_t at) {
        PathRecord p;
        p.name = chunk.StringIn(at + kName, "path name");
        p.kind = static_cast<int32_t>(chunk.Word(at + kKind));
        p.closed = chunk.Word(at + kClosed) != 0;
        p.precision = static_cast<int32_t>(chunk.Word(at + kPrecision));
        const uint32_t count = chunk.Count(at + kPointCount, kPointSize, "point count");
        p.points.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            // Point 2 of a record at 100 starts at 100 + 20 + 24 = 144.
            const size_t point = at + kPoints + static_cast<size_t>(kPointSize) * i;
            p.points[i] = {chunk.F32(point, "point x"), chunk.F32(point + 4, "point y"),
                           chunk.F32(point + 8, "point speed")};
        }
        return p;
    });
}

} // namespace vornak
