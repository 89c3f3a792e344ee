#pragma once

#include <cstdint>

/// The walks of the draw pass over a room: one draw event (type 8, the given subtype) for the
/// instances in drawing order, and for the normal draw event also the layers' other elements.
/// Main thread only.
namespace vornak {

class CInstance;
class CRoom;

/// A room with layers is drawn layer by layer from the largest depth, each layer's elements
/// from the head of its list, at the layer's drawing depth (or the forced depth), between its
/// begin and end scripts (layer_script.h; they run in every walk); invisible layers are skipped and a layer's
/// walk ends at its first deactivated instance. A room without layers is walked by LegacyRoom_Walk
/// (legacy_room_draw.h). Only the normal draw event draws backgrounds, sprites, tilemaps, tiles and
/// particle systems.
void DrawPass_Walk(CRoom& room, int32_t subtype);

/// Whether the walk of `subtype` has anything to do with the layers' elements: the normal draw
/// event always does (sprites, scenery); another only when some object handles it (the per-event
/// object lists say so), else the walk visits no element and only the layer scripts run.
bool DrawPass_VisitsElements(int32_t subtype);

/// The draw event `subtype` of a visible instance that is not marked for removal: its object's
/// handler, or, for the normal draw event of an object without one, the instance's own sprite
/// frame (draw_self) when the sprite exists.
void DrawPass_Instance(CInstance* instance, int32_t subtype);

} // namespace vornak
