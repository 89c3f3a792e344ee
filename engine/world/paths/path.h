#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/path_chunk.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {

/// A point of a path's computed polyline: position, speed factor and the running length from
/// the first point.
struct PathComputedPoint {
    float x = 0;
    float y = 0;
    float speed = 0;
    float length = 0;
};

/// Where a path is at a fraction of its length.
struct PathPosition {
    float x = 0;
    float y = 0;
    float speed = 100;
};

/// A path: control points with speed factors (percentages), straight or smooth, open or
/// closed. Every change rebuilds the computed polyline and the length at once, so followers
/// read precomputed points.
class GamePath final : public CPath {
  public:
    static constexpr std::int32_t kDefaultPrecision = 4;
    static constexpr std::int32_t kMaxPrecision = 8;

    GamePath();

    void Load(const PathRecord& record);
    void Assign(const GamePath& other);
    /// Appends the other path's control points; nothing for null.
    void Append(const GamePath* other);
    /// Out-of-range indices are ignored.
    void InsertPoint(std::int32_t index, float x, float y, float speed);
    std::int32_t AddPoint(float x, float y, float speed);
    void ChangePoint(std::int32_t index, float x, float y, float speed);
    void DeletePoint(std::int32_t index);
    void Clear();
    /// Replaces the control points, kind and closed flag with one rebuild (paths built by a
    /// search or a planner).
    void SetPoints(std::vector<PathPoint> points, std::uint32_t kind, bool closed);
    void Reverse();
    void Shift(float dx, float dy);
    /// Scales about the centre of the control points' bounding box.
    void Rescale(float sx, float sy);
    void Flip();
    void Mirror();
    /// Turns by `angle` degrees about the bounding-box centre (counter-clockwise on screen).
    void Rotate(float angle);
    /// 1 smooth; any other value makes the path straight.
    void SetKind(std::uint32_t kind);
    void SetClosed(bool closed);
    /// Clamped to 0 .. 8.
    void SetPrecision(std::int32_t precision);

    bool IsClosed() const { return m_closed; }
    std::uint32_t GetKind() const { return m_kind; }
    std::int32_t GetPrecision() const { return m_precision; }
    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(m_points.size()); }
    float GetLength() const { return m_length; }
    /// Control point `index`; a shared point of zeros when out of range.
    const PathPoint& GetPoint(std::int32_t index) const;
    const std::vector<PathComputedPoint>& GetComputed() const { return m_computed; }

    /// The position at fraction t (clamped to 0 .. 1) of the length.
    PathPosition GetPosition(float t) const;
    float GetX(float t) const override { return GetPosition(t).x; }
    float GetY(float t) const override { return GetPosition(t).y; }
    float GetSpeed(float t) const override { return GetPosition(t).speed; }
    float Length() const override { return m_length; }

    /// The vertices draw_path strokes as one line strip; empty when the path is shorter than
    /// 2 units. Not absolute: offset so the path starts at (x, y).
    std::vector<PathPosition> DrawVertices(float x, float y, bool absolute) const;

  private:
    void Rebuild();
    void BuildStraight();
    void BuildSmooth();
    void Subdivide(const PathComputedPoint& a, const PathComputedPoint& b, const PathComputedPoint& c,
                   std::int32_t depth);
    void ComputeLengths();
    /// The centre of the control points' bounding box.
    void Centre(float* cx, float* cy) const;

    std::vector<PathPoint> m_points;
    std::vector<PathComputedPoint> m_computed;
    std::uint32_t m_kind = 0;
    bool m_closed = true;
    std::int32_t m_precision = kDefaultPrecision;
    float m_length = 0;
};

// The path table. Indices are valid in [0, Path_Count()) when their slot is not empty.
// Main thread only.

/// Builds the table from the path chunk's records (empty slots stay empty).
bool Path_LoadAll(const std::vector<std::optional<PathRecord>>& records);
/// Appends an empty path named "__newpath<index>"; answers its index.
std::int32_t Path_Add();
/// A copy of path `index` in one new slot; -1 when it does not exist.
std::int32_t Path_Duplicate(std::int32_t index);
/// Copies source into target (made when its slot is empty); assigning a path to itself is a
/// reported error.
bool Path_Assign(std::int32_t target, std::int32_t source);
bool Path_Delete(std::int32_t index);
GamePath* Path_Get(std::int32_t index);
bool Path_Exists(std::int32_t index);
/// "<undefined>" when the path does not exist.
const char* Path_GetName(std::int32_t index);
std::int32_t Path_FindByName(const char* name);
std::int32_t Path_Count();
std::int32_t Path_CountAll();
void Path_FreeAll();

} // namespace vornak
