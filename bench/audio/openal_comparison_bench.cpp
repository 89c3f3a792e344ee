// Voices per core of the engine's mixer beside OpenAL Soft's on the same scene: K looping mono
// 16-bit 48 kHz sources with gains and 3-D positions, 10 s rendered in 1,024-frame calls into
// 16-bit stereo on the calling thread. Target: the engine's figure at least OpenAL Soft's at 32,
// 128 and 256 voices. OpenAL Soft is optional: when the build did not find it, only the engine's
// figures are printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/audio/comparison_scene.h"
#include "bench/audio/engine_scene.h"
#ifdef VORNAK_HAVE_OPENAL_SOFT
#include "bench/audio/openal_soft_scene.h"
#endif

namespace vornak {
namespace {

constexpr int32_t kCallFrames = 1024;
constexpr int32_t kSceneSeconds = 10;
constexpr int32_t kCalls = (comparison_scene::kRate * kSceneSeconds + kCallFrames - 1) / kCallFrames;
constexpr const char* kEngineName = "voices_per_core/engine";
constexpr const char* kOpenALSoftName = "voices_per_core/openal_soft";

template <typename Scene> void RenderScene(benchmark::State& state, Scene& scene) {
    std::vector<int16_t> out(static_cast<size_t>(kCallFrames) * 2);
    for (auto _ : state) {
        for (int32_t call = 0; call < kCalls; ++call) {
            scene.Render(out.data(), kCallFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    const double seconds = static_cast<double>(kCalls) * kCallFrames / comparison_scene::kRate;
    state.counters["voices"] = static_cast<double>(state.range(0));
    state.counters["voices_per_core"] = benchmark::Counter(static_cast<double>(state.range(0)) * seconds *
                                                               static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}

void BM_Engine(benchmark::State& state) {
    EngineScene scene(static_cast<int32_t>(state.range(0)), AL_FORMAT_STEREO16);
    RenderScene(state, scene);
}
BENCHMARK(BM_Engine)->Name(kEngineName)->Arg(32)->Arg(128)->Arg(256);

#ifdef VORNAK_HAVE_OPENAL_SOFT
void BM_OpenALSoft(benchmark::State& state) {
    OpenALSoftScene scene(static_cast<int32_t>(state.range(0)));
    if (!scene.Ready()) return state.SkipWithError("OpenAL Soft's loopback device could not play the scene");
    RenderScene(state, scene);
}
BENCHMARK(BM_OpenALSoft)->Name(kOpenALSoftName)->Arg(32)->Arg(128)->Arg(256);
#endif

/// The console report, then one line per voice count with both figures and their ratio (taken
/// from the medians when the run repeats).
class ComparisonReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            const auto voices = run.counters.find("voices");
            const auto rate = run.counters.find("voices_per_core");
            if (voices == run.counters.end() || rate == run.counters.end()) continue;
            figures_[static_cast<int>(voices->second.value)][run.run_name.function_name] = rate->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%8s %16s %16s %8s\n", "voices", "engine", "openal_soft", "ratio");
        for (const auto& [voices, byName] : figures_) {
            const auto engine = byName.find(kEngineName);
            const auto openal = byName.find(kOpenALSoftName);
            if (engine == byName.end()) continue;
            if (openal == byName.end()) {
                std::printf("%8d %16.0f %16s %8s\n", voices, engine->second, "-", "-");
                continue;
            }
            std::printf("%8d %16.0f %16.0f %8.2f\n", voices, engine->second, openal->second,
                        engine->second / openal->second);
        }
    }

  private:
    std::map<int, std::map<std::string, double>> figures_;
};

} // namespace
} // namespace vornak

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vornak::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
