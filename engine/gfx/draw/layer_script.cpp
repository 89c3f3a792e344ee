#include "engine/gfx/draw/layer_script.h"

#include "engine/core/code/script_call.h"
#include "engine/core/values/rvalue.h"
#include "engine/world/instances/instance.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_context_scope.h"
#include "engine/world/objects/event_types.h"

namespace vornak {

void LayerScript_Run(const CLayer& layer, std::int32_t script) {
    if (script == -1) return;
    // Compiled scripts take an instance as self, so the plain layer-script instance serves also
    // when the collector is on (the global object is none).
    Layer_EnsureScriptInstance();
    CInstance* self = Layer_System().layerScriptInstance.get();
    const std::uint32_t flags = self->instanceFlags;
    const std::int32_t layerId = self->layerId;
    self->instanceFlags |= kInstanceOnLayer;
    self->layerId = layer.id;
    {
        const EventContextScope context(EV_DRAW, EV_DRAW_NORMAL, layer.id);
        RValue result = RValue_MakeReal(0.0);
        Script_Execute(script, self, self, 0, &result, nullptr);
        RValue_Free(&result);
    }
    // The script may have left the room, which frees the layer-script instance.
    if (CInstance* still = Layer_System().layerScriptInstance.get(); still == self) {
        self->instanceFlags = flags;
        self->layerId = layerId;
    }
}

} // namespace vornak
