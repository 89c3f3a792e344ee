// Function_CallByIndex of a built-in with three number arguments against an indirect call of
// the same function with the same arguments. Target: no slower than 3x, no heap allocation.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/memory/memory_manager.h"

namespace {

std::atomic<long> g_newCalls{0};

} // namespace

// Counts every operator new of the process; the checks below look at a stretch of calls made
// outside the benchmark loop, where the framework itself allocates nothing.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size != 0 ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace vornak {
namespace {

void SumOfThree(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    result = RValue_MakeReal(Arg_GetReal(args, 0) + Arg_GetReal(args, 1) + Arg_GetReal(args, 2));
}

struct Arguments {
    RValue values[3] = {RValue_MakeReal(1.5), RValue_MakeReal(2.5), RValue_MakeReal(3.0)};
    RValue* pointers[3] = {&values[0], &values[1], &values[2]};
};

constexpr int kCheckedCalls = 1000;

// Makes kCheckedCalls calls and fails the benchmark when any of them allocated, through
// operator new or as a block of the memory manager.
template <typename Call> void CheckNoAllocation(benchmark::State& state, Call call) {
    const long news = g_newCalls.load();
    const int64_t blocks = MemoryManager_BlockCount();
    for (int i = 0; i < kCheckedCalls; ++i) {
        call();
    }
    if (g_newCalls.load() != news || MemoryManager_BlockCount() != blocks) {
        state.SkipWithError("the call allocated");
    }
}

void BM_FunctionCallByIndex(benchmark::State& state) {
    Function_FreeTable();
    for (int i = 0; i < 600; ++i) {
        Function_Add(("filler_" + std::to_string(i)).c_str(), SumOfThree, 3, false);
    }
    Function_Add("sum_of_three", SumOfThree, 3, false);
    int32_t index = -1;
    Function_Find("sum_of_three", &index);
    Arguments arguments;
    RValue result = RValue_MakeReal(0.0);
    const auto call = [&] { Function_CallByIndex(nullptr, nullptr, result, 3, index, arguments.pointers); };
    CheckNoAllocation(state, call);
    for (auto _ : state) {
        benchmark::DoNotOptimize(index);
        call();
        benchmark::DoNotOptimize(result);
    }
    Function_FreeTable();
}
BENCHMARK(BM_FunctionCallByIndex);

void BM_IndirectCall(benchmark::State& state) {
    BuiltinFn function = SumOfThree;
    Arguments arguments;
    RValue result = RValue_MakeReal(0.0);
    const auto call = [&] { function(result, nullptr, nullptr, 3, arguments.values); };
    CheckNoAllocation(state, call);
    for (auto _ : state) {
        benchmark::DoNotOptimize(function);
        call();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_IndirectCall);

} // namespace
} // namespace vornak
