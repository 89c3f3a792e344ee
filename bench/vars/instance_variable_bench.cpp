// Reading and writing an instance variable by id (Variable_GetOnInstance and
// Variable_SetOnInstance) against indexing a std::vector<RValue> with the same value copies.
// Target: no slower than 2x.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/shared_array.h"
#include "engine/world/instances/instance.h"
#include "engine/world/variables/variable_access.h"

namespace vornak {
namespace {

// Four benchmarks share one instance and one vector that start with equal numbers, and each
// iteration sweeps all 64 slots in order. The read pair sums what it fetches and the write pair
// stores a rising number, so both sides of a pair do the same arithmetic around the access.
// Nothing restores the values between benchmarks, so reads run after a write benchmark see what it
// left.
constexpr std::int32_t kVariables = 64;

/// An instance with kVariables numbers in its variables, as a running game's instances have.
struct Fixture {
    // The comma expression sets the global count before the CInstance constructor is entered, then
    // yields 0.0f as its first argument.
    Fixture() : instance((g_instanceVariableCount = kVariables, 0.0f), 0.0f, 100001, 0, false) {
        for (std::int32_t slot = 0; slot < kVariables; ++slot) {
            RValue number = RValue_MakeReal(slot);
            Variable_SetOnInstance(&instance, kScriptVariableIdBase + slot, kNoArrayIndex, &number);
            values[static_cast<std::size_t>(slot)] = number;
        }
    }
    CInstance instance;
    std::vector<RValue> values = std::vector<RValue>(kVariables);
};

Fixture& Shared() {
    // Built on the first call, which each benchmark makes before its timed loop, so the set-up is
    // not measured.
    static Fixture fixture;
    return fixture;
}

void BM_ReadById(benchmark::State& state) {
    Fixture& f = Shared();
    double sum = 0;
    for (auto _ : state) {
        for (std::int32_t slot = 0; slot < kVariables; ++slot) {
            RValue value;
            Variable_GetOnInstance(&f.instance, kScriptVariableIdBase + slot, kNoArrayIndex, &value);
            sum += value.real;
            RValue_Free(&value);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}

void BM_ReadVector(benchmark::State& state) {
    Fixture& f = Shared();
    double sum = 0;
    for (auto _ : state) {
        for (std::int32_t slot = 0; slot < kVariables; ++slot) {
            RValue value;
            // Hides the index from the optimiser, which could otherwise turn the sweep into a
            // plain walk over the array.
            benchmark::DoNotOptimize(slot);
            RValue_Copy(&value, &f.values[static_cast<std::size_t>(slot)]);
            sum += value.real;
            RValue_Free(&value);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}

void BM_WriteById(benchmark::State& state) {
    Fixture& f = Shared();
    RValue number = RValue_MakeReal(2.5);
    for (auto _ : state) {
        for (std::int32_t slot = 0; slot < kVariables; ++slot) {
            // The first sweep stores 3.5 to 66.5 and the second starts at 67.5, so successive
            // stores differ.
            number.real += 1;
            Variable_SetOnInstance(&f.instance, kScriptVariableIdBase + slot, kNoArrayIndex, &number);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}

void BM_WriteVector(benchmark::State& state) {
    Fixture& f = Shared();
    RValue number = RValue_MakeReal(2.5);
    for (auto _ : state) {
        for (std::int32_t slot = 0; slot < kVariables; ++slot) {
            benchmark::DoNotOptimize(slot);
            number.real += 1;
            RValue_Assign(&f.values[static_cast<std::size_t>(slot)], &number);
        }
        // Forces the sweep's stores to count as observed, so they can't be dropped as overwritten
        // by the next one.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}

BENCHMARK(BM_ReadById);
BENCHMARK(BM_ReadVector);
BENCHMARK(BM_WriteById);
BENCHMARK(BM_WriteVector);

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
