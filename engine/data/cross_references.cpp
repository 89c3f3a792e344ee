/*
 * Walks the loaded records in a fixed sequence, first the room order, then objects, then rooms
 * with their layers, and hands back the first failed check as the load status. The walk reads
 * GameData and changes nothing in it. Two predicates test an index against a slot table, small
 * text helpers word the refusal, and each kind of record has its own checker, whose empty status
 * lets the walk go on. Which predicate a checker picks decides whether a negative index is
 * accepted.
 */
#include "engine/data/cross_references.h"

#include "engine/data/game_data.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>

namespace vornak {

namespace {

/// Whether `index` names a filled slot of `table`.
template <class Record> bool Exists(const std::vector<std::optional<Record>>& table, int32_t index) {
    // The tests must stay in this order: the sign test keeps the cast from turning -1 into a huge
    // index, and the size test guards table[index]. In a table of 3 slots, index 3 stops at the
    // size test, while index 1 on an empty slot gets as far as has_value() and fails there.
    return index >= 0 && static_cast<size_t>(index) < table.size() && table[index].has_value();
}

/// The same, or `index` is a "none" value (negative).
template <class Record> bool ExistsOrNone(const std::vector<std::optional<Record>>& table, int32_t index) {
    return index < 0 || Exists(table, index);
}

/// The one form of every refusal. Callers build `subject` only once a check has failed.
LoadStatus Dangling(const std::string& subject, std::string_view kind, int32_t index) {
    // The single text fills LoadStatus::error, so the returned status is never ok().
    return {subject + " names " + std::string(kind) + " " + std::to_string(index) + ", which does not exist"};
}

std::string Named(std::string_view record, std::string_view name) {
    return std::string(record) + " '" + std::string(name) + "'";
}

// The leading space lets the result be appended straight to a subject: Named("Room", "hall") +
// Numbered("tile", 3) gives "Room 'hall' tile 3", and Dangling then adds " names background 12,
// which does not exist".
std::string Numbered(std::string_view part, size_t index) {
    return " " + std::string(part) + " " + std::to_string(index);
}

LoadStatus CheckRoomOrder(const GameData& data) {
    const std::vector<int32_t>& order = data.header.roomOrder;
    // Uses Exists rather than ExistsOrNone, so a negative entry fails here.
    for (size_t i = 0; i < order.size(); ++i)
        if (!Exists(data.rooms, order[i]))
            return Dangling("Room order" + Numbered("entry", i), "room", order[i]);
    return {};
}

LoadStatus CheckObject(const GameData& data, const ObjectRecord& object) {
    const auto& sprites = data.resources.sprites;
    const std::string_view name = object.name;
    if (!ExistsOrNone(sprites, object.spriteIndex))
        return Dangling(Named("Object", name), "sprite", object.spriteIndex);
    if (!ExistsOrNone(sprites, object.maskIndex))
        return Dangling(Named("Object", name) + " mask", "sprite", object.maskIndex);
    // The limit is tested first, so a parent above it is never looked up in the object table,
    // where it would be refused as out of range.
    if (object.parentIndex <= object_layout::kMaxParentIndex &&
        !ExistsOrNone(data.objects, object.parentIndex))
        return Dangling(Named("Object", name) + " parent", "object", object.parentIndex);
    // The events are grouped by event type, and an object may hold fewer groups than there are
    // types, so the size is tested before the collision group is indexed. In that group the
    // subtype is itself an object index, which is why it is looked up in data.objects.
    if (object.events.size() > object_layout::kCollisionEventType)
        for (const ObjectEvent& event : object.events[object_layout::kCollisionEventType])
            if (!ExistsOrNone(data.objects, event.subtype))
                return Dangling(Named("Object", name) + " collision event", "object", event.subtype);
    return {};
}

/// `roomIds` holds the room's instance ids, sorted.
LoadStatus CheckLayer(const GameData& data, const RoomRecord& room, const RoomLayer& layer,
                      const std::vector<int32_t>& roomIds) {
    const auto& sprites = data.resources.sprites;
    const auto& backgrounds = data.resources.backgrounds;
    // A lambda, so that the text is put together only when a check has failed and not for every
    // layer of every room.
    const auto where = [&] { return Named("Room", room.name) + " " + Named("layer", layer.name); };
    // get_if gives null unless the layer holds that alternative, so at most one branch runs. A
    // layer that holds none of the four kinds falls through to the empty status.
    if (const auto* background = std::get_if<LayerBackground>(&layer.data)) {
        if (!ExistsOrNone(sprites, background->spriteIndex))
            return Dangling(where(), "sprite", background->spriteIndex);
    } else if (const auto* instances = std::get_if<LayerInstances>(&layer.data)) {
        // Instance ids are not slot numbers, so they are searched for among the room's own ids.
        // The binary search relies on the caller having sorted roomIds.
        for (const int32_t id : instances->instanceIds)
            if (!std::binary_search(roomIds.begin(), roomIds.end(), id))
                return Dangling(where(), "instance", id);
    } else if (const auto* assets = std::get_if<LayerAssets>(&layer.data)) {
        for (size_t i = 0; i < assets->tiles.size(); ++i)
            if (!ExistsOrNone(backgrounds, assets->tiles[i].backgroundIndex))
                return Dangling(where() + Numbered("tile", i), "background",
                                assets->tiles[i].backgroundIndex);
        for (size_t i = 0; i < assets->sprites.size(); ++i)
            if (!ExistsOrNone(sprites, assets->sprites[i].spriteIndex))
                return Dangling(where() + Numbered("sprite", i), "sprite", assets->sprites[i].spriteIndex);
    } else if (const auto* tilemap = std::get_if<LayerTilemap>(&layer.data)) {
        // A tile set is an index into the backgrounds table, though the message calls it a tile
        // set.
        if (!ExistsOrNone(backgrounds, tilemap->tileSet))
            return Dangling(where(), "tile set", tilemap->tileSet);
    }
    return {};
}

/// `roomIds` is scratch space, kept from room to room.
LoadStatus CheckRoom(const GameData& data, const RoomRecord& room, std::vector<int32_t>& roomIds) {
    const auto& backgrounds = data.resources.backgrounds;
    const auto where = [&](std::string_view part, size_t i) {
        return Named("Room", room.name) + Numbered(part, i);
    };
    for (size_t i = 0; i < room.backgrounds.size(); ++i)
        if (!ExistsOrNone(backgrounds, room.backgrounds[i].backgroundIndex))
            return Dangling(where("background", i), "background", room.backgrounds[i].backgroundIndex);
    for (size_t i = 0; i < room.views.size(); ++i)
        if (!ExistsOrNone(data.objects, room.views[i].followObject))
            return Dangling(where("view", i), "object", room.views[i].followObject);
    for (size_t i = 0; i < room.instances.size(); ++i)
        if (!ExistsOrNone(data.objects, room.instances[i].objectIndex))
            return Dangling(where("instance", i), "object", room.instances[i].objectIndex);
    for (size_t i = 0; i < room.tiles.size(); ++i)
        if (!ExistsOrNone(backgrounds, room.tiles[i].backgroundIndex))
            return Dangling(where("tile", i), "background", room.tiles[i].backgroundIndex);
    // Only layers need the id list, so a room without layers skips the copy and the sort.
    if (room.layers.empty()) return {};
    // Drops the previous room's ids but keeps the capacity. Without it a layer could name an
    // instance of an earlier room and still pass.
    roomIds.clear();
    for (const RoomInstance& instance : room.instances)
        roomIds.push_back(instance.instanceId);
    std::sort(roomIds.begin(), roomIds.end());
    LoadStatus status;
    // status.ok() is tested before each step, so the first refusal ends the loop and is returned
    // unchanged.
    for (size_t i = 0; status.ok() && i < room.layers.size(); ++i)
        status = CheckLayer(data, room, room.layers[i], roomIds);
    return status;
}

} // namespace

// Empty object and room slots are skipped here, since they hold no record whose indices could be
// checked; a reference to such a slot is refused by the record that makes it.
LoadStatus GameData_CheckCrossReferences(const GameData& data) {
    LoadStatus status = CheckRoomOrder(data);
    for (size_t i = 0; status.ok() && i < data.objects.size(); ++i)
        if (data.objects[i]) status = CheckObject(data, *data.objects[i]);
    std::vector<int32_t> roomIds;
    for (size_t i = 0; status.ok() && i < data.rooms.size(); ++i)
        if (data.rooms[i]) status = CheckRoom(data, *data.rooms[i], roomIds);
    return status;
}

} // namespace vornak
