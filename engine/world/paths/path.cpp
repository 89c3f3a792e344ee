/*
 * Turns editable control points into a polyline with running lengths, and finds positions on it by
 * fraction of length. Edits change the control points or settings and then call Rebuild, which
 * regenerates the polyline and its lengths, so queries do no curve work. The second half is the
 * process-wide table of named paths, where a null path marks an empty slot and deleting leaves
 * other indices alone. Pointers from Path_Get are owned by the table and end when their path is
 * deleted, or the table is reloaded or freed.
 */
#include "engine/world/paths/path.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/report/error_report.h"

namespace vornak {
namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
/// Legs at most this long (squared) are not split further.
constexpr float kShortLegSquared = 16.0f;

// The length stays 0 until ComputeLengths fills it in.
PathComputedPoint Computed(const PathPoint& point) {
    return PathComputedPoint{point.x, point.y, point.speed, 0};
}

PathComputedPoint Midpoint(const PathComputedPoint& a, const PathComputedPoint& b) {
    return PathComputedPoint{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2, 0};
}

float SquaredDistance(const PathComputedPoint& a, const PathComputedPoint& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

GamePath::GamePath() = default;

void GamePath::Load(const PathRecord& record) {
    m_kind = record.Smooth() ? 1 : 0;
    m_closed = record.closed;
    m_precision = record.precision;
    m_points = record.points;
    Rebuild();
}

// Copies only the inputs and rebuilds the polyline from them. The name lives in the table slot, so
// it is not part of the copy.
void GamePath::Assign(const GamePath& other) {
    m_kind = other.m_kind;
    m_closed = other.m_closed;
    m_precision = other.m_precision;
    m_points = other.m_points;
    Rebuild();
}

void GamePath::Append(const GamePath* other) {
    // Only control points are taken over; this path keeps its own kind, closed flag and precision.
    if (other == nullptr || other->m_points.empty()) return;
    // Copy first: appending a path to itself reads what it writes.
    const std::vector<PathPoint> added = other->m_points;
    m_points.insert(m_points.end(), added.begin(), added.end());
    Rebuild();
}

void GamePath::InsertPoint(std::int32_t index, float x, float y, float speed) {
    // An index equal to the count is allowed and appends, which AddPoint relies on; ChangePoint
    // and DeletePoint need an existing point.
    if (index < 0 || index > GetPointCount()) return;
    m_points.insert(m_points.begin() + index, PathPoint{x, y, speed});
    Rebuild();
}

std::int32_t GamePath::AddPoint(float x, float y, float speed) {
    const std::int32_t index = GetPointCount();
    InsertPoint(index, x, y, speed);
    return index;
}

void GamePath::ChangePoint(std::int32_t index, float x, float y, float speed) {
    if (index < 0 || index >= GetPointCount()) return;
    m_points[static_cast<std::size_t>(index)] = PathPoint{x, y, speed};
    Rebuild();
}

void GamePath::DeletePoint(std::int32_t index) {
    if (index < 0 || index >= GetPointCount()) return;
    m_points.erase(m_points.begin() + index);
    Rebuild();
}

void GamePath::Clear() {
    m_points.clear();
    Rebuild();
}

// Takes the points by value so a caller can move them in. The precision is left as it was.
void GamePath::SetPoints(std::vector<PathPoint> points, std::uint32_t kind, bool closed) {
    m_points = std::move(points);
    m_kind = kind == 1 ? 1 : 0;
    m_closed = closed;
    Rebuild();
}

void GamePath::Reverse() {
    if (m_points.size() < 2) return;
    std::reverse(m_points.begin(), m_points.end());
    Rebuild();
}

void GamePath::Shift(float dx, float dy) {
    for (PathPoint& point : m_points) {
        point.x += dx;
        point.y += dy;
    }
    Rebuild();
}

// Uses the middle of the extremes, not the average: x values 0, 2 and 10 give 5. The starting
// bounds suit coordinates within plus or minus 100000000.
void GamePath::Centre(float* cx, float* cy) const {
    float minX = 100000000.0f, minY = 100000000.0f;
    float maxX = -100000000.0f, maxY = -100000000.0f;
    for (const PathPoint& point : m_points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    if (m_points.empty()) {
        *cx = *cy = 0;
        return;
    }
    *cx = (maxX + minX) / 2;
    *cy = (maxY + minY) / 2;
}

// Each point's offset from the centre is scaled: x values 0 and 10 with sx 2 have centre 5 and
// become -5 and 15. A factor of 0 collapses that axis onto the centre, and a negative one mirrors
// it.
void GamePath::Rescale(float sx, float sy) {
    float cx, cy;
    Centre(&cx, &cy);
    for (PathPoint& point : m_points) {
        point.x = (point.x - cx) * sx + cx;
        point.y = (point.y - cy) * sy + cy;
    }
    Rebuild();
}

void GamePath::Flip() {
    Rescale(1, -1);
}

void GamePath::Mirror() {
    Rescale(-1, 1);
}

// With y growing downwards, an offset of (10, 0) turned by 90 degrees becomes (0, -10), which is
// up on screen. The centre is taken afresh on each call, and turning can change the bounding box,
// so several small turns need not equal one large turn.
void GamePath::Rotate(float angle) {
    float cx, cy;
    Centre(&cx, &cy);
    const float a = angle * kDegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    for (PathPoint& point : m_points) {
        // Both offsets are read before either coordinate is written, since the new y also depends
        // on the old x.
        const float x = point.x - cx;
        const float y = point.y - cy;
        point.x = c * x + s * y + cx;
        point.y = c * y - s * x + cy;
    }
    Rebuild();
}

void GamePath::SetKind(std::uint32_t kind) {
    m_kind = kind > 1 ? 0 : kind;
    Rebuild();
}

void GamePath::SetClosed(bool closed) {
    m_closed = closed;
    Rebuild();
}

void GamePath::SetPrecision(std::int32_t precision) {
    // Precision is the recursion depth of Subdivide, so the cap bounds the work: depth 8 yields at
    // most 255 points per curve, depth 4 at most 15.
    m_precision = std::clamp(precision, 0, kMaxPrecision);
    Rebuild();
}

// The reference points into the control point vector, so adding or removing points can invalidate
// it.
const PathPoint& GamePath::GetPoint(std::int32_t index) const {
    static const PathPoint kZero{0, 0, 0};
    if (index < 0 || index >= GetPointCount()) return kZero;
    return m_points[static_cast<std::size_t>(index)];
}

// Must follow every change to the points, kind, closed flag or precision. Lengths come last
// because they are measured along the finished polyline.
void GamePath::Rebuild() {
    m_computed.clear();
    if (m_kind == 1) {
        BuildSmooth();
    } else {
        BuildStraight();
    }
    ComputeLengths();
}

void GamePath::BuildStraight() {
    for (const PathPoint& point : m_points)
        m_computed.push_back(Computed(point));
    // Repeating the first point gives the closing leg a length like any other: three points make
    // four computed ones.
    if (m_closed && !m_points.empty()) m_computed.push_back(Computed(m_points.front()));
}

// Draws one quadratic curve per control point, running from the midpoint before it to the midpoint
// after it and pulled towards the point. An open path has no curve at its two ends, so those
// points are added as they are.
void GamePath::BuildSmooth() {
    const std::int32_t n = GetPointCount();
    if (n == 0) return;
    // The modulo wraps a closed path: with four points, the curve at i = 4 bends around point 0
    // and ends halfway to point 1. On an open path the indices stay below n.
    const auto point = [&](std::int32_t i) { return Computed(m_points[static_cast<std::size_t>(i % n)]); };
    if (!m_closed) m_computed.push_back(point(0));
    // An open path of four points has curves around points 1 and 2 only; with one or two points
    // the loop does not run.
    const std::int32_t last = m_closed ? n : n - 2;
    for (std::int32_t i = 1; i <= last; ++i) {
        const PathComputedPoint control = point(i);
        Subdivide(Midpoint(point(i - 1), control), control, Midpoint(control, point(i + 1)), m_precision);
    }
    if (!m_closed) {
        m_computed.push_back(point(n - 1));
    } else if (!m_computed.empty()) {
        // A closed curve of precision 0 added no point, so it has no start to return to and
        // stays empty.
        m_computed.push_back(m_computed.front());
    }
}

// Halves a quadratic curve with ends a and c and control b. Neither end is added, only the points
// between them, so neighbouring curves are joined by a straight leg across their shared midpoint.
void GamePath::Subdivide(const PathComputedPoint& a, const PathComputedPoint& b, const PathComputedPoint& c,
                         std::int32_t depth) {
    if (depth <= 0) return;
    // The curve's point at its half: for a = (0, 0), b = (10, 0) and c = (10, 10) it is (7.5,
    // 2.5). Speed is blended with the same weights.
    const PathComputedPoint m{(a.x + 2 * b.x + c.x) / 4, (a.y + 2 * b.y + c.y) / 4,
                              (a.speed + 2 * b.speed + c.speed) / 4, 0};
    // First half, middle, second half: this order keeps the computed points in running order along
    // the curve. Each half stops on its own when its outer leg is short, so tight curves get fewer
    // points.
    if (SquaredDistance(a, b) > kShortLegSquared) Subdivide(a, Midpoint(a, b), m, depth - 1);
    m_computed.push_back(m);
    if (SquaredDistance(b, c) > kShortLegSquared) Subdivide(m, Midpoint(b, c), c, depth - 1);
}

// Each point stores the distance travelled up to it, so the values never fall and the last equals
// the whole length, closing leg included.
void GamePath::ComputeLengths() {
    m_length = 0;
    for (std::size_t i = 0; i < m_computed.size(); ++i) {
        if (i > 0) {
            const float dx = m_computed[i].x - m_computed[i - 1].x;
            const float dy = m_computed[i].y - m_computed[i - 1].y;
            m_length += std::sqrt(dx * dx + dy * dy);
        }
        m_computed[i].length = m_length;
    }
}

// Maps the fraction to a distance, finds the leg that holds it and interpolates position and speed
// there. For x values 0, 10 and 40 in a line, t = 0.5 gives distance 20, which is a third into the
// second leg, so x is 20.
PathPosition GamePath::GetPosition(float t) const {
    // An empty path answers the defaults of PathPosition: the origin with speed 100.
    if (m_computed.empty()) return PathPosition{};
    t = std::clamp(t, 0.0f, 1.0f);
    const auto at = [](const PathComputedPoint& p) { return PathPosition{p.x, p.y, p.speed}; };
    // Also covers paths whose points all coincide, and guarantees at least two points for the
    // search below.
    if (m_computed.size() == 1 || m_length == 0 || t == 0) return at(m_computed.front());
    if (t == 1) return at(m_computed.back());
    const float target = m_length * t;
    std::size_t i = 0;
    // Stops at the second-last point at the latest, so the leg's end at i + 1 exists.
    while (i < m_computed.size() - 2 && target >= m_computed[i + 1].length)
        ++i;
    const PathComputedPoint& p = m_computed[i];
    const PathComputedPoint& q = m_computed[i + 1];
    // A leg of no length would divide by zero below.
    if (q.length == p.length) return at(p);
    const float f = (target - p.length) / (q.length - p.length);
    return PathPosition{p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f, p.speed + (q.speed - p.speed) * f};
}

std::vector<PathPosition> GamePath::DrawVertices(float x, float y, bool absolute) const {
    std::vector<PathPosition> vertices;
    const PathPosition start = GetPosition(0);
    // When absolute, x and y are simply added to the path's own coordinates.
    const float ox = absolute ? x : x - start.x;
    const float oy = absolute ? y : y - start.y;
    // About one vertex per 4 units. In the default rounding mode halves go to the even number, so
    // length 10 gives 2 and length 2 gives none.
    const auto segments = static_cast<std::int32_t>(std::nearbyint(m_length / 4));
    if (segments == 0) return vertices;
    const std::int32_t count = m_closed ? segments + 1 : segments;
    vertices.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        // Fractions start at 0 and stay below 1: an open path of length 40 gives ten vertices, at
        // 0, 0.1 and so on up to 0.9.
        PathPosition p = GetPosition(static_cast<float>(k) / static_cast<float>(count));
        vertices.push_back(PathPosition{p.x + ox, p.y + oy, p.speed});
    }
    return vertices;
}

// The path table.

namespace {

struct PathSlot {
    std::unique_ptr<GamePath> path;
    std::string name;
};

std::vector<PathSlot>& Table() {
    static std::vector<PathSlot> table;
    return table;
}

std::string NewPathName(std::size_t index) {
    return "__newpath" + std::to_string(index);
}

std::int32_t AppendSlot(std::unique_ptr<GamePath> path) {
    std::vector<PathSlot>& table = Table();
    const std::size_t index = table.size();
    table.push_back(PathSlot{std::move(path), NewPathName(index)});
    return static_cast<std::int32_t>(index);
}

} // namespace

bool Path_LoadAll(const std::vector<std::optional<PathRecord>>& records) {
    std::vector<PathSlot>& table = Table();
    table.clear();
    table.reserve(records.size());
    for (const std::optional<PathRecord>& record : records) {
        PathSlot slot;
        if (record.has_value()) {
            slot.path = std::make_unique<GamePath>();
            slot.path->Load(*record);
            slot.name = std::string(record->name);
        }
        table.push_back(std::move(slot));
    }
    return true;
}

std::int32_t Path_Add() {
    return AppendSlot(std::make_unique<GamePath>());
}

std::int32_t Path_Duplicate(std::int32_t index) {
    const GamePath* source = Path_Get(index);
    if (source == nullptr) return -1;
    auto copy = std::make_unique<GamePath>();
    copy->Assign(*source);
    // The copy gets a generated name, not the source's. Its index is always a new one at the end.
    return AppendSlot(std::move(copy));
}

bool Path_Assign(std::int32_t target, std::int32_t source) {
    const GamePath* from = Path_Get(source);
    if (from == nullptr || target < 0 || target >= Path_Count()) return false;
    if (target == source) {
        Error_Show("ERROR: Can not assign a path to itself!", false);
        return false;
    }
    // An emptied slot is revived here under its old index, and its name stays as it is.
    std::unique_ptr<GamePath>& slot = Table()[static_cast<std::size_t>(target)].path;
    if (slot == nullptr) slot = std::make_unique<GamePath>();
    slot->Assign(*from);
    return true;
}

bool Path_Delete(std::int32_t index) {
    if (!Path_Exists(index)) return false;
    PathSlot& slot = Table()[static_cast<std::size_t>(index)];
    slot.path.reset();
    slot.name.clear();
    return true;
}

GamePath* Path_Get(std::int32_t index) {
    if (index < 0 || index >= Path_Count()) return nullptr;
    return Table()[static_cast<std::size_t>(index)].path.get();
}

bool Path_Exists(std::int32_t index) {
    return Path_Get(index) != nullptr;
}

// The text belongs to the slot, so adding, deleting or reloading paths can invalidate the pointer.
const char* Path_GetName(std::int32_t index) {
    if (!Path_Exists(index)) return "<undefined>";
    return Table()[static_cast<std::size_t>(index)].name.c_str();
}

std::int32_t Path_FindByName(const char* name) {
    const std::vector<PathSlot>& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Emptied slots have their names cleared, so the null test keeps them from matching an
        // empty name. `name` must not be null.
        if (table[i].path != nullptr && table[i].name == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Path_Count() {
    return static_cast<std::int32_t>(Table().size());
}

std::int32_t Path_CountAll() {
    const std::vector<PathSlot>& table = Table();
    return static_cast<std::int32_t>(
        std::count_if(table.begin(), table.end(), [](const PathSlot& slot) { return slot.path != nullptr; }));
}

void Path_FreeAll() {
    // Swapping with an empty vector also releases the storage, which clear() would keep.
    std::vector<PathSlot>().swap(Table());
}

} // namespace vornak
