/*
 * Turns the object chunk into one optional record per offset slot, so a position in the result is
 * the object's index. Each record is read front to back: the fixed fields, then the physics part,
 * whose returned end offset is where the event table starts. A second pass then walks the parent
 * links; it has to wait for all records, since a parent may sit in a later slot than its child.
 * Damaged data goes to chunk.Fail, and the code behind those calls relies on it not returning.
 */
#include "engine/data/object_chunk.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/code_ids.h"
#include "engine/data/record_reading.h"

#include <algorithm>
#include <string>

namespace vornak {

// Version 5 gives 32 bytes, 6 to 8 give 68 and 9 upwards 80. The size check in ReadObjects and the
// vertex start in ReadPhysics both use this value, so they cannot disagree.
uint32_t object_layout::FixedSize(uint8_t dataVersion) {
    using namespace object_layout;
    if (dataVersion <= 5) return kNoPhysicsSize;
    return dataVersion >= 9 ? kFullPhysicsSize : kPhysicsSize;
}

namespace {

/// Reads the physics fields of the record at `at`; returns where the vertices end.
size_t ReadPhysics(const ChunkReader& chunk, size_t at, uint8_t dataVersion, ObjectPhysics& p) {
    using namespace object_layout;
    if (dataVersion <= 5) return at + kNoPhysicsSize;
    // The record's fixed part was checked whole.
    p.enabled = chunk.Word(at + kUsesPhysics) != 0;
    p.sensor = chunk.Word(at + kSensor) != 0;
    p.shapeKind = static_cast<int32_t>(chunk.Word(at + kShapeKind));
    p.density = chunk.F32(at + kDensity, "density");
    p.restitution = chunk.F32(at + kRestitution, "restitution");
    p.group = static_cast<int32_t>(chunk.Word(at + kGroup));
    p.linearDamping = chunk.F32(at + kLinearDamping, "linear damping");
    p.angularDamping = chunk.F32(at + kAngularDamping, "angular damping");
    const uint32_t count = chunk.Word(at + kVertexCount);
    if (dataVersion >= 9) {
        p.friction = chunk.F32(at + kFriction, "friction");
        p.awake = chunk.Word(at + kAwake) != 0;
        p.kinematic = chunk.Word(at + kKinematic) != 0;
    }
    // The start depends on the version: offset 68 holds the first vertex in version 7 but the
    // friction in version 9.
    const size_t vertices = at + FixedSize(dataVersion);
    // The fixed part ends inside the body, so `vertices` does too.
    if (uint64_t{count} * kVertexSize > chunk.End() - vertices)
        chunk.Fail(at + kVertexCount,
                   "shape vertex count of " + std::to_string(count) + " does not fit in the chunk");
    p.vertices.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t v = vertices + static_cast<size_t>(kVertexSize) * i;
        p.vertices[i] = {chunk.F32(v, "vertex x"), chunk.F32(v + 4, "vertex y")};
    }
    // For version 9, a record at 1000 with 3 vertices ends at 1000 + 80 + 24 = 1104.
    return vertices + static_cast<size_t>(kVertexSize) * count;
}

std::vector<std::vector<ObjectEvent>> ReadEventTable(const ChunkReader& chunk, size_t at,
                                                     uint32_t codeCount) {
    using namespace object_layout;
    std::vector<std::optional<std::vector<ObjectEvent>>> table =
        ReadOffsetList<std::vector<ObjectEvent>>(chunk, at, 4, "event list", [&](uint32_t list) {
            // Event types may be empty slots in the outer list, but within a type's list a missing
            // event is refused.
            return ReadFullOffsetList<ObjectEvent>(chunk, list, kEventSize, "event", [&](uint32_t event) {
                return ObjectEvent{static_cast<int32_t>(chunk.Word(event + kEventSubtype)),
                                   ReadFirstActionCode(chunk, event + kEventActions, codeCount)};
            });
        });
    // An empty slot becomes an empty list instead of being dropped, so the position stays the
    // event type and collisions remain at 4.
    std::vector<std::vector<ObjectEvent>> events(table.size());
    for (size_t t = 0; t < table.size(); ++t)
        if (table[t]) events[t] = std::move(*table[t]);
    return events;
}

ObjectRecord ReadObject(const ChunkReader& chunk, size_t at, uint8_t dataVersion, uint32_t codeCount) {
    using namespace object_layout;
    ObjectRecord o;
    o.name = chunk.StringIn(at + kName, "object name");
    const uint32_t sprite = chunk.Word(at + kSprite);
    // 0x80000005 has bits 28-30 clear, so it gives index 5 with the marker set; 0xFFFFFFFF has
    // them set and stays whole as -1.
    const bool marked = (sprite & kSpriteWholeBits) == 0 && (sprite & kSpriteMarker) != 0;
    o.spriteIndex = static_cast<int32_t>(marked ? sprite & ~kSpriteMarker : sprite);
    o.spriteMarker = marked;
    o.visible = chunk.Word(at + kVisible) != 0;
    o.solid = chunk.Word(at + kSolid) != 0;
    o.depth = static_cast<int32_t>(chunk.Word(at + kDepth));
    o.persistent = chunk.Word(at + kPersistent) != 0;
    o.parentIndex = static_cast<int32_t>(chunk.Word(at + kParent));
    o.maskIndex = static_cast<int32_t>(chunk.Word(at + kMask));
    const size_t table = ReadPhysics(chunk, at, dataVersion, o.physics);
    o.events = ReadEventTable(chunk, table, codeCount);
    return o;
}

/// The parent of `o` when it names an object of the chunk, else -1.
int32_t ParentOf(const ObjectRecord& o, const std::vector<std::optional<ObjectRecord>>& objects) {
    using namespace object_layout;
    const int32_t p = o.parentIndex;
    // The sign is tested before the cast, which would turn a negative index into a huge one. A
    // link to an empty slot also counts as no parent.
    if (p < 0 || p > kMaxParentIndex || static_cast<size_t>(p) >= objects.size() || !objects[p]) return -1;
    return p;
}

/// Differs from the script: a parent chain that loops is refused; the engine follows chains to
/// inherit events and to list instances, and a loop would never end.
void CheckParentChains(const ChunkReader& chunk, const std::vector<std::optional<ObjectRecord>>& objects,
                       const std::vector<uint32_t>& recordAt) {
    using namespace object_layout;
    enum : uint8_t { kUnseen, kOnPath, kDone };
    std::vector<uint8_t> state(objects.size(), kUnseen);
    std::vector<int32_t> path;
    for (size_t start = 0; start < objects.size(); ++start) {
        path.clear();
        // A walk stops at an object finished by an earlier walk, whose chain is known to end, so
        // no object is entered twice.
        for (int32_t i = static_cast<int32_t>(start); i >= 0 && objects[i] && state[i] != kDone;
             i = ParentOf(*objects[i], objects)) {
            if (state[i] == kOnPath) {
                std::string loop = std::to_string(i);
                // With the path 5, 2, 7 and 7 naming 2 as parent, the text is "2 -> 7 -> 2": the
                // lead-in 5 is left out. The failure is placed at the parent word of 7, which
                // closes the loop.
                for (auto it = std::find(path.begin(), path.end(), i) + 1; it != path.end(); ++it)
                    loop += " -> " + std::to_string(*it);
                loop += " -> " + std::to_string(i);
                chunk.Fail(recordAt[path.back()] + kParent, "object \"" + std::string(objects[i]->name) +
                                                                "\" is its own ancestor (parent chain " +
                                                                loop + ")");
            }
            state[i] = kOnPath;
            path.push_back(i);
        }
        for (int32_t i : path)
            state[i] = kDone;
    }
}

} // namespace

std::vector<std::optional<ObjectRecord>> ReadObjects(const ChunkReader& chunk, uint8_t dataVersion,
                                                     uint32_t codeCount) {
    std::vector<std::optional<ObjectRecord>> objects = ReadOffsetList<ObjectRecord>(
        chunk, chunk.Begin(), object_layout::FixedSize(dataVersion), "object",
        [&](uint32_t at) { return ReadObject(chunk, at, dataVersion, codeCount); });
    std::vector<uint32_t> recordAt(objects.size(), 0); // the offset list, checked above
    // Slot i lies behind the 4-byte count. Empty slots yield 0, which is never used because they
    // never join a path.
    for (size_t i = 0; i < objects.size(); ++i)
        recordAt[i] = chunk.Word(chunk.Begin() + 4 + 4 * i);
    CheckParentChains(chunk, objects, recordAt);
    return objects;
}

} // namespace vornak
