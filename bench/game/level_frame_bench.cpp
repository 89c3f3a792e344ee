// A level's first 600 frames of play at 640 x 360 on the offscreen device, as a player sees them
// after the main menu with a profile that has seen the intro and stands in the level (the packed
// game of the game tests, its settings as the vornak run tests write them): the engine's work per
// frame (what fps_real is computed from) and the device's counters per frame. The level comes from
// the build (VORNAK_BENCH_LEVEL): Shore, walking left from the start to the shrine as the shrine
// run test does, and the weather's levels, FishingVillage's rain and the Necropolis's snow, the
// player standing at the level's start while the weather, the enemies and the effects play.
// Targets: under 16.7 ms of work a frame on two cores, no surface made or freed in a frame of
// play; Shore also a filled-pixel ratio (pixels cleared and covered by draws over the screen's
// pixels) of at most 3 and at most 12 render-target switches. The screen is the frame the game
// composes (its application surface, 640 x 360). The baseline is that budget drawn plainly on the
// same device: a clear of a screen-sized surface and two blended quads over it of another, three
// screens of fill, waited for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/frame/frame_stats.h"
#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/runner_world.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/startup/program.h"
#include "engine/app/startup/runner.h"
#include "engine/core/report/process_exit.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/input/input.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/rooms/room_requests.h"
#include "game/facade/engine_variable_access.h"
#include "game/input/input_codes.h"
#include "game/registry/game_registry.h"
#include "game_content.h"
#include "tests/app/vornak/vornak_save_area_test.h"

