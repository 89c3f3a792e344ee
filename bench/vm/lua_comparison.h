#pragma once

// Programs that bench_vm runs both in the interpreter, as a benchmark, and in Debian's lua5.4,
// whose rates it sets side by side after the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

#include "engine/core/values/rvalue.h"

namespace vornak::bench {

/// How lua5.4 runs a program and what it prints.
enum class LuaRun {
    /// `lua5.4 lua_bench.lua <lua>`: Lua's reference programs, which time themselves and print
    /// "lua <name> ops=<n> seconds=<s> ops_per_s=<r> check=<result>".
    Reference,
    /// `lua5.4 <lua>`: a file that prints only its result, timed by the CPU time lua5.4 takes.
    OwnFile,
};

struct LuaProgram {
    const char* benchmark; ///< the interpreter's benchmark
    LuaRun run;
    const char* lua;  ///< lua_bench.lua's program name, or the file, in bench/vm/lua/
    const char* what; ///< what an item is
    int64_t items;
    double result; ///< what both sides answer
};

/// Lua's programs in lua_bench.lua's shape, and our own while-loop versions of them.
std::span<const LuaProgram> LuaReferencePrograms();
std::span<const LuaProgram> LuaWhileLoopPrograms();

/// Reports an error on `state` unless `result` is `program`'s; releases it.
void CheckLuaResult(benchmark::State& state, RValue result, const LuaProgram& program);

/// Runs of each side's program, of which the best counts.
inline constexpr int kLuaRuns = 3;

} // namespace vornak::bench
