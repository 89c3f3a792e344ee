#include "engine/builtins/random_builtins.h"

#include "engine/builtins/builtin_call.h"
#include "engine/builtins/random_functions.h"
#include "engine/core/random.h"

namespace vornak {
namespace {

double SetSeed(uint32_t seed) {
    Random_SetSeed(seed);
    return 0.0;
}

const BuiltinEntry kRandomBuiltins[] = {
    {"random", Builtin_Call<Math_Random>, 1},         {"random_range", Builtin_Call<Math_RandomRange>, 2},
    {"irandom", Builtin_Call<Random_IRandom>, 1},     {"irandom_range", Builtin_Call<Math_IRandomRange>, 2},
    {"random_set_seed", Builtin_Call<SetSeed>, 1},    {"random_get_seed", Builtin_Call<Random_GetSeed>, 0},
    {"randomize", Builtin_Call<Random_Randomize>, 0}, {"randomise", Builtin_Call<Random_Randomize>, 0},
};

} // namespace

void Builtins_RegisterRandom() {
    Builtins_AddAll(kRandomBuiltins);
}

} // namespace vornak
