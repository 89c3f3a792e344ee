#pragma once

/// The per-step movement of a room's scenery: legacy background slots scroll and, in version-2
/// games, layers move and their backgrounds, sprites and tilemaps animate. Main thread only.
namespace vornak {

class CRoom;

/// Each of the eight background slots moves by its speed.
void Room_ScrollBackgrounds(CRoom& room);

/// Each layer moves by its speed; then its elements in list order, up to the first element of a
/// deactivated instance: a background or sprite element advances its image index by its speed
/// (per step for speed type 1, else per second at `gameSpeed` frames per second, nothing at 0)
/// and wraps it once into its sprite's frames (one for a skeleton sprite, none for a missing
/// sprite); a tilemap advances its animation position by its tile set's frames per step at
/// `gameSpeed`, kept below the tile set's frames per tile.
void Room_AnimateLayers(CRoom& room, double gameSpeed);

} // namespace vornak
