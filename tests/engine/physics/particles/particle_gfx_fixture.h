#pragma once

#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/particle_draw_services.h"
#include "engine/physics/particles/particle_builtins.h"
#include "engine/physics/particles/particle_draw.h"
#include "engine/physics/particles/particle_shapes.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_type.h"
#include "tests/engine/core/builtin_caller.h"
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

    static constexpr int32_t kSquare = 2;

    /// A particle type of `shape` at `size` (a 64 x 64 quad at 1) in `colour` (red in the low
    /// byte) and `alpha`.
    static int32_t ShapeType(int32_t shape, float size, uint32_t colour, float alpha, bool additive = false) {
        const int32_t type = ParticleType_Create();
        CallBuiltin("part_type_shape", {type, shape});
        CallBuiltin("part_type_size", {type, size, size, 0, 0});
        CallBuiltin("part_type_colour1", {type, static_cast<double>(colour)});
        CallBuiltin("part_type_alpha1", {type, alpha});
        CallBuiltin("part_type_blend", {type, additive});
        return type;
    }
    /// The back buffer cleared to the opaque grey level `grey`.
    static void ClearTo(uint8_t grey) {
        VertexBatch_Flush();
        const uint32_t g = grey;
        GR_Device()->Clear({0xFF000000u | g << 16 | g << 8 | g, 1.0f, 0, gpu::kClearAll});
    }
};

} // namespace vornak::test
