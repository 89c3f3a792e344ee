#pragma once

#include <cstdint>

/// The draw walk of a room without layers: its background slots, legacy tiles and instances by
/// depth. Main thread only.
namespace vornak {

class CRoom;

/// Puts the room's tiles in decreasing depth order, equal depths keeping their order; nothing
/// changes when they are already in non-increasing order.
void Room_SortTiles(CRoom& room);

/// One draw event (type 8, `subtype`) of the room's active instances from the largest depth.
/// The normal draw event also draws, first, the visible background slots that are not
/// foregrounds (slot order), then the tiles (sorted first) merged with the instances by depth,
/// a tile before an instance of the same depth, with the particle systems (particle_draw_services.h)
/// between them by depth, after the tiles and before the instances of the same depth, and last
/// the foreground slots.
void LegacyRoom_Walk(CRoom& room, int32_t subtype);

} // namespace vornak
