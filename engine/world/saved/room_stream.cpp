/*
 * Turns one room into a stream record and back. Room_SaveState writes the settings, the background
 * and view slots, the legacy tiles, the layers, and then the active and deactivated instances.
 * Room_ReadState parses the same order into a SavedRoom, checking counts and object references as
 * it goes, and reports the first problem as text. Room_BuildFromState uses up a checked SavedRoom
 * to make the live room and places instances by their flags. The paired write and read helpers
 * must keep identical field order, since the stream does not label its values.
 */
#include "engine/world/saved/room_stream.h"

#include <cmath>
#include <limits>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

/// The smallest instance record: 45 words without path state or variables.
constexpr std::size_t kMinInstanceRecordBytes = 45 * 4;
// The fourteen values WriteTile writes, at four bytes each, make 56 bytes; adding a field there
// means changing this too.
constexpr std::size_t kTileRecordBytes = 14 * 4;

/// A float from the stream as a whole number: truncated, NaN as 0, clamped to the int32 range.
std::int32_t WholeNumber(float value) {
    // NaN and out-of-range values need their own paths because converting them to an integer is
    // undefined in C++.
    if (std::isnan(value)) return 0;
    // The comparison is done in double, which holds both int32 limits exactly; a float would round
    // the upper one to 2147483648. So -2.7 gives -2, while 3e9 and infinity give 2147483647.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (truncated >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(truncated);
}

// Reads a number stored as a float into an integer field; when the stream runs out, the field
// keeps its old value.
bool ReadWhole(BufferValueReader& in, std::int32_t* value) {
    float number = 0;
    if (!in.ReadF32(&number)) return false;
    *value = WholeNumber(number);
    return true;
}

// Background slots have no count in front of them: the room has a fixed number, so changing that
// number or these thirteen fields changes the layout of the record.
bool WriteBackground(BufferValueWriter& out, const RoomBackgroundSlot& b) {
    return out.WriteBool(b.visible) && out.WriteBool(b.foreground) && out.WriteS32(b.index) &&
           out.WriteF32(b.x) && out.WriteF32(b.y) && out.WriteBool(b.htiled) && out.WriteBool(b.vtiled) &&
           out.WriteF32(b.hspeed) && out.WriteF32(b.vspeed) && out.WriteF32(b.xscale) &&
           out.WriteF32(b.yscale) && out.WriteS32(b.blend) && out.WriteF32(b.alpha);
}

bool ReadBackground(BufferValueReader& in, RoomBackgroundSlot* b) {
    return in.ReadBool(&b->visible) && in.ReadBool(&b->foreground) && in.ReadS32(&b->index) &&
           in.ReadF32(&b->x) && in.ReadF32(&b->y) && in.ReadBool(&b->htiled) && in.ReadBool(&b->vtiled) &&
           in.ReadF32(&b->hspeed) && in.ReadF32(&b->vspeed) && in.ReadF32(&b->xscale) &&
           in.ReadF32(&b->yscale) && in.ReadS32(&b->blend) && in.ReadF32(&b->alpha);
}

/// The view rectangle is stored as whole numbers.
bool WriteView(BufferValueWriter& out, const RoomViewSlot& v) {
    // Fractions of the rectangle are dropped on saving, so a view at x 320.75 comes back at 320.
    // The angle keeps its fraction because it is written as a float.
    return out.WriteBool(v.visible) && out.WriteS32(WholeNumber(v.xview)) &&
           out.WriteS32(WholeNumber(v.yview)) && out.WriteS32(WholeNumber(v.wview)) &&
           out.WriteS32(WholeNumber(v.hview)) && out.WriteS32(v.xport) && out.WriteS32(v.yport) &&
           out.WriteS32(v.wport) && out.WriteS32(v.hport) && out.WriteF32(v.angle) &&
           out.WriteS32(v.hborder) && out.WriteS32(v.vborder) && out.WriteS32(v.hspeed) &&
           out.WriteS32(v.vspeed) && out.WriteS32(v.object) && out.WriteS32(v.surfaceId) &&
           out.WriteS32(v.camera);
}

bool ReadView(BufferValueReader& in, RoomViewSlot* v) {
    // The rectangle is stored as integers but held as floats, so it passes through this array and
    // reaches the view only when the whole slot has been read.
    std::int32_t rect[4] = {};
    if (!(in.ReadBool(&v->visible) && in.ReadS32(&rect[0]) && in.ReadS32(&rect[1]) && in.ReadS32(&rect[2]) &&
          in.ReadS32(&rect[3]) && in.ReadS32(&v->xport) && in.ReadS32(&v->yport) && in.ReadS32(&v->wport) &&
          in.ReadS32(&v->hport) && in.ReadF32(&v->angle) && in.ReadS32(&v->hborder) &&
          in.ReadS32(&v->vborder) && in.ReadS32(&v->hspeed) && in.ReadS32(&v->vspeed) &&
          in.ReadS32(&v->object) && in.ReadS32(&v->surfaceId) && in.ReadS32(&v->camera))) {
        return false;
    }
    v->xview = static_cast<float>(rect[0]), v->yview = static_cast<float>(rect[1]);
    v->wview = static_cast<float>(rect[2]), v->hview = static_cast<float>(rect[3]);
    return true;
}

