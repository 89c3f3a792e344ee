#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The ratio of a benchmark to its plain baseline, measured in the same run, printed after the
// benchmarks' own table: a target is met or missed by that line, not by reading two rows.
namespace vornak::bench {

/// `measured` costs at most `target` times `baseline` (benchmark names as printed).
struct Ratio {
    const char* measured;
    const char* baseline;
    double target;
};

/// The target of a ratio printed for the figure alone, such as the floor under another.
constexpr double kNoTarget = 0;

/// The console's table, keeping each run's CPU time (or its own time, for a benchmark that
/// times itself) per iteration by name, in seconds whatever unit the table prints.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // A benchmark that times itself (manual time) reports its own figure as real time.
            const bool manual = run.benchmark_name().ends_with("/manual_time");
            m_times[run.benchmark_name()] = (manual ? run.real_accumulated_time : run.cpu_accumulated_time) /
                                            static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// One line per ratio whose two benchmarks ran.
    void PrintRatios(std::initializer_list<Ratio> ratios) const {
        for (const Ratio& ratio : ratios) {
            const auto measured = m_times.find(ratio.measured), baseline = m_times.find(ratio.baseline);
            if (measured == m_times.end() || baseline == m_times.end() || baseline->second <= 0) continue;
            const double times = measured->second / baseline->second;
            if (ratio.target == kNoTarget) {
                std::printf("%s / %s: %.2fx (no target)\n", ratio.measured, ratio.baseline, times);
                continue;
            }
            std::printf("%s / %s: %.2fx (target <= %.1fx: %s)\n", ratio.measured, ratio.baseline, times,
                        ratio.target, times <= ratio.target ? "met" : "missed");
        }
    }

  private:
    std::map<std::string, double> m_times;
};

/// The benchmark program's main: the registered benchmarks, then the ratios.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(ratios);
    benchmark::Shutdown();
    return 0;
}

} // namespace vornak::bench
