/*
 * Walks a room for one draw event and sends each layer element or instance to the code that draws
 * it. DrawPass_Walk goes through the layers, setting depth, shader and scripts around each, and
 * passes live elements to DrawElement, which sorts them by type. Instances end up in
 * DrawPass_Instance, which chooses between the object's handler and the plain sprite.
 */
#include "engine/gfx/draw/draw_pass_walk.h"

#include "engine/core/timing/profile_switch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/layer_background_draw.h"
#include "engine/gfx/draw/layer_element_draw.h"
#include "engine/gfx/draw/layer_script.h"
#include "engine/gfx/draw/legacy_room_draw.h"
#include "engine/gfx/draw/particle_draw_services.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/sprites/sprite_builtins.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/instances/instance.h"
#include "engine/world/layers/layer_walk.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"

namespace vornak {

namespace {

// Instances are tested first because they take part in every subtype; the return keeps an instance
// element, even one with a null instance, from reaching the scenery tests.
void DrawElement(CRoom& room, CLayer& layer, CLayerElement* element, int32_t subtype) {
    if (auto* instance = LayerElement_As<CLayerInstanceElement>(element)) {
        if (instance->instance != nullptr) DrawPass_Instance(instance->instance, subtype);
        return;
    }
    if (subtype != EV_DRAW_NORMAL) return;
    if (const auto* background = LayerElement_As<CLayerBackgroundElement>(element)) {
        LayerBackground_Draw(*background, layer, room.width, room.height);
    } else if (const auto* sprite = LayerElement_As<CLayerSpriteElement>(element)) {
        LayerSprite_Draw(*sprite, layer);
    } else if (const auto* tilemap = LayerElement_As<CLayerTilemapElement>(element)) {
        LayerTilemap_Draw(*tilemap, layer);
    } else if (const auto* tile = LayerElement_As<CLayerTileElement>(element)) {
        LayerTile_Draw(*tile, layer);
    } else if (const auto* system = LayerElement_As<CLayerParticleSystemElement>(element)) {
        // Without particle services the system is skipped and the walk goes on.
        if (ParticleDrawServices* particles = ParticleDraw_Services())
            particles->DrawOnLayer(system->systemId);
    }
}

float LayerDrawingDepth(const CLayer& layer) {
    const LayerSystemState& system = Layer_System();
    return system.forcedDrawDepthOn ? system.forcedDrawDepth : static_cast<float>(layer.depth);
}

} // namespace

bool DrawPass_VisitsElements(int32_t subtype) {
    return subtype == EV_DRAW_NORMAL || !ObjectLists_Get(EV_DRAW, subtype).empty();
}

void DrawPass_Walk(CRoom& room, int32_t subtype) {
    if (room.layers.head != nullptr) {
        // Asked once, since the answer depends on the subtype and not on the layer.
        const bool visitElements = DrawPass_VisitsElements(subtype);
        Layer_ForEachDeepestFirst(&room, [&](CLayer* layer) {
            if (!layer->visible) return;
            // Depth and shader are set before the begin script and the shader is reset after the
            // end script, so both scripts draw under the same state as the elements.
            GR_SetDepth(LayerDrawingDepth(*layer));
            // A shader that Shader_Set refuses leaves `shaded` false: the layer is still drawn,
            // and no reset is made for a shader that was not set.
            const bool shaded = layer->shader != -1 && Shader_Set(layer->shader);
            LayerScript_Run(*layer, layer->beginScript);
            if (visitElements) {
                Layer_ForEachLiveElement(
                    layer, [&](CLayerElement* element) { DrawElement(room, *layer, element, subtype); });
            }
            LayerScript_Run(*layer, layer->endScript);
            if (shaded) Shader_Reset();
        });
        return;
    }
    LegacyRoom_Walk(room, subtype);
}

void DrawPass_Instance(CInstance* instance, int32_t subtype) {
    constexpr uint32_t kNotDrawn = kInstanceMarkedForDestroy | kInstanceDeactivated;
    if ((instance->instanceFlags & kInstanceVisible) == 0 || (instance->instanceFlags & kNotDrawn) != 0)
        return;
    const CObject* object = instance->GetObject();
    // A handler replaces the default drawing, so an object with a normal draw handler shows its
    // sprite only if that handler draws it. Without a handler, other subtypes draw nothing.
    if (object != nullptr && object->events.Find(EV_DRAW, subtype) != nullptr) {
        Event_Perform(instance, instance, EV_DRAW, subtype);
    } else if (subtype == EV_DRAW_NORMAL && Sprite_Data(instance->GetSpriteIndex()) != nullptr) {
        const ProfileScope timed(kProfileSection, kSectionSpriteDrawSimple);
        Draw_Self(instance);
    }
}

} // namespace vornak
