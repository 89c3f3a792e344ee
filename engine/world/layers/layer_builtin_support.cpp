#include "engine/world/layers/layer_builtin_support.h"

#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {

CLayerElement* LayerBuiltin_FindAnyElement(BuiltinArgs args, int32_t index, CLayer** outLayer) {
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return nullptr;
    return Layer_FindElement(room, args.Int32(index), outLayer);
}

CLayer* LayerBuiltin_CreateTarget(BuiltinArgs args, const char* name, CRoom** room) {
    *room = Layer_GetTargetRoom();
    CLayer* layer = LayerArgs_Layer(*room, args, 0);
    if (layer == nullptr)
        DebugConsole().Output("%s() - could not find specified layer in current room\n", name);
    return layer;
}

int32_t LayerBuiltin_AddElement(CRoom* room, CLayer* layer, CLayerElement* element) {
    return Layer_AddElement(room, layer, element, room == Room_Current());
}

void LayerBuiltin_DestroyElement(BuiltinArgs args, LayerElementKind kind) {
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    const int32_t id = args.Int32(0);
    const CLayerElement* element = Layer_FindElement(room, id);
    if (element != nullptr && element->kind == kind) Layer_DeleteElement(room, id, true, false);
}

double LayerBuiltin_ElementInLayerIs(BuiltinArgs args, LayerElementKind kind) {
    CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return 0;
    const CLayerElement* element = Layer_FindElementInLayer(layer, args.Int32(1));
    return element != nullptr && element->kind == kind ? 1 : 0;
}

} // namespace vornak
