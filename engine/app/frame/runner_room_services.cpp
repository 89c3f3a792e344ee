/*
 * Adds particle handling and screen fitting to the room view services by forwarding each room
 * event.
 */
#include "engine/app/frame/runner_room_services.h"

#include "engine/gfx/draw/drawing_area.h"
#include "engine/physics/particles/effect.h"
#include "engine/physics/particles/particle_layers.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {

void RunnerRoomServices::ApplyParticleDepthChanges() {
    ParticleLayer_ApplyPendingDepths();
}

// Old effects are cleared before the particle systems are started for the room.
void RunnerRoomServices::ParticlesRoomStart() {
    Effect_ClearAll();
    Particle_RoomStart();
}

void RunnerRoomServices::ParticlesRoomEnd() {
    Particle_RoomEnd();
}

// Works on whichever room is current at the call.
void RunnerRoomServices::FitScreenToViews() {
    Room_FitScreenToViews(Room_Current());
}

} // namespace vornak
