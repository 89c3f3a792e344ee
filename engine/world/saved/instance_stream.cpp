/*
 * Turns one instance into a flat binary record and back. Writing goes straight from the instance
 * to the buffer; reading goes first into an InstanceRecord, and only a complete record is applied
 * to an instance. The record holds no field names or tags, so Write and Read must list the same
 * fields, with the same types, in the same order. The save and load entry points add the handling
 * of the buffer's position on failure.
 */
#include "engine/world/saved/instance_stream.h"

#include "engine/core/report/console.h"
#include "engine/world/instances/instance.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/variables/variable_access.h"

namespace vornak {

namespace {

// The one flag bit that Apply keeps from the live instance; the others come from the record.
// Record flags 0x403 on an instance without the bit give 0x003, while record flags 0x003 on an
// instance with it give 0x403, before the persistent bit is settled.
constexpr std::uint32_t kInstanceKeptFlag = 0x400;

} // namespace

// Frees what was not handed over, such as the values of a record that failed halfway. Apply leaves
// undefined in the entries it has taken, so no payload is freed twice.
OwnedValues::~OwnedValues() {
    for (RValue& value : values)
        RValue_Free(&value);
}

// Holds no state. Read is given no instance, which is what lets a caller check a whole stream
// before changing anything.
class InstanceStateStream {
  public:
    static bool Write(CInstance& instance, BufferValueWriter& out);
    static bool Read(BufferValueReader& in, bool readVariables, InstanceRecord* record);
    static void Apply(CInstance& instance, InstanceRecord& record, bool addToObjectLists);
};

bool InstanceStateStream::Write(CInstance& instance, BufferValueWriter& out) {
    const InstancePathState* path = instance.m_pathState.get();
    const BoundingBox& box = instance.m_box;
    // The chain stops at the first write that fails, and the steps below test `ok` before they
    // write more.
    bool ok = out.WriteS32(instance.id) && out.WriteU32(instance.instanceFlags) &&
              out.WriteS32(instance.m_objectIndex) && out.WriteS32(instance.m_spriteIndex) &&
              out.WriteF32(instance.imageIndex) && out.WriteF32(instance.imageSpeed) &&
              out.WriteF32(instance.m_imageXScale) && out.WriteF32(instance.m_imageYScale) &&
              out.WriteF32(instance.m_imageAngle) && out.WriteF32(instance.imageAlpha) &&
              out.WriteU32(instance.imageBlend) && out.WriteS32(instance.m_maskIndex) &&
              out.WriteF32(instance.m_depth) && out.WriteF32(instance.m_x) && out.WriteF32(instance.m_y) &&
              out.WriteF32(instance.xstart) && out.WriteF32(instance.ystart) &&
              out.WriteF32(instance.xprevious) && out.WriteF32(instance.yprevious) &&
              out.WriteF32(instance.m_direction) && out.WriteF32(instance.m_speed) &&
              out.WriteF32(instance.friction) && out.WriteF32(instance.gravityDirection) &&
              out.WriteF32(instance.gravity) && out.WriteF32(instance.m_hspeed) &&
              out.WriteF32(instance.m_vspeed) && out.WriteS32(box.left) && out.WriteS32(box.right) &&
              out.WriteS32(box.top) && out.WriteS32(box.bottom) &&
              out.WriteS32((instance.instanceFlags & kInstancePersistent) != 0 ? 1 : 0);
    // No count is written: the number of alarms is part of the format, and changing it makes older
    // records unreadable.
    for (std::int32_t alarm : instance.m_alarms)
        ok = ok && out.WriteS32(alarm);
    // This marker tells the reader whether the thirteen path and time-line values follow.
    ok = ok && out.WriteS32(path != nullptr ? 1 : 0);
    if (ok && path != nullptr) {
        ok = out.WriteS32(path->pathIndex) && out.WriteF32(path->pathPosition) &&
             out.WriteF32(path->pathPositionPrevious) && out.WriteF32(path->pathSpeed) &&
             out.WriteF32(path->pathScale) && out.WriteF32(path->pathOrientation) &&
             out.WriteS32(path->pathEndAction) && out.WriteF32(path->pathStartX) &&
             out.WriteF32(path->pathStartY) && out.WriteS32(path->timelineIndex) &&
             out.WriteF32(path->timelinePrevious) && out.WriteF32(path->timelinePosition) &&
             out.WriteF32(path->timelineSpeed);
    }
    ok = ok && out.WriteS32(instance.layerId);
    // No marker says whether variables follow, so the reader has to know it from the instance the
    // record is meant for.
    if (ok && instance.slotCount != 0) {
        // The count is the global one, not the instance's own slotCount; it goes first so that the
        // reader knows how many values to expect.
        const std::int32_t count = g_instanceVariableCount;
        ok = out.WriteS32(count);
        for (std::int32_t slot = 0; ok && slot < count; ++slot) {
            ok = RValue_WriteBinary(Instance_VariableSlot(&instance, slot), &out);
        }
    }
    return ok;
}

bool InstanceStateStream::Read(BufferValueReader& in, bool readVariables, InstanceRecord* r) {
    bool ok = in.ReadS32(&r->id) && in.ReadU32(&r->flags) && in.ReadS32(&r->objectIndex) &&
              in.ReadS32(&r->spriteIndex) && in.ReadF32(&r->imageIndex) && in.ReadF32(&r->imageSpeed) &&
              in.ReadF32(&r->imageXScale) && in.ReadF32(&r->imageYScale) && in.ReadF32(&r->imageAngle) &&
              in.ReadF32(&r->imageAlpha) && in.ReadU32(&r->imageBlend) && in.ReadS32(&r->maskIndex) &&
              in.ReadF32(&r->depth) && in.ReadF32(&r->x) && in.ReadF32(&r->y) && in.ReadF32(&r->xstart) &&
              in.ReadF32(&r->ystart) && in.ReadF32(&r->xprevious) && in.ReadF32(&r->yprevious) &&
              in.ReadF32(&r->direction) && in.ReadF32(&r->speed) && in.ReadF32(&r->friction) &&
              in.ReadF32(&r->gravityDirection) && in.ReadF32(&r->gravity) && in.ReadF32(&r->hspeed) &&
              in.ReadF32(&r->vspeed) && in.ReadS32(&r->box.left) && in.ReadS32(&r->box.right) &&
              in.ReadS32(&r->box.top) && in.ReadS32(&r->box.bottom) && in.ReadS32(&r->persistent);
    for (std::int32_t& alarm : r->alarms)
        ok = ok && in.ReadS32(&alarm);
    std::int32_t marker = 0;
    ok = ok && in.ReadS32(&marker);
    // Stops before the marker is used, since after a failed read it may still hold its initial 0.
    if (!ok) return false;
    r->hasPathState = marker != 0;
    if (r->hasPathState) {
        InstancePathState& p = r->path;
        ok = in.ReadS32(&p.pathIndex) && in.ReadF32(&p.pathPosition) && in.ReadF32(&p.pathPositionPrevious) &&
             in.ReadF32(&p.pathSpeed) && in.ReadF32(&p.pathScale) && in.ReadF32(&p.pathOrientation) &&
             in.ReadS32(&p.pathEndAction) && in.ReadF32(&p.pathStartX) && in.ReadF32(&p.pathStartY) &&
             in.ReadS32(&p.timelineIndex) && in.ReadF32(&p.timelinePrevious) &&
             in.ReadF32(&p.timelinePosition) && in.ReadF32(&p.timelineSpeed);
    }
    ok = ok && in.ReadS32(&r->layerId);
    // Without `readVariables` the reader stays right after the layer id. If the record does hold
    // variables, whatever is read next would start in the middle of them.
    if (!ok || !readVariables) return ok;
    r->hasVariables = true;
    if (!in.ReadS32(&r->variableCount)) return false;
    // Every value takes at least its 4-byte kind: a count beyond that cannot be honest.
    if (r->variableCount < 0 || static_cast<std::size_t>(r->variableCount) > in.Remaining() / 4) return false;
    // The check above bounds this allocation: with 40 bytes left, a count of 10 passes and 11 is
    // refused.
    r->variables.values.reserve(static_cast<std::size_t>(r->variableCount));
    for (std::int32_t i = 0; i < r->variableCount; ++i) {
        // The entry joins the owned list as undefined before it is read, so a value that fails
        // partway is still freed with the record.
        RValue& value = r->variables.values.emplace_back(RValue_MakeEmpty(KIND_UNDEFINED));
        if (!RValue_ReadBinary(&value, &in)) return false;
    }
    return true;
}

void InstanceStateStream::Apply(CInstance& instance, InstanceRecord& r, bool addToObjectLists) {
    instance.id = r.id;
    // Must come before the flags and the other fields, because taking on the object's settings
    // overwrites some of them. A deactivated record passes false here even when the caller asks
    // for the object lists.
    instance.SetObjectIndex(r.objectIndex, addToObjectLists && (r.flags & kInstanceDeactivated) == 0);
    // Differs from the script: after the object's settings, which overwrote them there; the saved
    // flags (solid, visible, ...) are the instance's own.
    instance.instanceFlags = (r.flags & ~kInstanceKeptFlag) | (instance.instanceFlags & kInstanceKeptFlag);
    // The record has no value for this, so it is reset instead of keeping what was noted for the
    // sprite the instance had before.
    instance.spriteFrameCountSeen = -1;
    instance.m_spriteIndex = r.spriteIndex;
    instance.imageIndex = r.imageIndex;
    instance.imageSpeed = r.imageSpeed;
    instance.m_imageXScale = r.imageXScale;
    instance.m_imageYScale = r.imageYScale;
    instance.m_imageAngle = r.imageAngle;
    instance.imageAlpha = r.imageAlpha;
    instance.imageBlend = r.imageBlend;
    instance.m_maskIndex = r.maskIndex;
    instance.m_depth = r.depth;
    instance.m_x = r.x;
    instance.m_y = r.y;
    instance.xstart = r.xstart;
    instance.ystart = r.ystart;
    instance.xprevious = r.xprevious;
    instance.yprevious = r.yprevious;
    // Direction, speed and the two speed components are all in the record and are stored as they
    // are, so none is recomputed from the others and rounding cannot shift them.
    instance.m_direction = r.direction;
    instance.m_speed = r.speed;
    instance.friction = r.friction;
    instance.gravityDirection = r.gravityDirection;
    instance.gravity = r.gravity;
    instance.m_hspeed = r.hspeed;
    instance.m_vspeed = r.vspeed;
    instance.m_box = r.box;
    // The record holds persistence twice, in the flags and in its own field, and the field
    // decides: a 0 here clears the bit even if the saved flags had it set.
    if (r.persistent != 0) {
        instance.instanceFlags |= kInstancePersistent;
    } else {
        instance.instanceFlags &= ~kInstancePersistent;
    }
    std::copy(std::begin(r.alarms), std::end(r.alarms), std::begin(instance.m_alarms));
    if (r.hasPathState) instance.PathState() = r.path;
    instance.layerId = r.layerId;
    if (!r.hasVariables) return;
    if (r.variableCount != g_instanceVariableCount) {
        DummyOutput().Output("WARNING! game_load variable mismatch - unpredictable results!\n");
    }
    for (std::int32_t slot = 0; slot < r.variableCount; ++slot) {
        RValue* target = Instance_VariableSlot(&instance, slot);
        // The old value is freed first, as the assignment below only overwrites it.
        RValue_Free(target);
        *target = r.variables.values[static_cast<std::size_t>(slot)];
        // The instance owns the payload now; leaving the record's copy in place would have the
        // record's destructor free it as well.
        r.variables.values[static_cast<std::size_t>(slot)] = RValue_MakeEmpty(KIND_UNDEFINED);
    }
}

bool CInstance_SaveState(CInstance* instance, IBuffer& buffer) {
    const std::int32_t start = buffer.Position();
    BufferValueWriter writer(buffer);
    if (CInstance_WriteRecord(instance, writer)) return true;
    // Only the position is put back here; the next write then starts over the partial record.
    buffer.Seek(buffer_seek_start, start);
    return false;
}

bool CInstance_LoadState(CInstance* instance, IBuffer& buffer, bool addToObjectLists) {
    const std::int32_t start = buffer.Position();
    BufferValueReader reader(buffer);
    InstanceRecord record;
    // The instance's own slots decide whether variables are expected, so it must have its slots,
    // or lack them, just as the saved instance did.
    if (!InstanceStateStream::Read(reader, instance->slotCount != 0, &record)) {
        buffer.Seek(buffer_seek_start, start);
        return false;
    }
    InstanceStateStream::Apply(*instance, record, addToObjectLists);
    return true;
}

bool CInstance_ReadRecord(BufferValueReader& reader, bool readVariables, InstanceRecord* record) {
    return InstanceStateStream::Read(reader, readVariables, record);
}

// Moves the variables out of the record, so a record can be applied only once; a second instance
// would receive undefined values.
void CInstance_ApplyRecord(CInstance* instance, InstanceRecord& record, bool addToObjectLists) {
    InstanceStateStream::Apply(*instance, record, addToObjectLists);
}

bool CInstance_WriteRecord(CInstance* instance, BufferValueWriter& writer) {
    // The record stores the box edges themselves, so a stale box has to be recomputed before Write
    // copies them.
    if ((instance->instanceFlags & kInstanceBoxOutOfDate) != 0)
        Rooms().CInstance_ComputeBoundingBox(instance);
    return InstanceStateStream::Write(*instance, writer);
}

} // namespace vornak
