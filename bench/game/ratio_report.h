#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The ratio of a benchmark to its plain baseline, measured in the same run, printed after the
// benchmarks' own table: a target is met or missed by that line, not by reading two rows. A
// floor (the work a benchmark cannot avoid, measured on its own) is printed against the same
// baseline without a target, so the argument about what a target allows can be checked.
namespace vornak::bench {

/// `measured` costs at most `target` times `baseline` (benchmark names as printed).
struct Ratio {
    const char* measured;
    const char* baseline;
    double target;
};

/// `measured` against `baseline`, for information: no target.
struct Floor {
    const char* measured;
    const char* baseline;
};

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
            double times = 0;
            if (!Times(ratio.measured, ratio.baseline, &times)) continue;
            std::printf("%s / %s: %.2fx (target <= %.1fx: %s)\n", ratio.measured, ratio.baseline, times,
                        ratio.target, times <= ratio.target ? "met" : "missed");
        }
    }
    /// One line per floor whose two benchmarks ran.
    void PrintFloors(std::initializer_list<Floor> floors) const {
        for (const Floor& floor : floors) {
            double times = 0;
            if (!Times(floor.measured, floor.baseline, &times)) continue;
            std::printf("%s / %s: %.2fx (floor, no target)\n", floor.measured, floor.baseline, times);
        }
    }

  private:
    /// How many times `baseline` `measured` took, false unless both ran.
    bool Times(const char* measured, const char* baseline, double* times) const {
        const auto m = m_times.find(measured), b = m_times.find(baseline);
        if (m == m_times.end() || b == m_times.end() || b->second <= 0) return false;
        *times = m->second / b->second;
        return true;
    }

    std::map<std::string, double> m_times;
};

/// The benchmark program's main: the registered benchmarks, then the ratios and the floors.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios,
                         std::initializer_list<Floor> floors = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(ratios);
    reporter.PrintFloors(floors);
    benchmark::Shutdown();
    return 0;
}

} // namespace vornak::bench
