// After each Lua program's benchmark the program runs Debian's lua5.4 on the same program; at the
// end it prints both rates and their ratio (without lua5.4 only ours). Rates are per CPU second
// on both sides, so a loaded machine slows neither more than the other, and each side's is the
// best of kLuaRuns runs, since the load still slows some runs by a third.
#include "bench/vm/lua_comparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace vornak::bench {

void CheckLuaResult(benchmark::State& state, RValue result, const LuaProgram& program) {
    if (result.kind != KIND_NUMBER || result.real != program.result) state.SkipWithError("wrong result");
    RValue_Free(&result);
}

namespace {

double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

/// Lua's items per CPU second in one run of `program`, or why there is none.
struct LuaMeasure {
    double rate = 0;
    const char* fault = nullptr;
};

/// The first line lua5.4 prints for `program`, with the CPU time the run took.
LuaMeasure RunLua(const LuaProgram& program, std::string* line) {
    const std::string command =
        program.run == LuaRun::Reference
            ? std::string("lua5.4 " VORNAK_BENCH_LUA_DIR "/lua_bench.lua ") + program.lua
            : std::string("lua5.4 " VORNAK_BENCH_LUA_DIR "/") + program.lua;
    const double before = ChildCpuSeconds();
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return {0, "no run"};
    char text[256] = {};
    const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
    if (pclose(pipe) != 0 || !read) return {0, "failed"};
    *line = text;
    return {static_cast<double>(program.items) / (ChildCpuSeconds() - before), nullptr};
}

/// One run of `program` in lua5.4: the rate its own clock gives for a reference program, the
/// rate by CPU time for a file of ours; a fault unless it answers the interpreter's result.
LuaMeasure LuaRunRate(const LuaProgram& program) {
    std::string line;
    LuaMeasure measure = RunLua(program, &line);
    if (measure.fault != nullptr) return measure;
    if (program.run == LuaRun::OwnFile)
        return std::strtod(line.c_str(), nullptr) == program.result ? measure : LuaMeasure{0, "differs"};
    char name[32] = {};
    char check[64] = {};
    long long ops = 0;
    double seconds = 0;
    if (std::sscanf(line.c_str(), "lua %31s ops=%lld seconds=%lf ops_per_s=%lf check=%63s", name, &ops,
                    &seconds, &measure.rate, check) != 5)
        return {0, "unread"};
    if (ops != program.items || std::strtod(check, nullptr) != program.result) return {0, "differs"};
    return measure;
}

/// The best of kLuaRuns runs, or the first run's fault.
LuaMeasure LuaRate(const LuaProgram& program) {
    LuaMeasure best;
    for (int run = 0; run < kLuaRuns; ++run) {
        const LuaMeasure measure = LuaRunRate(program);
        if (measure.fault != nullptr) return measure;
        best.rate = std::max(best.rate, measure.rate);
    }
    return best;
}

/// The Lua program that benchmark `name` runs, or null.
const LuaProgram* ProgramOf(const std::string& name) {
    for (const auto programs : {LuaReferencePrograms(), LuaWhileLoopPrograms()})
        for (const LuaProgram& program : programs)
            if (name == program.benchmark) return &program;
    return nullptr;
}

/// Keeps the console output, notes the best item rate of each Lua program's benchmark and runs
/// lua5.4 on the program right after it, so that both sides meet much the same load; then
/// prints the comparison.
class LuaComparison : public benchmark::ConsoleReporter {
  public:
    LuaComparison() : m_haveLua(std::system("command -v lua5.4 >/dev/null 2>&1") == 0) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (run.error_occurred || run.run_type != Run::RT_Iteration || rate == run.counters.end())
                continue;
            const std::string& name = run.run_name.function_name;
            m_ours[name] = std::max(m_ours[name], static_cast<double>(rate->second));
        }
        for (const auto& [name, rate] : m_ours)
            if (const LuaProgram* program = ProgramOf(name); program != nullptr && !m_lua.contains(name))
                m_lua[name] = m_haveLua ? LuaRate(*program) : LuaMeasure{0, "-"};
    }

    void PrintComparison() const {
        PrintSet("Lua's programs, lua_bench.lua", LuaReferencePrograms());
        PrintSet("Our while-loop versions", LuaWhileLoopPrograms());
        if (!m_haveLua) std::printf("(lua5.4 not found: only our rates)\n");
    }

  private:
    void PrintSet(const char* title, std::span<const LuaProgram> programs) const {
        if (std::none_of(programs.begin(), programs.end(),
                         [&](const LuaProgram& program) { return m_lua.contains(program.benchmark); }))
            return;
        std::printf("\n%-28s %-11s %12s %12s %7s\n", title, "items", "ours/s", "lua5.4/s", "ratio");
        for (const LuaProgram& program : programs) {
            if (!m_lua.contains(program.benchmark)) continue;
            const double ours = m_ours.at(program.benchmark);
            const LuaMeasure& lua = m_lua.at(program.benchmark);
            if (lua.fault == nullptr)
                std::printf("%-28s %-11s %12.3g %12.3g %7.2f\n", program.lua, program.what, ours, lua.rate,
                            ours / lua.rate);
            else
                std::printf("%-28s %-11s %12.3g %12s %7s\n", program.lua, program.what, ours, lua.fault, "-");
        }
    }

    const bool m_haveLua;
    std::map<std::string, double> m_ours;
    std::map<std::string, LuaMeasure> m_lua;
};

} // namespace
} // namespace vornak::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vornak::bench::LuaComparison comparison;
    benchmark::RunSpecifiedBenchmarks(&comparison);
    comparison.PrintComparison();
    benchmark::Shutdown();
    return 0;
}
