/*
 * Binds the emitter functions to their part_emitter_* names. Each wrapper reads its arguments by
 * position, starting with the system index, and passes them on; validity checks are left to the
 * emitter functions, whose lookup yields null for a bad system or emitter. Create and exists set a
 * result, while the others don't touch it.
 */
#include "engine/core/builtins/builtin.h"
#include "engine/physics/particles/particle_builtins.h"
#include "engine/physics/particles/particle_emitter.h"
#include "engine/physics/particles/particle_system.h"

namespace vornak {

namespace {

VORNAK_BUILTIN(F_EmitterCreate) {
    // The result is the new slot index, or -1 when the system doesn't exist.
    result = RValue_MakeReal(ParticleEmitter_Create(BuiltinArgs(argc, argv).Int32(0)));
}

VORNAK_BUILTIN(F_EmitterDestroy) {
    const BuiltinArgs args(argc, argv);
    // Read into locals first, which fixes the conversion order; inside one call it would be
    // unspecified.
    const int32_t system = args.Int32(0), emitter = args.Int32(1);
    ParticleEmitter_Destroy(system, emitter);
}

VORNAK_BUILTIN(F_DestroyAll) {
    ParticleEmitter_DestroyAll(BuiltinArgs(argc, argv).Int32(0));
}

VORNAK_BUILTIN(F_EmitterExists) {
    const BuiltinArgs args(argc, argv);
    const int32_t system = args.Int32(0), emitter = args.Int32(1);
    result = RValue_MakeReal(ParticleEmitter_Get(system, emitter) != nullptr ? 1.0 : 0.0);
}

VORNAK_BUILTIN(F_EmitterClear) {
    const BuiltinArgs args(argc, argv);
    const int32_t system = args.Int32(0), emitter = args.Int32(1);
    // Clearing goes through the lookup because ParticleEmitter_Clear marks its target as in use,
    // which would revive a destroyed slot without counting it.
    if (CParticleEmitter* found = ParticleEmitter_Get(system, emitter)) ParticleEmitter_Clear(*found);
}

VORNAK_BUILTIN(F_Region) {
    const BuiltinArgs args(argc, argv);
    const int32_t system = args.Int32(0), emitter = args.Int32(1);
    // Both x bounds come before the y bounds. All eight arguments are converted before the lookup,
    // even if the emitter turns out to be missing.
    const float xmin = args.Float(2), xmax = args.Float(3), ymin = args.Float(4), ymax = args.Float(5);
    const int32_t shape = args.Int32(6), distribution = args.Int32(7);
    CParticleEmitter* found = ParticleEmitter_Get(system, emitter);
    if (found == nullptr) return;
    found->xmin = xmin;
    found->xmax = xmax;
    found->ymin = ymin;
    found->ymax = ymax;
    found->shape = shape;
    found->distribution = distribution;
}

/// Burst and stream: system, emitter, type, count.
template <void (*Op)(int32_t, int32_t, int32_t, int32_t)> VORNAK_BUILTIN(F_Emit) {
    // The target function is a template argument, so one body yields two distinct built-ins.
    const BuiltinArgs args(argc, argv);
    const int32_t system = args.Int32(0), emitter = args.Int32(1), type = args.Int32(2),
                  count = args.Int32(3);
    Op(system, emitter, type, count);
}

// The number in each row matches the count of arguments its wrapper reads, so the two must change
// together.
constexpr BuiltinEntry kEmitterBuiltins[] = {
    {"part_emitter_create", F_EmitterCreate, 1},
    {"part_emitter_destroy", F_EmitterDestroy, 2},
    {"part_emitter_destroy_all", F_DestroyAll, 1},
    {"part_emitter_exists", F_EmitterExists, 2},
    {"part_emitter_clear", F_EmitterClear, 2},
    {"part_emitter_region", F_Region, 8},
    {"part_emitter_burst", F_Emit<ParticleEmitter_Burst>, 4},
    {"part_emitter_stream", F_Emit<ParticleEmitter_Stream>, 4},
};

} // namespace

void Particle_RegisterEmitterBuiltins() {
    Builtins_AddAll(kEmitterBuiltins);
}

} // namespace vornak
