// Lua's three while-loop programs (bench/vm/lua/) written in bytecode assembly with locals as
// value records, each checked against the result Lua prints. After the benchmarks the program
// runs Debian's lua5.4 on the same programs and prints both rates and their ratio; without
// lua5.4 it prints only ours. Rates are per CPU second on both sides, so a loaded machine
// slows neither more than the other, and each side's is the best of three runs, since the load
// still slows some runs by a third.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/vm/vm_bench_support.h"

namespace vornak::bench {
namespace {

/// `lines` followed by each of `more` in turn.
template <typename... More>
std::vector<std::string> Then(std::vector<std::string> lines, const More&... more) {
    (lines.insert(lines.end(), more.begin(), more.end()), ...);
    return lines;
}

/// The loop head of `while i < count`, jumping to done when it ends.
std::vector<std::string> WhileBelow(int64_t count) {
    return {"loop:", "push.l.v i", "push.i " + std::to_string(count), "set.i.v lt", "bf done"};
}

struct LuaProgram {
    const char* benchmark; ///< the benchmark's name
    const char* file;      ///< in bench/vm/lua/
    const char* what;      ///< what an item is
    int64_t items;
    double result;
};

/// Runs of each side's program, of which the best counts.
constexpr int kRuns = 3;

constexpr LuaProgram kPrograms[] = {
    {"BM_LuaNumericLoop", "numeric_loop.lua", "iterations", 100000000, 99995776.0},
    {"BM_LuaScriptCalls", "script_calls.lua", "calls", 10000000, 50000015000000.0},
    {"BM_LuaMapLookups", "map_lookups.lua", "look-ups", 10000000, 5005000000.0},
    {"BM_LuaPropertyLookups", "map_lookups.lua", "obj[key]", 10000000, 5005000000.0},
};

void Check(benchmark::State& state, RValue result, const LuaProgram& program) {
    if (result.kind != KIND_NUMBER || result.real != program.result) state.SkipWithError("wrong result");
    RValue_Free(&result);
}

/// i = i + 1; acc = acc + 0.5; every 16th iteration t[(i >> 4) & 1023] = acc; the result is
/// acc + t[0]. The array starts as 1,024 zeros.
void BM_LuaNumericLoop(benchmark::State& state) {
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
    Check(state, RunEach(state, code.get(), {}, program.items), program);
}
BENCHMARK(BM_LuaNumericLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);

/// i = i + 1; s = add3(s, i, 1) with the script add3(a, b, c) = a + b + c.
void BM_LuaScriptCalls(benchmark::State& state) {
    const LuaProgram& program = kPrograms[1];
    const Add3Script add3;
    const std::vector<std::string> start = {"push.d 0", "pop.v.d local.s", "push.i 0", "pop.v.i local.i"};
    const std::vector<std::string> body = {
        "push.l.v i", "push.i 1",   "add.i.v",        "pop.v.v local.i", "push.i 1", "conv.i.v",
        "push.l.v i", "push.l.v s", "call.i add3(3)", "pop.v.v local.s", "b loop",   "done:",
        "push.l.v s", "ret.v"};
    const auto code = Assemble(Then(Then(start, WhileBelow(program.items)), body));
    Check(state, RunEach(state, code.get(), {}, program.items), program);
}
BENCHMARK(BM_LuaScriptCalls)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);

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
void BM_LuaMapLookups(benchmark::State& state) {
    const LuaProgram& program = kPrograms[2];
    const KeyedTable keyed(KeyedTable::Kind::DsMap);
    // The map goes above the key, as the built-in's first argument.
    const auto code = Assemble(LookupProgram(program, {}, {"push.l.v map", "call.i ds_map_find_value(2)"}));
    Check(state, RunEach(state, code.get(), {keyed.table, keyed.keys}, program.items), program);
}
BENCHMARK(BM_LuaMapLookups)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);

/// The table is a script object: obj[key].
void BM_LuaPropertyLookups(benchmark::State& state) {
    const LuaProgram& program = kPrograms[3];
    const KeyedTable keyed(KeyedTable::Kind::ScriptObject);
    // The object goes below the key, the container of the read.
    const auto code = Assemble(LookupProgram(program, {"push.l.v map"}, {"push.i -10", "push.v stack.x"}));
    Check(state, RunEach(state, code.get(), {keyed.table, keyed.keys}, program.items), program);
}
BENCHMARK(BM_LuaPropertyLookups)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns);

/// Keeps the console output and notes the item rate of each run of a Lua program's benchmark.
class RateReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && rate != run.counters.end())
                m_rates.emplace_back(run.run_name.function_name, rate->second);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    /// The best items per second of `name`'s runs, or 0 when it did not run.
    double RateOf(const std::string& name) const {
        double best = 0;
        for (const auto& [benchmark, rate] : m_rates)
            if (benchmark == name) best = std::max(best, rate);
        return best;
    }

  private:
    std::vector<std::pair<std::string, double>> m_rates;
};

double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

/// Lua's items per CPU second on `program`: the best of kRuns runs of lua5.4 that print the
/// expected result; 0 when lua5.4 is missing or prints anything else.
double LuaRate(const LuaProgram& program) {
    const std::string command =
        std::string("lua5.4 " VORNAK_BENCH_LUA_DIR "/") + program.file + " 2>/dev/null";
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        const double before = ChildCpuSeconds();
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return 0;
        char line[64] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        if (pclose(pipe) != 0 || !read || std::strtod(line, nullptr) != program.result) return 0;
        best = std::max(best, static_cast<double>(program.items) / (ChildCpuSeconds() - before));
    }
    return best;
}

void PrintComparison(const RateReporter& rates) {
    const bool haveLua = std::system("command -v lua5.4 >/dev/null 2>&1") == 0;
    std::printf("\n%-20s %-11s %12s %12s %7s\n", "Lua's program", "items", "ours/s", "lua5.4/s", "ratio");
    for (const LuaProgram& program : kPrograms) {
        const double ours = rates.RateOf(program.benchmark);
        if (ours == 0) continue;
        const double lua = haveLua ? LuaRate(program) : 0;
        if (lua > 0)
            std::printf("%-20s %-11s %12.3g %12.3g %7.2f\n", program.file, program.what, ours, lua,
                        ours / lua);
        else
            std::printf("%-20s %-11s %12.3g %12s %7s\n", program.file, program.what, ours, "-", "-");
    }
    if (!haveLua) std::printf("(lua5.4 not found: only our rates)\n");
}

} // namespace
} // namespace vornak::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vornak::bench::RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    vornak::bench::PrintComparison(reporter);
    benchmark::Shutdown();
    return 0;
}
