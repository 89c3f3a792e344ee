/*
 * Draws one draw event of a room without layers as a three-way merge by depth. The active instance
 * list, walked from tail to head, drives it; before each instance, the tile index and the particle
 * depth are moved down to that instance's depth. This relies on the list's depths falling from
 * tail to head and on the tiles having been sorted before the walk. Subtypes other than the normal
 * draw event use the same loop with the scenery steps switched off.
 */
#include "engine/gfx/draw/legacy_room_draw.h"

#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/draw_pass_walk.h"
#include "engine/gfx/draw/layer_background_draw.h"
#include "engine/gfx/draw/particle_draw_services.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"

#include <algorithm>

namespace vornak {

namespace {

void DrawSlots(const CRoom& room, bool foreground) {
    for (const RoomBackgroundSlot& slot : room.backgrounds)
        if (slot.foreground == foreground) RoomBackground_Draw(slot);
}

// Leaves GR_Depth at the tile's depth, so the walk has to set the depth again before it runs an
// instance. The colour's top byte is the alpha: 0x80 there gives 128 / 255, about 0.5.
void DrawTile(const RoomTile& tile) {
    GR_SetDepth(static_cast<float>(tile.depth));
    Background_DrawPart(tile.backgroundIndex, static_cast<float>(tile.sourceX),
                        static_cast<float>(tile.sourceY), static_cast<float>(tile.width),
                        static_cast<float>(tile.height), static_cast<float>(tile.x),
                        static_cast<float>(tile.y), tile.scaleX, tile.scaleY, tile.colour & 0xFFFFFF,
                        static_cast<float>(tile.colour >> 24) / 255.0f);
}

} // namespace

void Room_SortTiles(CRoom& room) {
    // The strict comparison lets tiles of equal depth count as sorted already, so an ordered list
    // costs one linear pass and no sort.
    const auto deeperFirst = [](const RoomTile& a, const RoomTile& b) { return a.depth > b.depth; };
    if (!std::is_sorted(room.tiles.begin(), room.tiles.end(), deeperFirst))
        std::stable_sort(room.tiles.begin(), room.tiles.end(), deeperFirst);
}

void LegacyRoom_Walk(CRoom& room, int32_t subtype) {
    const bool scenery = subtype == EV_DRAW_NORMAL;
    size_t nextTile = 0;
    ParticleDrawServices* particles = scenery ? ParticleDraw_Services() : nullptr;
    float nextParticles = particles != nullptr ? particles->MaxDepth() : kNoParticleDepth;
    if (scenery) {
        DrawSlots(room, false);
        Room_SortTiles(room);
    } else if (!DrawPass_VisitsElements(subtype)) {
        // No instance handles the event: only the depth the walk would leave behind is set.
        if (room.activeInstances.head != nullptr) GR_SetDepth(room.activeInstances.head->GetDepth());
        return;
    }
    // An event may destroy the instance it runs on: the walk holds the next one first.
    for (CInstance* instance = room.activeInstances.tail; instance != nullptr;) {
        CInstance* next = instance->listPrevious;
        // With tiles at 200, 100 and 50 and an instance at 100, the first two tiles are drawn here
        // and the third waits for a shallower instance or the loop after the walk.
        const float depth = instance->GetDepth();
        // A tile event may add or remove tiles: the index is checked against the live count.
        for (; scenery && nextTile < room.tiles.size() &&
               static_cast<float>(room.tiles[nextTile].depth) >= depth;
             ++nextTile)
            DrawTile(room.tiles[nextTile]);
        if (scenery) nextParticles = ParticleDraw_DrawDownTo(nextParticles, depth);
        GR_SetDepth(depth);
        DrawPass_Instance(instance, subtype);
        instance = next;
    }
    if (!scenery) return;
    for (; nextTile < room.tiles.size(); ++nextTile)
        DrawTile(room.tiles[nextTile]);
    // The sentinel lies below the real depths, so this draws the particle systems still waiting
    // once the instances have run out.
    ParticleDraw_DrawDownTo(nextParticles, kNoParticleDepth);
    DrawSlots(room, true);
}

} // namespace vornak
