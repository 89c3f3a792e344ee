// Lua's three reference programs (bench/vm/lua/lua_bench.lua) written in bytecode assembly in
// their own shape, with locals as value records: each is a function of the loop bound n (the
// first argument) that builds its tables itself, loops with `for` where Lua does (i from 1 to n,
// the bound compared each turn as a for statement compiles), and answers what Lua's check prints.
#include <array>
#include <string>
#include <vector>

#include "bench/vm/lua_comparison.h"
#include "bench/vm/vm_bench_support.h"

namespace vornak::bench {
namespace {

constexpr std::array<LuaProgram, 4> kPrograms = {{
    {"BM_LuaReferenceNumeric", LuaRun::Reference, "numeric", "iterations", 100000000, 99995776.0},
    {"BM_LuaReferenceCalls", LuaRun::Reference, "call", "calls", 10000000, 50000015000000.0},
    {"BM_LuaReferenceMapLookups", LuaRun::Reference, "lookup", "look-ups", 10000000, 5005000000.0},
    {"BM_LuaReferenceObjectLookups", LuaRun::Reference, "lookup", "obj[key]", 10000000, 5005000000.0},
}};

/// Runs `lines` with the loop bound of `program` and checks what they answer.
void RunProgram(benchmark::State& state, const std::vector<std::string>& lines, const LuaProgram& program) {
    const auto code = Assemble(lines);
    const std::vector<RValue> bound = {RValue_MakeReal(static_cast<double>(program.items))};
    CheckLuaResult(state, RunEach(state, code.get(), bound, program.items), program);
}

/// `for <name> = 1, <last> do`: the loop head, which leaves for `done` after `last`, pushed by
/// `pushLast` as a slot of `lastType` ("i" for a constant, "v" for a value).
std::vector<std::string> ForHead(const std::string& name, const std::string& pushLast,
                                 const std::string& lastType, const std::string& done) {
    return {"push.i 1", "pop.v.i local." + name,     name + "_loop:", "push.l.v " + name,
            pushLast,   "set." + lastType + ".v le", "bf " + done};
}

/// The `end` of ForHead's loop: the count goes up by one and the loop goes round.
std::vector<std::string> ForEnd(const std::string& name, const std::string& done) {
    return {"push.l.v " + name,    "push.i 1", "add.i.v", "pop.v.v local." + name,
            "b " + name + "_loop", done + ":"};
}

/// local t = {}; for j = 1, 1024 do t[j] = 0.0 end; local acc, i = 0.0, 0;
/// while i < n do i = i + 1; acc = acc + 0.5; if i & 15 == 0 then t[((i >> 4) & 1023) + 1] =
/// acc end end; return acc + t[1]
void BM_LuaReferenceNumeric(benchmark::State& state) {
    const std::vector<std::string> fill = {"push.d 0", "conv.d.v", "push.l.v j", "conv.v.i",
                                           "pop.v.v local.t[]"};
    const std::vector<std::string> head = {"push.d 0", "pop.v.d local.acc", "push.i 0",     "pop.v.i local.i",
                                           "loop:",    "push.l.v i",        "push.v arg.0", "set.v.v lt",
                                           "bf done"};
    const std::vector<std::string> count = {"push.l.v i",   "push.i 1",   "add.i.v", "pop.v.v local.i",
                                            "push.l.v acc", "push.d 0.5", "add.d.v", "pop.v.v local.acc"};
    const std::vector<std::string> write = {
        "push.l.v i",   "push.i 15",  "and.i.v",  "push.i 0",          "set.i.v eq",  "bf next",
        "push.l.v acc", "push.l.v i", "push.i 4", "shr.i.v",           "push.i 1023", "and.i.v",
        "push.i 1",     "add.i.v",    "conv.v.i", "pop.v.v local.t[]", "next:",       "b loop"};
    const std::vector<std::string> end = {"done:",   "push.l.v acc", "push.i 1", "push.v local.t[]",
                                          "add.v.v", "ret.v"};
    RunProgram(state,
               Then(ForHead("j", "push.i 1024", "i", "filled"), fill, ForEnd("j", "filled"), head, count,
                    write, end),
               kPrograms[0]);
}
BENCHMARK(BM_LuaReferenceNumeric)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

/// local s = 0; for i = 1, n do s = f3(s, i, 1) end; return s, with the script
/// add3(a, b, c) = a + b + c as f3.
void BM_LuaReferenceCalls(benchmark::State& state) {
    const Add3Script add3;
    const std::vector<std::string> start = {"push.i 0", "pop.v.i local.s"};
    const std::vector<std::string> body = {"push.i 1",   "conv.i.v",       "push.l.v i",
                                           "push.l.v s", "call.i add3(3)", "pop.v.v local.s"};
    const std::vector<std::string> end = {"push.l.v s", "ret.v"};
    RunProgram(state, Then(start, ForHead("i", "push.v arg.0", "v", "done"), body, ForEnd("i", "done"), end),
               kPrograms[1]);
}
BENCHMARK(BM_LuaReferenceCalls)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

/// How the look-up program makes, fills and reads its table: `make` leaves a new table in local
/// tbl, tbl[key] = k is `storeBefore`, the key's push, `storeAfter`, the read of tbl[key] is
/// `readBefore`, the key's push, `readAfter`, and `release` comes before the return.
struct TableCode {
    std::vector<std::string> make;
    std::vector<std::string> storeBefore;
    std::vector<std::string> storeAfter;
    std::vector<std::string> readBefore;
    std::vector<std::string> readAfter;
    std::vector<std::string> release;
};

/// local keys, tbl = {}, <table>; for k = 1, 1000 do keys[k] = "key" .. k; tbl[keys[k]] = k end;
/// local s, k = 0, 0; for i = 1, n do k = k + 1; if k > 1000 then k = 1 end;
/// s = s + tbl[keys[k]] end; return s
std::vector<std::string> LookupProgram(const TableCode& table) {
    const std::vector<std::string> key = {"push.l.v k", "conv.v.i", "push.v local.keys[]"};
    const std::vector<std::string> name = {
        "push.s \"key\"", "push.l.v k",          "conv.v.s", "add.s.s", "push.l.v k",
        "conv.v.i",       "pop.v.s local.keys[]"};
    const std::vector<std::string> start = {"push.i 0", "pop.v.i local.s", "push.i 0", "pop.v.i local.k"};
    const std::vector<std::string> turn = {"push.l.v k", "push.i 1",        "add.i.v",    "pop.v.v local.k",
                                           "push.l.v k", "push.i 1000",     "set.i.v gt", "bf in_range",
                                           "push.i 1",   "pop.v.i local.k", "in_range:",  "push.l.v s"};
    const std::vector<std::string> sum = {"add.v.v", "pop.v.v local.s"};
    const std::vector<std::string> answer = {"push.l.v s", "ret.v"};
    return Then(table.make, ForHead("k", "push.i 1000", "i", "built"), name, table.storeBefore, key,
                table.storeAfter, ForEnd("k", "built"), start, ForHead("i", "push.v arg.0", "v", "done"),
                turn, table.readBefore, key, table.readAfter, sum, ForEnd("i", "done"), table.release,
                answer);
}

/// The table is a ds map: ds_map_add(tbl, keys[k], k) and ds_map_find_value(tbl, keys[k]),
/// whose arguments go last first; it is destroyed before the return (Lua's is left to its
/// collector).
void BM_LuaReferenceMapLookups(benchmark::State& state) {
    RegisterBenchBuiltins();
    const TableCode map = {.make = {"call.i ds_map_create(0)", "pop.v.v local.tbl"},
                           .storeBefore = {"push.l.v k"},
                           .storeAfter = {"push.l.v tbl", "call.i ds_map_add(3)", "popz.v"},
                           .readBefore = {},
                           .readAfter = {"push.l.v tbl", "call.i ds_map_find_value(2)"},
                           .release = {"push.l.v tbl", "call.i ds_map_destroy(1)", "popz.v"}};
    RunProgram(state, LookupProgram(map), kPrograms[2]);
}
BENCHMARK(BM_LuaReferenceMapLookups)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

/// The table is a script object, {}: tbl[keys[k]] = k and tbl[keys[k]] by instance code -10,
/// the object below the key (and the value below both for the store). Like Lua's, the object
/// is left to the collector, which the bench does not run.
void BM_LuaReferenceObjectLookups(benchmark::State& state) {
    const ScriptObjectAccess access;
    RegisterBenchBuiltins();
    const TableCode object = {.make = {"call.i @@NewObject@@(0)", "pop.v.v local.tbl"},
                              .storeBefore = {"push.l.v k", "push.l.v tbl"},
                              .storeAfter = {"push.i -10", "pop.v.v stack.x"},
                              .readBefore = {"push.l.v tbl"},
                              .readAfter = {"push.i -10", "push.v stack.x"},
                              .release = {}};
    RunProgram(state, LookupProgram(object), kPrograms[3]);
}
BENCHMARK(BM_LuaReferenceObjectLookups)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kLuaRuns);

} // namespace

std::span<const LuaProgram> LuaReferencePrograms() {
    return kPrograms;
}

} // namespace vornak::bench
