#pragma once

#include <cstdint>

/// Particle systems on room layers (the room-layer mode of version-2 games): each system owns one
/// particle-system element, follows room changes by the name of its layer and moves to a layer of
/// its depth once per frame after part_system_depth. Outside that mode every operation here does
/// nothing. Main thread only.
namespace vornak {

class CRoom;
struct CLayer;
struct CParticleSystem;
struct CLayerParticleSystemElement;

/// The element made for a system before the system exists.
struct ParticlePlacement {
    CLayerParticleSystemElement* element = nullptr;
    int32_t elementId = -1;
    /// The depth of the layer given to the creation, when one was.
    bool onGivenLayer = false;
    int32_t layerDepth = 0;
};

/// Makes and places the element of a system about to be created: on layer `layerId` of the
/// layer target room (-1: at depth 0 of the current room). False when that layer is missing or
/// refuses the element.
bool ParticleLayer_PrepareElement(int32_t layerId, ParticlePlacement& placement);
/// Points the placed element at system `index` and keeps its id in the system.
void ParticleLayer_Attach(int32_t index, const ParticlePlacement& placement, bool persistent);
/// Deletes the system's element from the current room; the system is on no layer and no longer
/// room-owned.
void ParticleLayer_Detach(CParticleSystem& system);

/// Queues the system for the move to a layer of its (new) depth.
void ParticleLayer_DepthChanged(int32_t index);
/// The deferred pass: each queued system moves to a layer of its depth (made when missing).
void ParticleLayer_ApplyPendingDepths();
/// Drops the system from the queue (it is being destroyed).
void ParticleLayer_ForgetPending(int32_t index);
/// Empties the queue and the remembered layer names.
void ParticleLayer_ForgetAll();

/// Moves the system to `layer` of `target` (the layer target room): only a layer of the current
/// room takes it; otherwise it is on no layer until the next room start.
void ParticleSystem_SetLayer(int32_t index, CRoom* target, CLayer* layer);
/// Id of the current room's layer holding the system's element, or -1.
int32_t ParticleSystem_GetLayer(int32_t index);

/// Room end: elements deleted, room-owned systems destroyed, the others' layer names kept.
void Particle_RoomEnd();
/// Room start: systems without an element go back to a layer of their remembered name (made
/// when missing), else to a layer of their depth.
void Particle_RoomStart();

} // namespace vornak
