// Value copies and arithmetic against their plain C++ baselines.
// Targets: copy+free of a string value within 1.5x of copying a std::shared_ptr<std::string>;
// number arithmetic through the value operators within 2x of plain doubles, without allocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/core/memory/memory_manager.h"
#include "engine/core/values/value.h"

namespace {

using vornak::RValue;
using vornak::Value;

void BM_StringValueCopyFree(benchmark::State& state) {
    const Value source("a string shared by every copy");
    for (auto _ : state) {
        RValue copy;
        vornak::RValue_Copy(&copy, source.raw());
        benchmark::DoNotOptimize(copy);
        vornak::RValue_Free(&copy);
    }
}
BENCHMARK(BM_StringValueCopyFree);

void BM_StringValueWrapperCopy(benchmark::State& state) {
    const Value source("a string shared by every copy");
    for (auto _ : state) {
        Value copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_StringValueWrapperCopy);

// The engine always runs other threads, and then shared_ptr counts atomically, as values do.
// In a process that has never started one, the library takes a plain-increment shortcut that
// the engine never sees; one short-lived thread turns it off for good.
void BM_SharedPtrStringCopy(benchmark::State& state) {
    std::thread([] {}).join();
    const auto source = std::make_shared<std::string>("a string shared by every copy");
    for (auto _ : state) {
        std::shared_ptr<std::string> copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SharedPtrStringCopy);

// (a * b + a - b / a) over values that the compiler cannot see through.
void BM_NumberValueOperators(benchmark::State& state) {
    Value a(1.5);
    Value b(2.25);
    const std::int64_t blocksBefore = vornak::MemoryManager_BlockCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        Value result = a * b + a - b / a;
        benchmark::DoNotOptimize(result);
    }
    state.counters["heap_blocks_added"] =
        static_cast<double>(vornak::MemoryManager_BlockCount() - blocksBefore);
}
BENCHMARK(BM_NumberValueOperators);

void BM_NumberAssignOperators(benchmark::State& state) {
    RValue a = vornak::RValue_MakeReal(1.5);
    RValue b = vornak::RValue_MakeReal(2.25);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        RValue result = a;
        vornak::RValue_MulAssign(&result, &b);
        vornak::RValue_AddAssign(&result, &a);
        vornak::RValue_SubAssign(&result, &b);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_NumberAssignOperators);

// The operands are read from memory each iteration, as the values' are. Kept in registers,
// the doubles would pass through a general register and back every iteration (that is how
// DoNotOptimize holds a double), a chain the values do not pay, which slowed this side down.
void BM_PlainDoubles(benchmark::State& state) {
    double operands[2] = {1.5, 2.25};
    for (auto _ : state) {
        benchmark::DoNotOptimize(operands);
        const double a = operands[0];
        const double b = operands[1];
        double result = a * b + a - b / a;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PlainDoubles);

} // namespace