namespace vornak::game::bench {
namespace {

constexpr int kLevelFrames = 600;
constexpr int kMenuFrameCap = 2000;
constexpr int kFramesPerEnterTap = 20;

constexpr std::string_view kLevel = VORNAK_BENCH_LEVEL;
/// Shore's frames walk to the shrine; elsewhere a walk would soon reach a warp out of the level.
const bool kWalksLeft = kLevel == "Shore";

/// The run tests' save area: the game's settings at 640 x 360 and a profile past the intro that
/// stands in the level.
class LevelSaveArea final : public testing::VornakSaveAreaTest {
  public:
    LevelSaveArea() {
        SetUp();
        WriteSaveFile("profile0.vsav",
                      R"({"intro|player":1.0,"level|current":")" + std::string(kLevel) + R"("})");
    }
    void TestBody() override {}
};

bool LevelPlays() {
    return Room_CurrentIndex() == room::rm_level && Instance_Count(obj::obj_level_loader) == 0 &&
           Instance_Count(obj::obj_player) > 0;
}

/// Starts the program on the offscreen device and plays from the main menu into the level, Enter
/// tapped now and then (the splash, Play, the first profile, the loaded level), frames back to
/// back; whether the level plays.
bool StartInLevel() {
    // As the ci test preset runs the program, unless the caller says otherwise.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("EGL_PLATFORM", "surfaceless", 0);
    static LevelSaveArea* saves = new LevelSaveArea; // lives as long as the process
    (void)saves;
    Process_SetExitHandler(Runner_ExitInOrder);
    Runner_SetLinkFiller(Registry_FillLink);
    Game_InstallEngineVariableAccess();
    static RoomPassWorld world;
    Runner_SetWorld(&world);
    Shell_MarkMainThread();
    Shell_State().commandLine = {"vornak", "-game", VORNAK_GAME_DATA};
    Program_StartPass();
    Run_Clocks().timingWait = false;
    for (int frame = 1; frame <= kMenuFrameCap && Shell_State().running && !LevelPlays(); ++frame) {
        const bool tap = frame % kFramesPerEnterTap == 0;
        if (tap) IO_WindowKeyDown(static_cast<int32_t>(input::kKeyEnter), false);
        Program_RunPassFrame();
        if (tap) IO_WindowKeyUp(static_cast<int32_t>(input::kKeyEnter));
    }
    return Shell_State().running && LevelPlays() && GR_Device() != nullptr;
}

bool InLevel() {
    static const bool started = StartInLevel();
    return started;
}

/// The device of the game playing the level, counting coverage; null after skipping the benchmark
/// when the game did not get there.
gpu::GpuDevice* LevelDevice(benchmark::State& state) {
    if (!InLevel()) {
        state.SkipWithError("the game did not reach the level");
        return nullptr;
    }
    GR_Device()->CountCoverage(true);
    return GR_Device();
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return values.empty() ? 0.0 : *middle;
}

/// The device's counters over `frames` frames, as per-frame counters of the benchmark.
void ReportPerFrame(benchmark::State& state, const gpu::DeviceCounters& d, int64_t frames,
                    const std::vector<double>& workMs) {
    const gpu::PixelRect shown = FrameStats_Screen(*GR_Device());
    const double screen = static_cast<double>(shown.width) * shown.height;
    const auto n = static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["fill"] = static_cast<double>(d.pixels_cleared + d.pixels_covered) / screen / n;
    state.counters["fill_cleared"] = static_cast<double>(d.pixels_cleared) / screen / n;
    state.counters["fill_covered"] = static_cast<double>(d.pixels_covered) / screen / n;
    state.counters["clears"] = static_cast<double>(d.clears) / n;
    state.counters["switches"] = static_cast<double>(d.target_switches) / n;
    state.counters["draws"] = static_cast<double>(d.draws) / n;
    state.counters["vertices"] = static_cast<double>(d.vertices) / n;
    state.counters["surfaces_made"] = static_cast<double>(d.surfaces_made) / n;
    state.counters["surfaces_freed"] = static_cast<double>(d.surfaces_freed) / n;
    state.counters["work_ms_median"] = Median(workMs);
}

void BM_LevelFrame(benchmark::State& state) {
    gpu::GpuDevice* level = LevelDevice(state);
    if (level == nullptr) return;
    gpu::GpuDevice& device = *level;
    std::vector<double> workMs;
    workMs.reserve(kLevelFrames);
    const gpu::DeviceCounters before = device.Counters();
    if (kWalksLeft) IO_WindowKeyDown(static_cast<int32_t>(input::kKeyLeft), false);
    for (auto _ : state) {
        Program_RunPassFrame();
        const double seconds = 1.0 / static_cast<double>(Run_Clocks().fpsReal);
        workMs.push_back(seconds * 1000.0);
        state.SetIterationTime(seconds);
    }
    if (kWalksLeft) IO_WindowKeyUp(static_cast<int32_t>(input::kKeyLeft));
    if (!Shell_State().running) state.SkipWithError("the game ended during the level's frames");
    if (!LevelPlays()) state.SkipWithError("the frames left the level");
    ReportPerFrame(state, device.Counters() - before, state.iterations(), workMs);
}
// Named for the level: BM_ShoreFrame, BM_FishingVillageFrame, BM_NecropolisFrame.
[[maybe_unused]] const benchmark::internal::Benchmark* const kLevelFrame =
    benchmark::RegisterBenchmark(("BM_" + std::string(kLevel) + "Frame").c_str(), BM_LevelFrame)
        ->Iterations(kLevelFrames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

/// A quad over the whole screen of a width x height pixel space, sampling all of a texture.
std::vector<gpu::SpriteVertex> ScreenQuad(float width, float height) {
    constexpr gpu::PackedColour kHalfWhite = 0x80FFFFFF;
    return {{0, 0, kHalfWhite, 0, 0, 0},          {1, 0, kHalfWhite, width, 0, 0},
            {0, 1, kHalfWhite, 0, height, 0},     {1, 0, kHalfWhite, width, 0, 0},
            {1, 1, kHalfWhite, width, height, 0}, {0, 1, kHalfWhite, 0, height, 0}};
}

void BM_ThreeScreensBaseline(benchmark::State& state) {
    gpu::GpuDevice* level = LevelDevice(state);
    if (level == nullptr) return;
    gpu::GpuDevice& device = *level;
    const gpu::PixelRect screen = FrameStats_Screen(device);
    const gpu::TextureDesc screenSized{screen.width, screen.height, gpu::TextureFormat::Rgba8, true};
    PlatformResult<gpu::TextureHandle> source = device.CreateTexture(screenSized, nullptr);
    PlatformResult<gpu::TextureHandle> target = device.CreateTexture(screenSized, nullptr);
    if (!source || !target) {
        state.SkipWithError("no screen-sized surfaces");
        return;
    }
    (void)device.SetRenderTarget(source.Value());
    device.Clear({0xFF336699});
    (void)device.SetRenderTarget(target.Value());
    const auto width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    gpu::Transforms pixels;
    pixels.world_view_projection = {
        {2.0f / width, 0, 0, 0, 0, -2.0f / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}};
    device.SetTransforms(pixels);
    device.SetBlend({});
    device.SetDepthStencil({});
    (void)device.SetShader({});
    const std::vector<gpu::SpriteVertex> quad = ScreenQuad(width, height);
    std::vector<uint8_t> pixel(4);
    std::vector<double> workMs;
    const gpu::DeviceCounters before = device.Counters();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        device.Clear({0xFF000000});
        for (int i = 0; i < 2; ++i) {
            (void)device.Draw(gpu::PrimitiveKind::TriangleList, quad, source.Value());
        }
        (void)device.ReadPixels({0, 0, 1, 1}, pixel); // waits for the rasterizer
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        workMs.push_back(took.count() * 1000.0);
        state.SetIterationTime(took.count());
    }
    ReportPerFrame(state, device.Counters() - before, state.iterations(), workMs);
    (void)device.DestroyTexture(target.Value());
    (void)device.DestroyTexture(source.Value());
}
BENCHMARK(BM_ThreeScreensBaseline)->Iterations(kLevelFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornak::game::bench
