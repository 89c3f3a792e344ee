// A frame of FishingVillage's rain and of the Necropolis's snow on the booted game: the handler's
// events (the rain's draw event, which moves its 30 drops as it draws them; the snow's step and
// draw events over its 150 flakes) drawing into a cleared view-sized surface, waited for by a
// read-back of one pixel, as a frame's weather is drawn into the game's object layer. Against a
// plain loop over plain arrays of the same drops that moves them the same way and writes the same
// vertices (a streak as two triangles; a flake's trail as a line and its dot as a fan of 24
// triangles), handed to the device in one draw a kind, and the same read-back. Target: at most 2x
// the plain loop each. The counters give the device's draws a frame: one or a few each.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "bench/game/booted_game.h"
#include "bench/game/ratio_report.h"
#include "engine/gfx/device/graphics_device.h"
#include "game/registry/game_functions.h"

namespace vornak::game::bench {
namespace {

constexpr int kRainDrops = 30;
constexpr int kSnowFlakes = 150;
constexpr int kViewWidth = 640, kViewHeight = 360;
constexpr uint32_t kWhite = 0xFFFFFFFF, kSilver = 0xFFC0C0C0;
constexpr int kCircleSides = 24;

/// The weather handler of `object` in the booted game, made once, with the game unpaused.
CInstance* Handler(int32_t object) {
    Game();
    testing::SetGlobal(var::pause, 0);
    testing::SetGlobal(var::delta, 1);
    const Value id =
        BootedGame::Call(BootedGame::BuiltinId("instance_create_layer"), 0, 0, "Instances", object);
    return Instance_Find(nullptr, nullptr, id.int32(), 0);
}

/// The surface the weather draws into, made once.
const Value& ViewSurface() {
    static const Value surface =
        BootedGame::Call(BootedGame::BuiltinId("surface_create"), kViewWidth, kViewHeight);
    return surface;
}

/// The handler's frame: `events` on it into the cleared view surface, waited for.
void EngineWeatherFrame(benchmark::State& state, int32_t object,
                        std::initializer_list<void (*)(CInstance*, CInstance*)> events) {
    CInstance* handler = Handler(object);
    const int32_t target = BootedGame::BuiltinId("surface_set_target");
    const int32_t reset = BootedGame::BuiltinId("surface_reset_target");
    const int32_t clear = BootedGame::BuiltinId("draw_clear_alpha");
    const int32_t read = BootedGame::BuiltinId("surface_getpixel");
    const gpu::DeviceCounters before = GR_Device()->Counters();
    for (auto _ : state) {
        BootedGame::Call(target, ViewSurface());
        BootedGame::Call(clear, 0, 0);
        for (auto event : events)
            event(handler, handler);
        BootedGame::Call(reset);
        benchmark::DoNotOptimize(BootedGame::Call(read, ViewSurface(), 0, 0));
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>((GR_Device()->Counters() - before).draws) / frames;
}

void BM_RainFrame(benchmark::State& state) {
    EngineWeatherFrame(state, obj::obj_rain_handler, {obj_rain_handler_Draw_0});
}
void BM_SnowFrame(benchmark::State& state) {
    EngineWeatherFrame(state, obj::obj_snow_handler, {obj_snow_handler_Step_0, obj_snow_handler_Draw_0});
}

/// Plain drops: room pixels, directions in degrees, lives.
struct PlainDrops {
    std::vector<double> x, y, direction, life;
};

PlainDrops MakeDrops(int count, double directionLow, double directionHigh) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> across(0, kViewWidth), down(0, kViewHeight), lives(4, 16);
    std::uniform_real_distribution<double> way(directionLow, directionHigh);
    PlainDrops drops;
    for (int i = 0; i < count; ++i) {
        drops.x.push_back(across(random));
        drops.y.push_back(down(random));
        drops.direction.push_back(way(random));
        drops.life.push_back(lives(random));
    }
    return drops;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

/// A view-sized render target of the device and the pixel transforms over it, made once.
struct PlainTarget {
    gpu::GpuDevice& device;
    gpu::TextureHandle texture;
};
PlainTarget Target() {
    Game();
    gpu::GpuDevice& device = *GR_Device();
    static const gpu::TextureHandle texture =
        device.CreateTexture({kViewWidth, kViewHeight, gpu::TextureFormat::Rgba8, true}, nullptr).Value();
    return {device, texture};
}

/// Draws `vertices` of `kind` into the cleared target and reads one pixel back.
void DrawPlain(
    const PlainTarget& target,
    std::initializer_list<std::pair<gpu::PrimitiveKind, const std::vector<gpu::ColourVertex>*>> draws) {
    (void)target.device.SetRenderTarget(target.texture);
    gpu::Transforms pixels;
    pixels.world_view_projection = {
        {2.0f / kViewWidth, 0, 0, 0, 0, -2.0f / kViewHeight, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}};
    target.device.SetTransforms(pixels);
    target.device.SetBlend({true});
    target.device.Clear({0});
    for (const auto& [kind, vertices] : draws)
        (void)target.device.Draw(kind, *vertices);
    std::array<uint8_t, 4> pixel{};
    (void)target.device.ReadPixels({0, 0, 1, 1}, pixel);
    benchmark::DoNotOptimize(pixel);
}

void BM_RainFramePlain(benchmark::State& state) {
    const PlainTarget target = Target();
    PlainDrops drops = MakeDrops(kRainDrops, 240, 250);
    std::vector<gpu::ColourVertex> streaks;
    for (auto _ : state) {
        streaks.clear();
        for (size_t i = 0; i < drops.x.size(); ++i) {
            const double dx = 8 * std::cos(Radians(drops.direction[i]));
            const double dy = -8 * std::sin(Radians(drops.direction[i]));
            const auto x1 = static_cast<float>(drops.x[i] + 1), y1 = static_cast<float>(drops.y[i] + 1);
            const auto x2 = static_cast<float>(x1 + dx), y2 = static_cast<float>(y1 + dy);
            const float nx = (y2 - y1) * 0.375f / 8, ny = (x2 - x1) * 0.375f / 8;
            const gpu::ColourVertex a{x1 - nx, y1 + ny, 0, kWhite}, b{x2 - nx, y2 + ny, 0, kSilver},
                c{x2 + nx, y2 - ny, 0, kSilver}, d{x1 + nx, y1 - ny, 0, kWhite};
            streaks.insert(streaks.end(), {a, b, c, a, c, d});
            if (drops.life[i] > 0) {
                drops.x[i] += 3 * dx, drops.y[i] += 3 * dy;
                drops.life[i] -= 1;
            } else {
                drops.x[i] = static_cast<double>(i * 21 % kViewWidth), drops.y[i] = 0, drops.life[i] = 6;
            }
        }
        DrawPlain(target, {{gpu::PrimitiveKind::TriangleList, &streaks}});
    }
}

void BM_SnowFramePlain(benchmark::State& state) {
    const PlainTarget target = Target();
    PlainDrops drops = MakeDrops(kSnowFlakes, 300, 350);
    std::array<float, kCircleSides + 1> cosines{}, sines{};
    for (int i = 0; i <= kCircleSides; ++i) {
        cosines[static_cast<size_t>(i)] =
            static_cast<float>(std::cos(2 * std::numbers::pi * i / kCircleSides));
        sines[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kCircleSides));
    }
    std::vector<gpu::ColourVertex> trails, dots;
    for (auto _ : state) {
        trails.clear();
        dots.clear();
        for (size_t i = 0; i < drops.x.size(); ++i) {
            const double along = Radians(drops.direction[i]);
            if (drops.life[i] <= 0) {
                drops.x[i] = static_cast<double>(i * 37 % kViewWidth), drops.y[i] = 0, drops.life[i] = 10;
            } else {
                drops.x[i] += 16 * std::cos(along), drops.y[i] -= 16 * std::sin(along);
                drops.life[i] -= 1;
            }
            const auto x = static_cast<float>(drops.x[i] + 1), y = static_cast<float>(drops.y[i] + 1);
            trails.push_back({x, y, 0, kWhite});
            trails.push_back({static_cast<float>(x - 4 * std::cos(along)),
                              static_cast<float>(y + 4 * std::sin(along)), 0, kSilver});
            for (size_t side = 0; side < kCircleSides; ++side) {
                dots.push_back({x, y, 0, kSilver});
                dots.push_back({x + cosines[side], y + sines[side], 0, kWhite});
                dots.push_back({x + cosines[side + 1], y + sines[side + 1], 0, kWhite});
            }
        }
        DrawPlain(target,
                  {{gpu::PrimitiveKind::LineList, &trails}, {gpu::PrimitiveKind::TriangleList, &dots}});
    }
}

BENCHMARK(BM_RainFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RainFramePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnowFramePlain)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak::game::bench

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(
        argc, argv, {{"BM_RainFrame", "BM_RainFramePlain", 2}, {"BM_SnowFrame", "BM_SnowFramePlain", 2}});
}
