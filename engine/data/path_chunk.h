#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// A control point of a path.
struct PathPoint {
    float x = 0;
    float y = 0;
    float speed = 100;
    bool operator==(const PathPoint&) const = default;
};

/// One record of the path chunk ("PATH").
struct PathRecord {
    std::string_view name;
    int32_t kind = 0; ///< 1 smooth; any other value straight
    bool closed = false;
    int32_t precision = 4;
    std::vector<PathPoint> points;

    bool Smooth() const { return kind == 1; }
    bool operator==(const PathRecord&) const = default;
};

/// The path chunk's layout, shared by reader and writer.
namespace path_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kKind = 4;
inline constexpr uint32_t kClosed = 8;
inline constexpr uint32_t kPrecision = 12;
inline constexpr uint32_t kPointCount = 16;
inline constexpr uint32_t kPoints = 20;
inline constexpr uint32_t kPointSize = 12; // x, y, speed
} // namespace path_layout

/// Reads the path chunk: an offset list of path records; an empty slot stays empty. Throws
/// DataError.
std::vector<std::optional<PathRecord>> ReadPaths(const ChunkReader& chunk);

} // namespace vornak
