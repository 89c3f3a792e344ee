// The interpreter's three loops, written in bytecode assembly with locals as value records: a
// counting loop with a float accumulator, calls of a three-argument script, and map look-ups
// through a built-in, and the same look-ups on a script object. Each reports items (iterations,
// calls, look-ups) per second.
#include <string>
#include <vector>

#include "bench/vm/vm_bench_support.h"

namespace vornak::bench {
namespace {

/// `count` iterations of a while loop: count = the first argument.
std::vector<std::string> Loop(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"push.d 0", "pop.v.d local.sum", "push.i 0",     "pop.v.i local.i",
                                      "loop:",    "push.l.v i",        "push.v arg.0", "set.v.v lt",
                                      "bf done"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"push.l.v i", "push.i 1", "add.i.v", "pop.v.v local.i", "b loop",
                               "done:", "push.l.v sum", "ret.v"});
    return lines;
}

void Run(benchmark::State& state, VMBuffer* buffer, int32_t count, std::vector<RValue> extra = {}) {
    std::vector<RValue> arguments = {RValue_MakeReal(count)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    RValue result = RunEach(state, buffer, arguments, count);
    RValue_Free(&result);
}

/// Target: 1.03e8 iterations/s.
void BM_WhileLoop(benchmark::State& state) {
    const auto buffer = Assemble(Loop({"push.l.v sum", "push.l.v i", "add.v.v", "pop.v.v local.sum"}));
    Run(state, buffer.get(), 1000000);
}
BENCHMARK(BM_WhileLoop)->Unit(benchmark::kMillisecond);

/// Target: 4.8e7 calls/s.
void BM_ScriptCalls(benchmark::State& state) {
    const Add3Script add3;
    const auto buffer =
        Assemble(Loop({"push.l.v i", "push.l.v i", "push.l.v i", "call.i add3(3)", "popz.v"}));
    Run(state, buffer.get(), 100000);
}
BENCHMARK(BM_ScriptCalls)->Unit(benchmark::kMillisecond);

/// Target: 4.2e7 look-ups/s.
void BM_MapLookups(benchmark::State& state) {
    const KeyedTable keyed(KeyedTable::Kind::DsMap);
    // The key array reaches the loop's locals through the first statement.
    std::vector<std::string> lines = {"push.v arg.2", "pop.v.v local.keys"};
    const auto loop = Loop({"push.l.v i", "push.i 1000", "mod.i.v", "conv.v.i", "push.v local.keys[]",
                            "push.v arg.1", "call.i ds_map_find_value(2)", "popz.v"});
    lines.insert(lines.end(), loop.begin(), loop.end());
    const auto program = Assemble(lines);
    Run(state, program.get(), 100000, {keyed.table, keyed.keys});
}
BENCHMARK(BM_MapLookups)->Unit(benchmark::kMillisecond);

/// The same look-ups as obj[key] (instance code -10) on a script object with 1,000 properties.
void BM_ObjectLookups(benchmark::State& state) {
    const KeyedTable keyed(KeyedTable::Kind::ScriptObject);
    std::vector<std::string> lines = {"push.v arg.2", "pop.v.v local.keys"};
    const auto loop = Loop({"push.v arg.1", "push.l.v i", "push.i 1000", "mod.i.v", "conv.v.i",
                            "push.v local.keys[]", "push.i -10", "push.v stack.value", "popz.v"});
    lines.insert(lines.end(), loop.begin(), loop.end());
    const auto program = Assemble(lines);
    Run(state, program.get(), 100000, {keyed.table, keyed.keys});
}
BENCHMARK(BM_ObjectLookups)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornak::bench
