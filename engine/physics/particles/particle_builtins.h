#pragma once

/// The particle built-ins (part_system_*, part_particles_*, part_type_*, part_emitter_*,
/// effect_*), registered in one family. Main thread only.
namespace vornak {

/// Registers every particle and effect built-in, in the family's order.
void Particle_RegisterFunctions();

/// The tables of the family, one per file, in registration order.
void Particle_RegisterSystemBuiltins();
void Particle_RegisterTypeBuiltins();
void Particle_RegisterEmitterBuiltins();
void Effect_RegisterBuiltins();

} // namespace vornak
