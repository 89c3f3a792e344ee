#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_value_stream.h"
#include "engine/world/instances/instance.h"

/// The saved-game record of one instance: its built-in state, the path and time-line state when
/// it has one, its layer and its variables, written with the buffer's typed operations. Main
/// thread only.
namespace vornak {

/// Values read from a record, owned (freed) until they are moved into an instance.
class OwnedValues {
  public:
    OwnedValues() = default;
    OwnedValues(const OwnedValues&) = delete;
    OwnedValues& operator=(const OwnedValues&) = delete;
    OwnedValues(OwnedValues&&) = default;
    OwnedValues& operator=(OwnedValues&&) = default;
    ~OwnedValues();
    std::vector<RValue> values;
};

/// A record as read from the stream, before any of it is stored.
struct InstanceRecord {
    std::int32_t id = 0;
    std::uint32_t flags = 0;
    std::int32_t objectIndex = 0;
    std::int32_t spriteIndex = 0;
    float imageIndex = 0, imageSpeed = 0, imageXScale = 0, imageYScale = 0, imageAngle = 0, imageAlpha = 0;
    std::uint32_t imageBlend = 0;
    std::int32_t maskIndex = 0;
    float depth = 0, x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
    float direction = 0, speed = 0, friction = 0, gravityDirection = 0, gravity = 0, hspeed = 0, vspeed = 0;
    BoundingBox box{};
    std::int32_t persistent = 0;
    std::int32_t alarms[kInstanceAlarmCount] = {};
    bool hasPathState = false;
    InstancePathState path;
    std::int32_t layerId = -1;
    bool hasVariables = false;
    std::int32_t variableCount = 0;
    OwnedValues variables;
};

/// Appends the instance's record at the buffer's position (recomputing an out-of-date bounding
/// box first). False when the buffer has no room or a variable holds a value the binary form
/// cannot hold; the position then goes back to where the record began.
bool CInstance_SaveState(CInstance* instance, IBuffer& buffer);

/// Reads one record into the instance. The whole record is read and checked before anything is
/// stored: a short record, a negative or impossible variable count or a bad value leaves the
/// instance and the buffer's position as they were and answers false. `addToObjectLists` enters
/// the instance into its object's lists unless the record is of a deactivated instance.
bool CInstance_LoadState(CInstance* instance, IBuffer& buffer, bool addToObjectLists);

/// The two halves of CInstance_LoadState, for a reader that checks a whole stream before it
/// changes anything: reading a record touches no instance (false on a short or bad record, the
/// reader's position then undefined); applying stores it.
bool CInstance_ReadRecord(BufferValueReader& reader, bool readVariables, InstanceRecord* record);
void CInstance_ApplyRecord(CInstance* instance, InstanceRecord& record, bool addToObjectLists);
/// Writes one record (the box brought up to date first); false when the writer fails.
bool CInstance_WriteRecord(CInstance* instance, BufferValueWriter& writer);

} // namespace vornak
