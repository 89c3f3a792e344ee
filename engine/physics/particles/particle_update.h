#pragma once

#include <cstdint>

/// The per-frame update of particle systems: ageing with step and death spawns, compaction in
/// creation order, motion, life values and emitter streams. Main thread only.
namespace vornak {

struct CParticleSystem;

/// The fatal error of a particle that would spawn its own type, also raised for a spawn cycle
/// between types within one update (which would otherwise never end).
inline constexpr char kParticleSelfSpawnError[] = "Error: a particle cannot spawn another of the same type";

/// One update of the system at `index` (whatever its automatic-update flag).
void Particle_UpdateSystem(int32_t index);
/// Every system with automatic update on, in slot order (the step's particle pass).
void Particle_UpdateAll();

/// Turns the vector (vx, vy), y down, into a direction in degrees [0, 360) and a speed; a zero
/// vector keeps the direction.
void Particle_VectorToDirection(float vx, float vy, float& direction, float& speed);
/// The triangle wave between -1 and 1 of the wiggles: t = k / d, folded back above 2.
float Particle_Wave(int32_t k, float d);

} // namespace vornak
