/*
 * Exposes particle systems to game code as built-ins, which read their arguments, find a system by
 * index and set a field or pass the work on. Handlers of the same form are templates, with the
 * operation or field chosen at compile time in the table at the end. That table pairs script names
 * with handlers and argument counts, and registration hands it over whole.
 */
#include "engine/core/builtins/builtin.h"
#include "engine/physics/particles/particle_builtins.h"
#include "engine/physics/particles/particle_draw.h"
#include "engine/physics/particles/particle_layers.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_update.h"
#include "engine/world/layers/layer_builtin_args.h"
#include "engine/world/layers/layer_manager.h"

namespace vornak {

namespace {

// Made without a layer and persistent, so room end does not destroy it.
VORNAK_BUILTIN(F_SystemCreate) {
    result = RValue_MakeReal(Particle_CreateSystem(-1, true));
}

// A missing second argument counts as false, which gives a system that ends with the room. When no
// layer is found, nothing is created and the answer is -1.
VORNAK_BUILTIN(F_SystemCreateLayer) {
    const BuiltinArgs args(argc, argv);
    const CLayer* layer = LayerArgs_Layer(Layer_GetTargetRoom(), args, 0);
    const bool persistent = args.Has(1) && args.Bool(1);
    result = RValue_MakeReal(layer != nullptr ? Particle_CreateSystem(layer->id, persistent) : -1);
}

/// The built-ins that take only a system index.
template <void (*Op)(int32_t)> VORNAK_BUILTIN(F_OnSystem) {
    // The index goes to Op as it came, so a function added to the table this way has to handle an
    // index that names no system.
    Op(BuiltinArgs(argc, argv).Int32(0));
}

VORNAK_BUILTIN(F_SystemExists) {
    result = RValue_MakeReal(ParticleSystem_Get(BuiltinArgs(argc, argv).Int32(0)) != nullptr ? 1.0 : 0.0);
}

/// A flag of the system, set from the second argument.
template <bool CParticleSystem::*Flag> VORNAK_BUILTIN(F_SystemFlag) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    const bool on = args.Bool(1);
    if (CParticleSystem* system = ParticleSystem_Get(index)) system->*Flag = on;
}

VORNAK_BUILTIN(F_SystemDepth) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    const float depth = args.Float(1);
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    system->depth = depth;
    // This call gets just the index, so the new depth has to be stored in the system first.
    ParticleLayer_DepthChanged(index);
}

VORNAK_BUILTIN(F_SystemPosition) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    const float x = args.Float(1), y = args.Float(2);
    if (CParticleSystem* system = ParticleSystem_Get(index)) {
        // Moves the system's own position; the coordinates stored in its particles stay as they
        // are.
        system->x = x;
        system->y = y;
    }
}

VORNAK_BUILTIN(F_SystemGetLayer) {
    result = RValue_MakeReal(ParticleSystem_GetLayer(BuiltinArgs(argc, argv).Int32(0)));
}

VORNAK_BUILTIN(F_SystemLayer) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    CRoom* target = Layer_GetTargetRoom();
    ParticleSystem_SetLayer(index, target, LayerArgs_Layer(target, args, 1));
    // The answer is -1 whether or not a system was found.
    result = RValue_MakeReal(-1);
}

VORNAK_BUILTIN(F_ParticlesCreate) {
    const BuiltinArgs args(argc, argv);
    const int32_t system = args.Int32(0);
    const float x = args.Float(1), y = args.Float(2);
    const int32_t type = args.Int32(3), number = args.Int32(4);
    Particle_Create(system, x, y, type, number);
}

VORNAK_BUILTIN(F_ParticlesCreateColour) {
    const BuiltinArgs args(argc, argv);
    const int32_t system = args.Int32(0);
    const float x = args.Float(1), y = args.Float(2);
    const int32_t type = args.Int32(3);
    const uint32_t colour = args.Int32Bits(4);
    const int32_t number = args.Int32(5);
    Particle_CreateColour(system, x, y, type, colour, number);
}

VORNAK_BUILTIN(F_ParticlesCount) {
    const CParticleSystem* system = ParticleSystem_Get(BuiltinArgs(argc, argv).Int32(0));
    // A missing system answers 0, the same as an empty one; part_system_exists tells them apart.
    result = RValue_MakeReal(system != nullptr ? system->count : 0);
}

// part_system_clear resets the whole system, with its emitters, settings and layer, while
// part_particles_clear drops just the particles. Both spellings of colour share a handler, so
// their entries have to be changed together.
constexpr BuiltinEntry kSystemBuiltins[] = {
    {"part_system_create", F_SystemCreate, 0},
    {"part_system_create_layer", F_SystemCreateLayer, 2},
    {"part_system_destroy", F_OnSystem<ParticleSystem_Destroy>, 1},
    {"part_system_exists", F_SystemExists, 1},
    {"part_system_clear", F_OnSystem<ParticleSystem_Reset>, 1},
    {"part_system_draw_order", F_SystemFlag<&CParticleSystem::oldToNew>, 2},
    {"part_system_depth", F_SystemDepth, 2},
    {"part_system_position", F_SystemPosition, 3},
    {"part_system_automatic_update", F_SystemFlag<&CParticleSystem::automaticUpdate>, 2},
    {"part_system_automatic_draw", F_SystemFlag<&CParticleSystem::automaticDraw>, 2},
    {"part_system_update", F_OnSystem<Particle_UpdateSystem>, 1},
    {"part_system_drawit", F_OnSystem<ParticleSystem_DrawInOrder>, 1},
    {"part_system_get_layer", F_SystemGetLayer, 1},
    {"part_system_layer", F_SystemLayer, 2},
    {"part_particles_create", F_ParticlesCreate, 5},
    {"part_particles_create_colour", F_ParticlesCreateColour, 6},
    {"part_particles_create_color", F_ParticlesCreateColour, 6},
    {"part_particles_clear", F_OnSystem<ParticleSystem_ClearParticles>, 1},
    {"part_particles_count", F_ParticlesCount, 1},
};

} // namespace

void Particle_RegisterSystemBuiltins() {
    Builtins_AddAll(kSystemBuiltins);
}

} // namespace vornak
