/*
 * Keeps the fixture definitions under numeric ids in one table shared by the whole program. An
 * entry is created first, then given a shape, then points, since SetShape empties the point list
 * and AddPoint acts according to the shape. Entries live on the heap, so a pointer from Create or
 * Find holds until that entry is deleted.
 */
#include "engine/physics/world/physics_fixture_table.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/report/runtime_error.h"

namespace vornak {

namespace {

// Equal to Box2D's default limit on polygon vertices.
constexpr std::size_t kPolygonPoints = 8;

struct FixtureTable {
    std::unordered_map<std::int32_t, std::unique_ptr<PhysicsFixtureEntry>> entries;
    std::int32_t lastId = 0;
};

FixtureTable& FixtureRecords() {
    static FixtureTable table;
    return table;
}

} // namespace

void PhysicsFixtureEntry::SetShape(PhysicsShape shape) {
    definition.shape = shape;
    // Setting the same shape again also drops the points; friction, density and the other settings
    // stay.
    definition.points.clear();
    if (shape == PhysicsShape::Polygon || shape == PhysicsShape::Chain)
        definition.points.reserve(kPolygonPoints);
}

bool PhysicsFixtureEntry::AddPoint(float x, float y) {
    std::vector<b2Vec2>& points = definition.points;
    switch (definition.shape) {
    case PhysicsShape::None:
        Code_RuntimeError("physics_fixture_add_point called without shape having been set");
        return false;
    case PhysicsShape::Polygon:
        if (points.size() >= kPolygonPoints) return false;
        points.emplace_back(x, y);
        // The point is stored before the test, so it remains in the list even when the test
        // returns false.
        return CheckConvex();
    case PhysicsShape::Chain:
        // Grows by half: 8, 12, 18, 27.
        if (points.size() == points.capacity()) points.reserve(points.size() * 3 / 2);
        points.emplace_back(x, y);
        return true;
    default:
        return false;
    }
}

bool PhysicsFixtureEntry::CheckConvex() const {
    const std::vector<b2Vec2>& p = definition.points;
    const std::size_t n = p.size();
    // Two points or fewer enclose no area, so there is no turning direction to test yet.
    if (n <= 2) return true;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const b2Vec2 edge = p[next] - p[i];
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || j == next) continue;
            // Cross product of the edge with the vector to another vertex, which must not be
            // negative. For (0,0), (1,0), (1,1), the first edge gives 1 and passes; for (0,0),
            // (1,1), (1,0), it gives -1 and fails. The small tolerance lets points on a straight
            // line through.
            const float c = (p[j].y - p[i].y) * edge.x - (p[j].x - p[i].x) * edge.y;
            if (c <= -0.00001f) {
                Code_RuntimeError(
                    "ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", id);
                return false;
            }
        }
    }
    return true;
}

PhysicsFixtureEntry* PhysicsFixture_Create() {
    FixtureTable& table = FixtureRecords();
    auto entry = std::make_unique<PhysicsFixtureEntry>();
    // Ids start at 1 and count up.
    entry->id = ++table.lastId;
    // Taken before the table becomes the owner, as the local pointer is empty afterwards.
    PhysicsFixtureEntry* created = entry.get();
    table.entries.emplace(created->id, std::move(entry));
    return created;
}

PhysicsFixtureEntry* PhysicsFixture_Find(std::int32_t id) {
    const auto it = FixtureRecords().entries.find(id);
    return it != FixtureRecords().entries.end() ? it->second.get() : nullptr;
}

bool PhysicsFixture_Delete(std::int32_t id) {
    return FixtureRecords().entries.erase(id) != 0;
}

// The id counter is kept, so if 5 was the last id, the next entry gets 6 and old ids find nothing.
void PhysicsFixture_DeleteAll() {
    FixtureRecords().entries.clear();
}

} // namespace vornak
