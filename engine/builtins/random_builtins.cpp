/*
 * Wraps the random number functions for script code: arguments are converted, one draw function is
 * called, and the answer is stored as a real. The range and integer draws keep their work in
 * Set... helpers, which serve both the ordinary wrapper and the direct form named in the table, so
 * a change to a helper reaches both.
 */
#include "engine/builtins/random_builtins.h"

#include "engine/builtins/random_functions.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/number_direct_form.h"
#include "engine/core/builtins/random.h"

namespace vornak {
namespace {

VORNAK_BUILTIN(RandomBuiltin) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Math_Random(args.Real(0)));
}

// Each answer is shared with the built-in's direct form: both draw from the generator alike.
void SetRandomRange(RValue& result, BuiltinArgs args) {
    // Separate declarators fix the conversion order, a before b; the bounds themselves may come in
    // either order.
    const double a = args.Real(0), b = args.Real(1);
    result = RValue_MakeReal(Math_RandomRange(a, b));
}
VORNAK_BUILTIN(RandomRange) {
    SetRandomRange(result, BuiltinArgs(argc, argv));
}

void SetIRandom(RValue& result, BuiltinArgs args) {
    // The bound stays a 64-bit integer up to the draw, but the answer becomes a double, so results
    // beyond 2^53 may be rounded.
    result = RValue_MakeReal(static_cast<double>(Random_IRandom(args.Int64(0))));
}
VORNAK_BUILTIN(IRandom) {
    SetIRandom(result, BuiltinArgs(argc, argv));
}

void SetIRandomRange(RValue& result, BuiltinArgs args) {
    const int64_t a = args.Int64(0), b = args.Int64(1);
    result = RValue_MakeReal(static_cast<double>(Math_IRandomRange(a, b)));
}
VORNAK_BUILTIN(IRandomRange) {
    SetIRandomRange(result, BuiltinArgs(argc, argv));
}

VORNAK_BUILTIN(SetSeed) {
    const BuiltinArgs args(argc, argv);
    // The seed is taken as 32 bits, and the script gets 0 back rather than the seed.
    Random_SetSeed(args.UInt32(0));
    result = RValue_MakeReal(0.0);
}

VORNAK_BUILTIN(GetSeed) {
    result = RValue_MakeReal(Random_GetSeed());
}

VORNAK_BUILTIN(Randomize) {
    result = RValue_MakeReal(Random_Randomize());
}

// Both spellings, randomize and randomise, lead to the same function.
constexpr BuiltinEntry kRandomBuiltins[] = {
    {"random", RandomBuiltin, 1},
    {"random_range", RandomRange, 2, kRunsNoCode, NumberDirectForm<SetRandomRange, 2>},
    {"irandom", IRandom, 1, kRunsNoCode, NumberDirectForm<SetIRandom>},
    {"irandom_range", IRandomRange, 2, kRunsNoCode, NumberDirectForm<SetIRandomRange, 2>},
    {"random_set_seed", SetSeed, 1},
    {"random_get_seed", GetSeed, 0},
    {"randomize", Randomize, 0},
    {"randomise", Randomize, 0},
};

} // namespace

void Builtins_RegisterRandom() {
    Builtins_AddAll(kRandomBuiltins);
}

} // namespace vornak
