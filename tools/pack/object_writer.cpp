/*
 * Builds a chunk body with one record per filled object slot; an empty slot keeps offset 0. A
 * record starts as a zeroed fixed part whose fields are patched by position, and the variable
 * parts are appended behind it: physics vertices first, then nested offset lists for the events.
 * The order of the appends is therefore the layout. Settings the chosen version cannot express are
 * refused before an object's first byte is written.
 */
#include "tools/pack/object_writer.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/record_writing.h"

#include <string>

namespace vornak::pack {

namespace {

void Refuse(const ObjectRecord& o, const std::string& what) {
    throw PackError("object \"" + std::string(o.name) + "\": " + what);
}

void CheckLayoutHolds(const ObjectRecord& o, uint8_t v) {
    using namespace object_layout;
    const ObjectPhysics defaults;
    // Versions up to 5 get no physics fields at all, so other settings would be lost silently.
    if (v <= 5 && o.physics != defaults) Refuse(o, "data version 5 and below carries no physics settings");
    // Versions 6 to 8 write the other physics fields but not these three, so a friction of 0.5,
    // say, is refused rather than dropped.
    if (v <= 8 && (o.physics.friction != defaults.friction || o.physics.awake != defaults.awake ||
                   o.physics.kinematic != defaults.kinematic))
        Refuse(o, "below data version 9 friction is 0.2, awake true and kinematic false");
    // WriteObject ORs the marker into the index, so index bits in this range could not be told
    // apart from it afterwards.
    if (o.spriteMarker && (static_cast<uint32_t>(o.spriteIndex) & (kSpriteMarker | kSpriteWholeBits)))
        Refuse(o, "a sprite index with the marker must leave bits 28 to 31 clear");
    // An unmarked -1 has bits 28 to 31 all set and passes; an unmarked 0x80000005 has bit 31 alone
    // and would look like index 5 with the marker.
    if (!o.spriteMarker &&
        (static_cast<uint32_t>(o.spriteIndex) & (kSpriteMarker | kSpriteWholeBits)) == kSpriteMarker)
        Refuse(o, "a sprite index with only bit 31 of bits 28 to 31 set reads back as a marker");
}

void WriteObject(ChunkBuilder& c, const ObjectRecord& o, uint8_t v) {
    using namespace object_layout;
    CheckLayoutHolds(o, v);
    const size_t at = NewRecord(c, FixedSize(v));
    c.StringAt(at + kName, o.name);
    c.U32At(at + kSprite, static_cast<uint32_t>(o.spriteIndex) | (o.spriteMarker ? kSpriteMarker : 0));
    c.U32At(at + kVisible, o.visible);
    c.U32At(at + kSolid, o.solid);
    c.U32At(at + kDepth, static_cast<uint32_t>(o.depth));
    c.U32At(at + kPersistent, o.persistent);
    c.U32At(at + kParent, static_cast<uint32_t>(o.parentIndex));
    c.U32At(at + kMask, static_cast<uint32_t>(o.maskIndex));
    if (v > 5) {
        const ObjectPhysics& p = o.physics;
        c.U32At(at + kUsesPhysics, p.enabled);
        c.U32At(at + kSensor, p.sensor);
        c.U32At(at + kShapeKind, static_cast<uint32_t>(p.shapeKind));
        c.F32At(at + kDensity, p.density);
        c.F32At(at + kRestitution, p.restitution);
        c.U32At(at + kGroup, static_cast<uint32_t>(p.group));
        c.F32At(at + kLinearDamping, p.linearDamping);
        c.F32At(at + kAngularDamping, p.angularDamping);
        c.U32At(at + kVertexCount, static_cast<uint32_t>(p.vertices.size()));
        if (v >= 9) {
            c.F32At(at + kFriction, p.friction);
            c.U32At(at + kAwake, p.awake);
            c.U32At(at + kKinematic, p.kinematic);
        }
        // The x, y pairs are appended, so they start right behind the record and must be written
        // before the event table.
        for (const PhysicsVertex& vertex : p.vertices) {
            c.F32(vertex.x);
            c.F32(vertex.y);
        }
    }
    // The event table follows the record; each event list and its events after it.
    OffsetList(c, std::span<const std::vector<ObjectEvent>>(o.events),
               [&](const std::vector<ObjectEvent>& list) {
                   OffsetList(c, std::span<const ObjectEvent>(list), [&](const ObjectEvent& e) {
                       const size_t event = NewRecord(c, kEventSize);
                       c.U32At(event + kEventSubtype, static_cast<uint32_t>(e.subtype));
                       ActionList(c, event + kEventActions, e.codeId);
                       return true;
                   });
                   return true;
               });
}

} // namespace

ChunkBuilder WriteObjects(std::span<const std::optional<ObjectRecord>> objects, uint8_t dataVersion) {
    ChunkBuilder c(chunk::kObjt);
    OffsetList(c, objects, [&](const std::optional<ObjectRecord>& o) {
        if (!o) return false;
        WriteObject(c, *o, dataVersion);
        return true;
    });
    return c;
}

} // namespace vornak::pack
