// buffer_write / buffer_read of u32 and f64 through a growing buffer, against appending with
// memcpy to a std::vector<uint8_t> and reading back with memcpy. Target: no slower than 3x.
#include "engine/io/buffers/buffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace vornak {
namespace {

constexpr int kValues = 4096;

template <typename T> BufferValue ValueOf(int i) {
    if constexpr (sizeof(T) == 8) {
        return BufferValue::FromReal(i * 0.5);
    } else {
        return BufferValue::FromReal(i);
    }
}

template <typename T> void VectorWriteRead(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        bytes.shrink_to_fit(); // start small, as the buffer does, so both grow
        for (int i = 0; i < kValues; ++i) {
            T value = sizeof(T) == 8 ? static_cast<T>(i * 0.5) : static_cast<T>(i);
            size_t at = bytes.size();
            bytes.resize(at + sizeof value);
            std::memcpy(bytes.data() + at, &value, sizeof value);
        }
        // Summed as doubles, as the buffer side sums the values it reads.
        double sum = 0;
        for (size_t at = 0; at < bytes.size(); at += sizeof(T)) {
            T value;
            std::memcpy(&value, bytes.data() + at, sizeof value);
            sum += static_cast<double>(value);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

template <typename T> void BufferWriteRead(benchmark::State& state, int32_t type) {
    for (auto _ : state) {
        IBuffer buffer(16, buffer_grow, 1);
        for (int i = 0; i < kValues; ++i)
            buffer.Write(type, ValueOf<T>(i));
        buffer.Seek(buffer_seek_start, 0);
        double sum = 0;
        BufferValue value;
        for (int i = 0; i < kValues; ++i) {
            buffer.Read(type, value);
            sum += value.kind == BufferValueKind::Real ? value.real : static_cast<double>(value.integer);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_VectorMemcpyU32(benchmark::State& state) {
    VectorWriteRead<uint32_t>(state);
}
void BM_BufferU32(benchmark::State& state) {
    BufferWriteRead<uint32_t>(state, buffer_u32);
}
void BM_VectorMemcpyF64(benchmark::State& state) {
    VectorWriteRead<double>(state);
}
void BM_BufferF64(benchmark::State& state) {
    BufferWriteRead<double>(state, buffer_f64);
}

BENCHMARK(BM_VectorMemcpyU32);
BENCHMARK(BM_BufferU32);
BENCHMARK(BM_VectorMemcpyF64);
BENCHMARK(BM_BufferF64);

} // namespace
} // namespace vornak
