/*
 * Ties particle systems to room layers through one element per system. An element is prepared
 * before its system exists, attached once the slot index is known, and deleted on detach, layer
 * change or room end. Depth changes are queued and applied later in one pass. Across a room
 * change, the layer names gathered at room end are used up at room start. An elementId of -1 means
 * the system is on no layer, which is what room start looks for.
 */
#include "engine/physics/particles/particle_layers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/particles/particle_system.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {

namespace {

/// Systems whose depth changed since the last deferred pass, without duplicates.
std::vector<int32_t> g_pendingDepths;
/// Per system slot, the name of the layer it left at the last room end.
std::vector<std::optional<std::string>> g_rememberedNames;

bool LayerMode() {
    return Layer_Version2();
}

CLayerParticleSystemElement* NewElement(int32_t index) {
    CLayerParticleSystemElement* element = Layer_NewParticleSystemElement();
    // The id goes in before the element is added to a layer, so the element never sits there
    // without its system.
    element->systemId = index;
    return element;
}

/// Adds the element at `depth` of the current room (a dynamic layer is made when needed); the
/// element goes back to its pool when there is no room to take it.
int32_t AddAtDepth(CLayerParticleSystemElement* element, int32_t depth) {
    const int32_t id = Layer_AddElementAtDepth(Room_Current(), depth, element, true, true);
    if (id < 0) LayerPool_ReturnElement(element);
    return id;
}

/// Adds the element to `layer` of the current room, returning it to its pool when refused.
int32_t AddToLayer(CLayerParticleSystemElement* element, CLayer* layer) {
    const int32_t id = Layer_AddElement(Room_Current(), layer, element, true);
    if (id < 0) LayerPool_ReturnElement(element);
    return id;
}

void DeleteElement(CParticleSystem& system) {
    if (system.elementId >= 0) Layer_DeleteElement(Room_Current(), system.elementId, true, false);
    // Reset even when there was nothing to delete, so callers can rely on -1 afterwards.
    system.elementId = -1;
}

} // namespace

bool ParticleLayer_PrepareElement(int32_t layerId, ParticlePlacement& placement) {
    if (!LayerMode()) return true;
    CRoom* current = Room_Current();
    // Without a given layer a refused element is no failure: the system can still be created and
    // simply has no element for now.
    if (layerId == -1) {
        placement.element = Layer_NewParticleSystemElement();
        placement.elementId = AddAtDepth(placement.element, 0);
        if (placement.elementId < 0) placement.element = nullptr;
        return true;
    }
    CRoom* target = Layer_GetTargetRoom();
    CLayer* layer = Layer_FindById(target, layerId);
    if (layer == nullptr) return false;
    placement.element = Layer_NewParticleSystemElement();
    placement.onGivenLayer = true;
    placement.layerDepth = layer->depth;
    // A layer of another room can't take the element now, so it goes to depth 0 of the current
    // room; the given layer's depth is still recorded for the system.
    placement.elementId =
        target == current ? AddToLayer(placement.element, layer) : AddAtDepth(placement.element, 0);
    if (placement.elementId < 0) {
        // The add helpers have already returned the refused element to its pool, so the pointer
        // must not be kept.
        placement.element = nullptr;
        return false;
    }
    return true;
}

// Second half of the creation, to be called once the system occupies its slot. A placement without
// an element leaves elementId at -1.
void ParticleLayer_Attach(int32_t index, const ParticlePlacement& placement, bool persistent) {
    CParticleSystem* system = ParticleSystem_Get(index);
    if (!LayerMode() || system == nullptr) return;
    if (placement.element != nullptr) placement.element->systemId = index;
    system->elementId = placement.elementId;
    system->roomOwned = !persistent;
    if (placement.onGivenLayer) system->depth = static_cast<float>(placement.layerDepth);
}

void ParticleLayer_Detach(CParticleSystem& system) {
    if (!LayerMode()) return;
    DeleteElement(system);
    system.roomOwned = false;
}

void ParticleLayer_DepthChanged(int32_t index) {
    // A system whose depth changes several times in a frame is queued once. The depth is read when
    // the queue is applied, so the last value counts.
    if (std::find(g_pendingDepths.begin(), g_pendingDepths.end(), index) == g_pendingDepths.end())
        g_pendingDepths.push_back(index);
}

