#include "engine/app/frame/runner_room_services.h"

#include "engine/physics/particles/effect.h"
#include "engine/physics/particles/particle_layers.h"

namespace vornak {

void RunnerRoomServices::ApplyParticleDepthChanges() {
    ParticleLayer_ApplyPendingDepths();
}

void RunnerRoomServices::ParticlesRoomStart() {
    Effect_ClearAll();
    Particle_RoomStart();
}

void RunnerRoomServices::ParticlesRoomEnd() {
    Particle_RoomEnd();
}

} // namespace vornak
