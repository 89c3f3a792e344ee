/*
 * Holds the one slot through which the tile drawing built-ins reach the installed services, with
 * defaults that do nothing.
 */
#include "engine/world/layers/layer_draw_services.h"

#include "engine/world/objects/service_slot.h"

namespace vornak {
namespace {

ServiceSlot<LayerDrawServices>& Slot() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static ServiceSlot<LayerDrawServices> slot;
    return slot;
}

} // namespace

void LayerDrawServices::DrawTile(const CBackground&, uint32_t, float, float, float, float) {}
void LayerDrawServices::DrawTilemap(const CLayerTilemapElement&, float, float, float) {}

LayerDrawServices* LayerDraw_SetServices(LayerDrawServices* services) {
    return Slot().Install(services);
}

LayerDrawServices& LayerDraw() {
    return Slot().Get();
}

} // namespace vornak
