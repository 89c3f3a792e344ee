// The math entries compiled code calls directly, against the plain computation they wrap, and
// the same built-in called through the table. Targets: Math_Max over four values within 3x of
// std::max over their doubles; Math_PointDirection within 2x of the bare float formula.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/builtins/float_arc_tangent.h"
#include "engine/builtins/math_aggregates.h"
#include "engine/builtins/math_builtins.h"
#include "engine/builtins/math_functions.h"
#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"

namespace vornak {
namespace {

struct FourValues {
    RValue values[4] = {RValue_MakeReal(1.5), RValue_MakeReal(-2.0), RValue_MakeReal(7.25),
                        RValue_MakeReal(3.0)};
    RValue* pointers[4] = {&values[0], &values[1], &values[2], &values[3]};
};

void BM_MathMaxEntry(benchmark::State& state) {
    FourValues four;
    for (auto _ : state) {
        // Read from memory each time, as the doubles below are: the entry is inline, and
        // would otherwise be worked out once.
        benchmark::DoNotOptimize(four.values);
        RValue result = RValue_MakeReal(0.0);
        Math_Max(&result, 4, four.pointers);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_MathMaxEntry);

void BM_StdMaxOfDoubles(benchmark::State& state) {
    double values[4] = {1.5, -2.0, 7.25, 3.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(values);
        benchmark::DoNotOptimize(*std::max_element(values, values + 4));
    }
}
BENCHMARK(BM_StdMaxOfDoubles);

void BM_PointDirectionEntry(benchmark::State& state) {
    float x = 3.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(Math_PointDirection(0.0f, 0.0f, x, -4.0f));
    }
}
BENCHMARK(BM_PointDirectionEntry);

void BM_BareFloatDirection(benchmark::State& state) {
    float x = 3.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        const float d = static_cast<float>(std::atan2(4.0, static_cast<double>(x))) * 180.0f / 3.1415927f;
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_BareFloatDirection);

// Offsets in every direction, as a spray of particles has them: which octant comes next is a
// coin toss, so branches on it mispredict as they would in game.
template <typename Direction> void OverVariedOffsets(benchmark::State& state, Direction direction) {
    constexpr int kCount = 4096;
    std::vector<float> dx(kCount), dy(kCount);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> offset(-8.0f, 8.0f);
    for (int i = 0; i < kCount; ++i) {
        dx[i] = offset(random);
        dy[i] = offset(random);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(direction(dx[i], dy[i]));
        i = (i + 1) % kCount;
    }
}

void BM_PointDirectionOverVariedOffsets(benchmark::State& state) {
    OverVariedOffsets(state, [](float dx, float dy) { return Math_PointDirection(0.0f, 0.0f, dx, dy); });
}
BENCHMARK(BM_PointDirectionOverVariedOffsets);

// libm's atan2 rounded to a float, which point_direction's arc tangent stands for, over the same
// offsets (no target: the arc tangent it replaces).
void BM_RoundedLibmArcTan2OverVariedOffsets(benchmark::State& state) {
    OverVariedOffsets(state, [](float dx, float dy) {
        return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    });
}
BENCHMARK(BM_RoundedLibmArcTan2OverVariedOffsets);

void BM_FloatArcTan2OverVariedOffsets(benchmark::State& state) {
    OverVariedOffsets(state, [](float dx, float dy) { return Math_FloatArcTan2(dy, dx); });
}
BENCHMARK(BM_FloatArcTan2OverVariedOffsets);

void BM_PointDirectionThroughTheTable(benchmark::State& state) {
    Function_FreeTable();
    Builtins_RegisterMath();
    int32_t index = -1;
    Function_Find("point_direction", &index);
    RValue args[4] = {RValue_MakeReal(0), RValue_MakeReal(0), RValue_MakeReal(3), RValue_MakeReal(-4)};
    RValue* pointers[4] = {&args[0], &args[1], &args[2], &args[3]};
    RValue result = RValue_MakeReal(0.0);
    for (auto _ : state) {
        Function_CallByIndex(nullptr, nullptr, result, 4, index, pointers);
        benchmark::DoNotOptimize(result);
    }
    Function_FreeTable();
}
BENCHMARK(BM_PointDirectionThroughTheTable);

} // namespace
} // namespace vornak