void ParticleLayer_ApplyPendingDepths() {
    if (g_pendingDepths.empty()) return;
    if (LayerMode()) {
        for (const int32_t index : g_pendingDepths) {
            CParticleSystem* system = ParticleSystem_Get(index);
            if (system == nullptr) continue;
            DeleteElement(*system);
            // The cast drops the fraction, so a depth of 10.7 looks for a layer at 10 and -0.5 for
            // one at 0.
            system->elementId = AddAtDepth(NewElement(index), static_cast<int32_t>(system->depth));
        }
    }
    // Emptied outside layer mode too, because changes are queued in either mode and would pile up.
    g_pendingDepths.clear();
}

void ParticleLayer_ForgetPending(int32_t index) {
    std::erase(g_pendingDepths, index);
}

void ParticleLayer_ForgetAll() {
    g_pendingDepths.clear();
    g_rememberedNames.clear();
}

void ParticleSystem_SetLayer(int32_t index, CRoom* target, CLayer* layer) {
    CParticleSystem* system = ParticleSystem_Get(index);
    if (!LayerMode() || system == nullptr) return;
    // The old element goes first, so a refused move leaves the system on no layer. Its depth is
    // then kept, as it follows the new layer only on success.
    DeleteElement(*system);
    if (layer == nullptr || target == nullptr || target != Room_Current()) return;
    system->elementId = AddToLayer(NewElement(index), layer);
    if (system->elementId >= 0) system->depth = static_cast<float>(layer->depth);
}

int32_t ParticleSystem_GetLayer(int32_t index) {
    const CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr || system->elementId < 0) return -1;
    CLayer* layer = nullptr;
    if (Layer_FindElement(Room_Current(), system->elementId, &layer) == nullptr || layer == nullptr)
        return -1;
    return layer->id;
}

void Particle_RoomEnd() {
    if (!LayerMode()) return;
    // Sized to the slots and filled with empty entries, which also discards names from an earlier
    // room change.
    g_rememberedNames.assign(static_cast<size_t>(ParticleSystem_SlotCount()), std::nullopt);
    for (int32_t index = 0; index < ParticleSystem_SlotCount(); ++index) {
        CParticleSystem* system = ParticleSystem_Get(index);
        if (system == nullptr) continue;
        std::optional<std::string> name;
        if (system->elementId >= 0) {
            CLayer* layer = nullptr;
            // The layer has to be looked up before the element is deleted, since the lookup goes
            // through the element's id. The name is copied so that it doesn't depend on the old
            // room's layer.
            Layer_FindElement(Room_Current(), system->elementId, &layer);
            // Layers the engine made on its own carry no name worth following.
            if (layer != nullptr && !layer->dynamic && !layer->name.empty()) name = std::string(layer->name);
            DeleteElement(*system);
        }
        if (system->roomOwned) {
            ParticleSystem_Destroy(index);
        } else {
            g_rememberedNames[static_cast<size_t>(index)] = std::move(name);
        }
    }
}

void Particle_RoomStart() {
    if (!LayerMode()) return;
    CRoom* room = Room_Current();
    // Systems may have been created since room end. If there were 4 slots then and 6 now, entries
    // 4 and 5 are added empty and those systems are placed by depth.
    g_rememberedNames.resize(static_cast<size_t>(ParticleSystem_SlotCount()));
    for (int32_t index = 0; index < ParticleSystem_SlotCount(); ++index) {
        CParticleSystem* system = ParticleSystem_Get(index);
        // A system that already has an element in the new room is left where it is.
        if (system == nullptr || system->elementId != -1) continue;
        const auto depth = static_cast<int32_t>(system->depth);
        CLayer* layer = nullptr;
        if (const std::optional<std::string>& name = g_rememberedNames[static_cast<size_t>(index)]) {
            layer = Layer_FindByName(room, *name);
            if (layer == nullptr) layer = Layer_Create(room, depth, *name);
        }
        CLayerParticleSystemElement* element = NewElement(index);
        // Layer_AddElement is called directly because AddToLayer would return a refused element to
        // the pool, while the next line still needs it.
        if (layer != nullptr) system->elementId = Layer_AddElement(room, layer, element, true);
        // Covers both a missing name and a refusal, as elementId was -1 on entry. If this attempt
        // fails too, AddAtDepth returns the element to the pool.
        if (system->elementId == -1) system->elementId = AddAtDepth(element, depth);
    }
    g_rememberedNames.clear();
}

} // namespace vornak