bool WriteTile(BufferValueWriter& out, const RoomTile& t) {
    // The top byte of the colour is its alpha and is stored apart as a fraction, with the low 24
    // bits as the blend colour. 0x80FFFFFF becomes alpha 128/255, about 0.502, and blend 0xFFFFFF.
    const float alpha = static_cast<float>(t.colour >> 24) / 255.0f;
    return out.WriteF32(static_cast<float>(t.x)) && out.WriteF32(static_cast<float>(t.y)) &&
           out.WriteS32(t.backgroundIndex) && out.WriteS32(t.sourceX) && out.WriteS32(t.sourceY) &&
           out.WriteS32(t.width) && out.WriteS32(t.height) && out.WriteF32(static_cast<float>(t.depth)) &&
           out.WriteS32(t.tileId) && out.WriteF32(t.scaleX) && out.WriteF32(t.scaleY) &&
           out.WriteS32(static_cast<std::int32_t>(t.colour & 0xFFFFFF)) && out.WriteF32(alpha) &&
           out.WriteBool(true);
}

bool ReadTile(BufferValueReader& in, RoomTile* t) {
    std::int32_t blend = 0;
    float alpha = 0;
    // WriteTile writes a constant true here; the value is read only to step past it and has no
    // field in RoomTile.
    bool visible = false;
    if (!(ReadWhole(in, &t->x) && ReadWhole(in, &t->y) && in.ReadS32(&t->backgroundIndex) &&
          in.ReadS32(&t->sourceX) && in.ReadS32(&t->sourceY) && in.ReadS32(&t->width) &&
          in.ReadS32(&t->height) && ReadWhole(in, &t->depth) && in.ReadS32(&t->tileId) &&
          in.ReadF32(&t->scaleX) && in.ReadF32(&t->scaleY) && in.ReadS32(&blend) && in.ReadF32(&alpha) &&
          in.ReadBool(&visible))) {
        return false;
    }
    // The alpha must lie between 0 and 1 before scaling, or the shifted byte could overflow: 1.7
    // counts as 1 and NaN as 0.
    const float clamped = std::isnan(alpha) ? 0.0f : std::fmin(std::fmax(alpha, 0.0f), 1.0f);
    // Masking keeps stray high bits of the blend out of the alpha byte. Rounding to nearest undoes
    // the error of the division on saving, where truncation could land one step lower: 0.502 times
    // 255 gives 128 again.
    t->colour = (static_cast<std::uint32_t>(blend) & 0xFFFFFF) |
                (static_cast<std::uint32_t>(std::lround(clamped * 255)) << 24);
    return true;
}

bool WriteInstances(BufferValueWriter& out, const InstanceList& list) {
    // The count comes from the list itself and must match the instances linked through `listNext`,
    // since the reader relies on it to find the end of the list.
    if (!out.WriteS32(list.count)) return false;
    for (CInstance* instance = list.head; instance != nullptr; instance = instance->listNext) {
        if (!CInstance_WriteRecord(instance, out)) return false;
    }
    return true;
}

bool ReadInstances(BufferValueReader& in, std::vector<InstanceRecord>* records, std::string* error) {
    std::int32_t count = 0;
    if (!in.ReadCount(kMinInstanceRecordBytes, &count)) {
        *error = "instance count does not fit the data left";
        return false;
    }
    records->reserve(static_cast<std::size_t>(count));
    // Whether the records carry variables is decided by the running game's variable count, not by
    // a mark read here, and is the same for the whole list.
    const bool variables = g_instanceVariableCount != 0;
    for (std::int32_t i = 0; i < count; ++i) {
        InstanceRecord& record = records->emplace_back();
        if (!CInstance_ReadRecord(in, variables, &record)) {
            *error = "instance record " + std::to_string(i) + " is short or damaged";
            return false;
        }
        // Checked while refusing is still possible: Room_BuildFromState returns no error and
        // creates an instance of this object without asking again.
        if (Rooms().Object_GetByIndex(record.objectIndex) == nullptr) {
            *error = "instance " + std::to_string(record.id) + " names object " +
                     std::to_string(record.objectIndex) + ", which the game does not have";
            return false;
        }
    }
    return true;
}

/// A new instance filled from its record; with `enter` it joins the instance-id map.
CInstance* MakeInstance(InstanceRecord& record, bool addToObjectLists, bool enter) {
    // The new instance is held by nothing yet, so the caller must link it into one of the room's
    // lists.
    auto* instance = new CInstance(record.x, record.y, record.id, record.objectIndex, false);
    CInstance_ApplyRecord(instance, record, addToObjectLists);
    // An id that already finds an instance keeps its present entry, so of two records with the
    // same id the first one built is the one in the map.
    if (enter && Instance_FindById(instance->id) == nullptr) InstanceIdMap_Insert(instance->id, instance);
    return instance;
}

} // namespace

