/*
 * Gives particle tests a known starting state and short ways to call built-ins by name and read
 * particles back.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/builtins/random.h"
#include "engine/core/values/value.h"
#include "engine/physics/particles/particle_builtins.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_type.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak::test {

/// The particle built-ins registered on empty particle tables, the random generator seeded
/// with 1, and a process exit that throws.
class ParticleTest : public CallPathTest {
  protected:
    // Done in the constructor and not in SetUp, so that member initialisers of derived fixtures
    // can already call the built-ins. Seeding makes random results repeatable.
    ParticleTest() {
        Particle_ClearAll();
        Particle_RegisterFunctions();
        Random_SetSeed(1);
    }
    ~ParticleTest() override { Particle_ClearAll(); }

    static Value Call(const char* name, std::initializer_list<Value> args = {}) {
        return CallBuiltin(name, args);
    }
    static int32_t CallInt(const char* name, std::initializer_list<Value> args = {}) {
        return static_cast<int32_t>(CallBuiltin(name, args).real());
    }

    // Neither the system nor the index is checked here, so make sure of the count first.
    static const Particle& At(int32_t system, int32_t i) {
        return ParticleSystem_Get(system)->particles[static_cast<size_t>(i)];
    }
    static int32_t Count(int32_t system) { return CallInt("part_particles_count", {system}); }
};

} // namespace vornak::test
