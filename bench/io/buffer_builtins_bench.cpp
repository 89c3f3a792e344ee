// buffer_write / buffer_read of u32 values through the built-in functions (found once by name,
// called as compiled code calls them), against the buffer's own Write and Read. Each call adds the
// handle check and two or three argument conversions, none of them allocating (an item here is
// one write and one read). No target is filed for it: it shows what the built-in path adds.
#include "engine/core/builtins/function_table.h"
#include "engine/io/buffers/buffer_builtins.h"
#include "engine/io/buffers/buffer_table.h"

#include <benchmark/benchmark.h>

namespace vornak {
namespace {

constexpr int kValues = 4096;

BuiltinFn Builtin(const char* name) {
    static const bool registered = (Builtins_RegisterBuffers(), true);
    (void)registered;
    int32_t id = -1;
    Function_Find(name, &id);
    BuiltinFn function = nullptr;
    Function_GetByIndex(id, nullptr, &function, nullptr);
    return function;
}

void DirectWriteRead(benchmark::State& state) {
    IBuffer buffer(kValues * 4, buffer_fixed, 1);
    for (auto _ : state) {
        buffer.Seek(buffer_seek_start, 0);
        for (int i = 0; i < kValues; ++i)
            buffer.Write(buffer_u32, BufferValue::FromReal(i));
        buffer.Seek(buffer_seek_start, 0);
        int64_t sum = 0;
        BufferValue value;
        for (int i = 0; i < kValues; ++i) {
            buffer.Read(buffer_u32, value);
            sum += value.integer;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BuiltinWriteRead(benchmark::State& state) {
    const BuiltinFn write = Builtin("buffer_write");
    const BuiltinFn read = Builtin("buffer_read");
    const int32_t index = Buffer_Create(kValues * 4, buffer_fixed, 1);
    IBuffer* buffer = Buffer_Get(index);
    RValue args[3] = {RValue_MakeReal(index), RValue_MakeReal(buffer_u32), RValue_MakeReal(0)};
    RValue result = RValue_MakeReal(0);
    for (auto _ : state) {
        buffer->Seek(buffer_seek_start, 0);
        for (int i = 0; i < kValues; ++i) {
            args[2].real = i;
            write(result, nullptr, nullptr, 3, args);
        }
        buffer->Seek(buffer_seek_start, 0);
        int64_t sum = 0;
        for (int i = 0; i < kValues; ++i) {
            read(result, nullptr, nullptr, 2, args);
            sum += result.v64;
        }
        benchmark::DoNotOptimize(sum);
    }
    Buffer_Free(index);
    state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(DirectWriteRead);
BENCHMARK(BuiltinWriteRead);

} // namespace
} // namespace vornak
