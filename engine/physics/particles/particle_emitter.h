#pragma once

#include <cstdint>

/// Emitters: regions of a particle system that create particles at random points, once (burst)
/// or every update (stream). Addressed by (system, emitter index). Main thread only.
namespace vornak {

struct CParticleEmitter;

/// A new emitter in the first free slot of the system (the array grows by one when none); -1
/// for a bad system.
int32_t ParticleEmitter_Create(int32_t system);
/// The emitter in use at that index, or null.
CParticleEmitter* ParticleEmitter_Get(int32_t system, int32_t emitter);
/// Clears the in-use flag; the slot is handed out again.
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
/// Zeroes the stream, region, shape and distribution.
void ParticleEmitter_Clear(CParticleEmitter& emitter);
/// part_emitter_stream: any slot below the emitter count, in use or not; bad indices reported on
/// the debug output.
void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, int32_t count);
/// Creates `n` particles of `type` in the emitter's region (n < 0: one with a chance of 1 in
/// -n). Nothing for a bad system or an emitter not in use.
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t n);

} // namespace vornak
