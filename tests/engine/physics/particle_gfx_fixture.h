#pragma once

#include "engine/core/function_table.h"
#include "engine/gfx/particle_draw_services.h"
#include "engine/physics/particle_builtins.h"
#include "engine/physics/particle_draw.h"
#include "engine/physics/particle_shapes.h"
#include "engine/physics/particle_system.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {

/// The offscreen device with the particle built-ins registered on empty tables, the built-in
/// shapes uploaded and the draw pass reaching the systems.
class ParticleGfxTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        Function_FreeTable();
        Particle_ClearAll();
        Particle_RegisterFunctions();
        Particle_CreateShapeTextures();
        Particle_InstallDrawServices();
    }
    void TearDown() override {
        Particle_Shutdown();
        ParticleDraw_SetServices(nullptr);
        Function_FreeTable();
        GfxTest::TearDown();
    }
};

} // namespace vornak::test
