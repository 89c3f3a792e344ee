/*
 * Registers the family's four tables in turn: effects, types, systems, then emitters.
 */
#include "engine/physics/particles/particle_builtins.h"

namespace vornak {

void Particle_RegisterFunctions() {
    Effect_RegisterBuiltins();
    Particle_RegisterTypeBuiltins();
    Particle_RegisterSystemBuiltins();
    Particle_RegisterEmitterBuiltins();
}

} // namespace vornak