bool Room_SaveState(CRoom& room, BufferValueWriter& out) {
    // The first failed write leaves `ok` false, and the later steps then write nothing, although
    // the loops still run to their end.
    bool ok = out.WriteString(room.caption.c_str()) && out.WriteS32(room.width) &&
              out.WriteS32(room.height) && out.WriteS32(room.speed) && out.WriteBool(room.persistent) &&
              out.WriteU32(room.colour) && out.WriteBool(room.showColour) && out.WriteString("");
    for (const RoomBackgroundSlot& background : room.backgrounds)
        ok = ok && WriteBackground(out, background);
    ok = ok && out.WriteBool(room.enableViews);
    for (const RoomViewSlot& view : room.views)
        ok = ok && WriteView(out, view);
    ok = ok && out.WriteS32(static_cast<std::int32_t>(room.tiles.size()));
    for (const RoomTile& tile : room.tiles)
        ok = ok && WriteTile(out, tile);
    ok = ok && Layer_SaveRoomLayers(room, out);
    // The active list must come first: the two lists look alike in the stream, and only their
    // order tells the reader which is which.
    return ok && WriteInstances(out, room.activeInstances) && WriteInstances(out, room.deactivatedInstances);
}

bool Room_ReadState(BufferValueReader& in, SavedRoom* saved, std::string* error) {
    // Read to keep the stream in step with Room_SaveState, then dropped, as SavedRoom has no field
    // for it.
    std::string creationCodeName;
    bool ok = in.ReadString(&saved->caption) && in.ReadS32(&saved->width) && in.ReadS32(&saved->height) &&
              in.ReadS32(&saved->speed) && in.ReadBool(&saved->persistent) && in.ReadU32(&saved->colour) &&
              in.ReadBool(&saved->showColour) && in.ReadString(&creationCodeName);
    for (RoomBackgroundSlot& background : saved->backgrounds)
        ok = ok && ReadBackground(in, &background);
    ok = ok && in.ReadBool(&saved->enableViews);
    for (RoomViewSlot& view : saved->views)
        ok = ok && ReadView(in, &view);
    if (!ok) {
        *error = "room settings are short";
        return false;
    }
    std::int32_t count = 0;
    if (!in.ReadCount(kTileRecordBytes, &count)) {
        *error = "tile count does not fit the data left";
        return false;
    }
    saved->tiles.resize(static_cast<std::size_t>(count));
    for (RoomTile& tile : saved->tiles) {
        if (!ReadTile(in, &tile)) {
            *error = "tile record is short";
            return false;
        }
    }
    // Each step fills in its own error text, and a failure in one keeps the next from reading at a
    // wrong position.
    return Layer_ReadRoomLayers(in, &saved->layers, error) && ReadInstances(in, &saved->active, error) &&
           ReadInstances(in, &saved->deactivated, error);
}

std::unique_ptr<CRoom> Room_BuildFromState(SavedRoom& saved, bool isCurrentRoom) {
    // Caption and tiles are moved out of `saved` and the layers give up their cells, so a
    // SavedRoom can be built only once.
    auto room = std::make_unique<CRoom>();
    room->caption = std::move(saved.caption);
    room->width = saved.width;
    room->height = saved.height;
    room->speed = saved.speed;
    room->persistent = saved.persistent;
    room->colour = saved.colour;
    room->showColour = saved.showColour;
    room->backgrounds = saved.backgrounds;
    room->enableViews = saved.enableViews;
    room->views = saved.views;
    room->tiles = std::move(saved.tiles);
    Layer_BuildRoomLayers(*room, saved.layers);
    // A game saved in the step that (de)activated an instance wrote it in its old list with its
    // new flag, and the change waiting for the pass's end is not saved: the flag decides the list,
    // as applying that change would have. Left in the other list, the instance could never be
    // activated again, or would sit deactivated by its flag in the collision index.
    const auto place = [&](InstanceRecord& record) {
        CInstance* instance = MakeInstance(record, isCurrentRoom, isCurrentRoom);
        // The flags come from the record through MakeInstance, so they can be tested only after
        // it. Each branch also sets kInstanceInDeactivatedList to match the list chosen, which
        // keeps flag and membership in agreement.
        if ((instance->instanceFlags & kInstanceDeactivated) != 0) {
            instance->instanceFlags |= kInstanceInDeactivatedList;
            InstanceList_Append(&room->deactivatedInstances, instance);
        } else {
            instance->instanceFlags &= ~kInstanceInDeactivatedList;
            // Active instances are placed by depth, while deactivated ones are simply appended in
            // the order they are met.
            InstanceList_InsertByDepth(&room->activeInstances, instance);
        }
    };
    // Both saved lists go through `place`, so an instance read from the active list with
    // kInstanceDeactivated set ends up in the deactivated one, and the reverse holds too.
    for (InstanceRecord& record : saved.active)
        place(record);
    for (InstanceRecord& record : saved.deactivated)
        place(record);
    return room;
}

} // namespace vornak
