// Our own while-loop versions of Lua's three programs (the other files in bench/vm/lua/: a
// constant loop bound, i % 1000 keys into tables made before the run), written in bytecode
// assembly with locals as value records, each checked against the result Lua prints.
#include <array>
#include <string>
#include <vector>

#include "bench/vm/lua_comparison.h"
#include "bench/vm/vm_bench_support.h"

namespace vornak::bench {
namespace {

/// The loop head of `while i < count`, jumping to done when it ends.
std::vector<std::string> WhileBelow(int64_t count) {
    return {"loop:", "push.l.v i", "push.i " + std::to_string(count), "set.i.v lt", "bf done"};
}

constexpr std::array<LuaProgram, 4> kPrograms = {{
    {"BM_LuaWhileNumericLoop", LuaRun::OwnFile, "numeric_loop.lua", "iterations", 100000000, 99995776.0},
    {"BM_LuaWhileScriptCalls", LuaRun::OwnFile, "script_calls.lua", "calls", 10000000, 50000015000000.0},
    {"BM_LuaWhileMapLookups", LuaRun::OwnFile, "map_lookups.lua", "look-ups", 10000000, 5005000000.0},
    {"BM_LuaWhilePropertyLookups", LuaRun::OwnFile, "map_lookups.lua", "obj[key]", 10000000, 5005000000.0},
}};

/// i = i + 1; acc = acc + 0.5; every 16th iteration t[(i >> 4) & 1023] = acc; the result is
/// acc + t[0]. The array starts as 1,024 zeros.
void BM_LuaWhileNumericLoop(benchmark::State& state) {
    const LuaProgram& program = kPrograms[0];
    const std::vector<std::string> fill = {
        "push.i 0",   "pop.v.i local.j", "fill:",    "push.l.v j",       "push.i 1024", "set.i.v lt",
        "bf filled",  "push.i 0",        "conv.i.v", "push.l.v j",       "conv.v.i",    "pop.v.v local.t[]",
        "push.l.v j", "push.i 1",        "add.i.v",  "pop.v.v local.j",  "b fill",      "filled:",
        "push.i 0",   "pop.v.i local.i", "push.d 0", "pop.v.d local.acc"};
    const std::vector<std::string> body = {"push.l.v i",
                                           "push.i 1",
                                           "add.i.v",
                                           "pop.v.v local.i",
                                           "push.l.v acc",
                                           "push.d 0.5",
                                           "add.d.v",
                                           "pop.v.v local.acc",
                                           "push.l.v i",
                                           "push.i 15",
                                           "and.i.v",
                                           "push.i 0",
                                           "set.i.v eq",
                                           "bf next",
                                           "push.l.v acc",
                                           "push.l.v i",
                                           "push.i 4",
                                           "shr.i.v",
                                           "push.i 1023",
                                           "and.i.v",
                                           "conv.v.i",
                                           "pop.v.v local.t[]",
                                           "next:",
                                           "b loop",
                                           "done:",
                                           "push.i 0",
                                           "push.v local.t[]",
                                           "push.l.v acc",
                                           "add.v.v",
                                           "ret.v"};
    const auto code = Assemble(Then(Then(fill, WhileBelow(program.items)), body));
    CheckLuaResult(state, RunEach(state, code.get(), {}, program.items), program);
}
BENCHMARK(BM_LuaWhileNumericLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

/// i = i + 1; s = add3(s, i, 1) with the script add3(a, b, c) = a + b + c.
void BM_LuaWhileScriptCalls(benchmark::State& state) {
    const LuaProgram& program = kPrograms[1];
    const Add3Script add3;
    const std::vector<std::string> start = {"push.d 0", "pop.v.d local.s", "push.i 0", "pop.v.i local.i"};
    const std::vector<std::string> body = {
        "push.l.v i", "push.i 1",   "add.i.v",        "pop.v.v local.i", "push.i 1", "conv.i.v",
        "push.l.v i", "push.l.v s", "call.i add3(3)", "pop.v.v local.s", "b loop",   "done:",
        "push.l.v s", "ret.v"};
    const auto code = Assemble(Then(Then(start, WhileBelow(program.items)), body));
    CheckLuaResult(state, RunEach(state, code.get(), {}, program.items), program);
}
BENCHMARK(BM_LuaWhileScriptCalls)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

/// s = s + (the value of keys[i % 1000] in the table); i = i + 1, over a table of 1,000 string
/// keys (the table and the key array come in as the arguments 0 and 1). `before` comes before
/// the key's push, `lookUp` reads the value of the key on top of the stack.
std::vector<std::string> LookupProgram(const LuaProgram& program, const std::vector<std::string>& before,
                                       const std::vector<std::string>& lookUp) {
    const std::vector<std::string> start = {"push.v arg.0",       "pop.v.v local.map", "push.v arg.1",
                                            "pop.v.v local.keys", "push.d 0",          "pop.v.d local.s",
                                            "push.i 0",           "pop.v.i local.i"};
    const std::vector<std::string> sum = {"push.l.v s"};
    const std::vector<std::string> key = {"push.l.v i", "push.i 1000", "mod.i.v", "conv.v.i",
                                          "push.v local.keys[]"};
    const std::vector<std::string> rest = {
        "add.v.v",         "pop.v.v local.s", "push.l.v i", "push.i 1",   "add.i.v",
        "pop.v.v local.i", "b loop",          "done:",      "push.l.v s", "ret.v"};
    return Then(start, WhileBelow(program.items), sum, before, key, lookUp, rest);
}

/// The table is a ds map: ds_map_find_value(map, key).
void BM_LuaWhileMapLookups(benchmark::State& state) {
    const LuaProgram& program = kPrograms[2];
    const KeyedTable keyed(KeyedTable::Kind::DsMap);
    // The map goes above the key, as the built-in's first argument.
    const auto code = Assemble(LookupProgram(program, {}, {"push.l.v map", "call.i ds_map_find_value(2)"}));
    CheckLuaResult(state, RunEach(state, code.get(), {keyed.table, keyed.keys}, program.items), program);
}
BENCHMARK(BM_LuaWhileMapLookups)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

/// The table is a script object: obj[key].
void BM_LuaWhilePropertyLookups(benchmark::State& state) {
    const LuaProgram& program = kPrograms[3];
    const KeyedTable keyed(KeyedTable::Kind::ScriptObject);
    // The object goes below the key, the container of the read.
    const auto code = Assemble(LookupProgram(program, {"push.l.v map"}, {"push.i -10", "push.v stack.x"}));
    CheckLuaResult(state, RunEach(state, code.get(), {keyed.table, keyed.keys}, program.items), program);
}
BENCHMARK(BM_LuaWhilePropertyLookups)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

} // namespace

std::span<const LuaProgram> LuaWhileLoopPrograms() {
    return kPrograms;
}

} // namespace vornak::bench
