/*
 * Exposes the effect calls as built-ins: thin wrappers convert the arguments and forward to the
 * effect functions, and one table binds the wrappers to names.
 */
#include "engine/core/builtins/builtin.h"
#include "engine/physics/particles/effect.h"
#include "engine/physics/particles/particle_builtins.h"

namespace vornak {

namespace {

template <bool Below> VORNAK_BUILTIN(F_EffectCreate) {
    const BuiltinArgs args(argc, argv);
    // Separate locals fix the conversion order; as arguments of a single call, their evaluation
    // order would be unspecified.
    const int32_t kind = args.Int32(0);
    const float x = args.Float(1), y = args.Float(2);
    const int32_t size = args.Int32(3);
    const uint32_t colour = args.Int32Bits(4);
    Effect_Create(Below, kind, x, y, size, colour);
}

VORNAK_BUILTIN(F_EffectClear) {
    Effect_ClearAll();
}

constexpr BuiltinEntry kEffectBuiltins[] = {
    {"effect_create_below", F_EffectCreate<true>, 5},
    {"effect_create_above", F_EffectCreate<false>, 5},
    {"effect_clear", F_EffectClear, 0},
};

} // namespace

void Effect_RegisterBuiltins() {
    Builtins_AddAll(kEffectBuiltins);
}

} // namespace vornak
