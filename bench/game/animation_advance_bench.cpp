// 200 instances advancing the player's parry row (row 0: a speed, block state and weapon pose on
// every frame, restarted when it ends) one step at a time, through the animation scripts on the
// booted game, against the same playback over plain C++ structs holding the row. Ten thousand
// iterations are ten thousand steps. Targets: at most 5x, and no allocation per advance (the
// allocations_per_advance counter). Visiting the instances from outside costs what an instance's
// own step event does not pay, so each step also times a pass that only visits them and reports
// the difference as its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <optional>
#include <vector>

#include "bench/game/ratio_report.h"
#include "game/animation/animation_rows.h"
#include "game/animation/keyframe_property.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace {

std::atomic<long> g_allocations{0};

} // namespace

// Not inlined: g++ would see the free of a block from operator new at each delete and warn of a
// mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace vornak::game {
namespace {

constexpr int kInstances = 200;
constexpr int32_t kRow = 0;
constexpr double kDeltaMultiplier = 1; // 60 steps a second
constexpr double kTolerance = 1e-5;

/// The booted game with its tables built and the animated instances made.
class BenchGame : public testing::GameTest {
  public:
    BenchGame() {
        Boot();
        StepUntilLogged("-> Init Phase: Localization handler created", 80);
        testing::SetVariable(obj::obj_localization_handler, var::loaded, Value::Bool(true));
        StepUntilLogged("-> Init Phase: Attack handler", 80);
        testing::SetVariable(kTargetGlobal, var::delta_multiplier, Value(kDeltaMultiplier));
        const GameCode code("bench", nullptr, nullptr);
        for (int i = 0; i < kInstances; ++i) {
            const int32_t id =
                code.Call(builtin::instance_create_layer, 0, 0, "Instances", obj::obj_debugger).int32();
            instances.push_back(id);
        }
        Each([](GameCode& self) {
            self.Self(var::is_player) = Value(1);
            self.Self(var::melee_speed) = Value(1.1);
            self.Self(var::weapon_animation) = self.Script(scr_weapon_animation, 0, 0, 0);
            self.Script(scr_animation_start, Row());
        });
    }
    void TestBody() override {}

    static Value Row() { return testing::GetGlobal(var::player_animations).at(kRow); }

    template <typename Body> void Each(Body&& body) {
        GameCode code("bench", nullptr, nullptr);
        for (int32_t id : instances)
            code.With(id, [&] { body(code); });
    }

    std::vector<int32_t> instances;
};

/// One game for the whole program: booting it is the expensive part, and the engine holds one.
BenchGame& Game() {
    static BenchGame* game = new BenchGame();
    return *game;
}

/// CPU seconds of this thread, as the other benchmarks here are reported: on a loaded machine the
/// wall clock also counts the time other programs ran.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_AdvanceThroughTheScripts(benchmark::State& state) {
    BenchGame& game = Game();
    const Value row = BenchGame::Row();
    long advances = 0;
    double visitSeconds = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        const double start = ThreadSeconds();
        game.Each([&](GameCode& self) {
            if (static_cast<bool>(self.Script(scr_animation_advance))) self.Script(scr_animation_start, row);
        });
        const double visitStart = ThreadSeconds();
        game.Each([](GameCode&) {});
        const double visitEnd = ThreadSeconds();
        const double stepSeconds = visitStart - start;
        const double visit = visitEnd - visitStart;
        visitSeconds += visit;
        state.SetIterationTime(std::max(stepSeconds - visit, 0.0));
        advances += kInstances;
    }
    state.counters["allocations_per_advance"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(advances);
    state.counters["visit_ns_subtracted_per_advance"] = visitSeconds * 1e9 / static_cast<double>(advances);
    state.SetItemsProcessed(advances);
}
BENCHMARK(BM_AdvanceThroughTheScripts)->Iterations(10000)->UseManualTime();

/// The baseline: the row as plain structs, a keyframe's missing values keeping the variable.
struct PlainKeyframe {
    double speed;
    std::optional<double> roll, heavy, advantage, block, move;
    std::optional<std::array<double, 9>> pose;
};

struct PlainInstance {
    double progress = 0, speed = 0, roll = 0, heavy = 0, advantage = 0, block = 0, move = 1, image = 0;
    double meleeSpeed = 1.1;
    std::array<double, 9> weapon{};
    bool playing = false;
};

std::vector<PlainKeyframe> PlainRow() {
    const AnimationRow& source = PlayerAnimationRows().front();
    const GameCode code("bench", nullptr, nullptr);
    const int32_t frames = code.Call(builtin::sprite_get_number, source.sprite).int32();
    std::vector<PlainKeyframe> row(static_cast<size_t>(frames),
                                   PlainKeyframe{source.speed, {}, {}, {}, {}, {}, {}});
    for (const RowSetting& setting : source.settings) {
        PlainKeyframe& keyframe = row[static_cast<size_t>(setting.frame)];
        switch (setting.property) {
        case keyframe_property::kAnimationSpeed:
            keyframe.speed = setting.value;
            break;
        case keyframe_property::kRollAllowed:
            keyframe.roll = setting.value;
            break;
        case keyframe_property::kHeavyAttackAllowed:
            keyframe.heavy = setting.value;
            break;
        case keyframe_property::kHeavyAttackAdvantage:
            keyframe.advantage = setting.value;
            break;
        case keyframe_property::kBlockState:
            keyframe.block = setting.value;
            break;
        default:
            break;
        }
    }
    for (const RowPose& pose : source.poses)
        for (int32_t frame = pose.first; frame <= pose.last; ++frame)
            row[static_cast<size_t>(frame)].pose = std::array<double, 9>{
                0, pose.x, pose.y, pose.angle, pose.image, pose.xscale, pose.yscale, pose.behind, pose.aim};
    return row;
}

void Perform(PlainInstance& self, const std::vector<PlainKeyframe>& row, double frame) {
    if (frame >= static_cast<double>(row.size())) return;
    const PlainKeyframe& keyframe = row[static_cast<size_t>(frame)];
    if (keyframe.pose) {
        self.weapon = *keyframe.pose;
        self.weapon[0] = 1;
    } else {
        self.weapon[0] = 0;
    }
    self.speed = keyframe.speed * self.meleeSpeed;
    self.move = keyframe.move.value_or(1);
    self.roll = keyframe.roll.value_or(self.roll);
    self.heavy = keyframe.heavy.value_or(self.heavy);
    self.advantage = keyframe.advantage.value_or(self.advantage);
    self.block = keyframe.block.value_or(self.block);
}

void Start(PlainInstance& self, const std::vector<PlainKeyframe>& row) {
    self.playing = true;
    self.progress = 0;
    self.image = 0;
    self.heavy = 0;
    Perform(self, row, 0);
}

bool Advance(PlainInstance& self, const std::vector<PlainKeyframe>& row) {
    if (!self.playing) return false;
    const double previous = std::floor(self.progress);
    self.progress += std::max(self.speed, 0.0) * kDeltaMultiplier;
    const double current = std::floor(self.progress);
    if (std::fabs(current - previous) <= kTolerance) return false;
    const auto frames = static_cast<double>(row.size());
    for (double frame = previous + 1; frame <= current && frame < frames; ++frame) {
        self.image = frame;
        Perform(self, row, frame);
    }
    if (current < frames) return false;
    self.progress = 0;
    self.playing = false;
    return true;
}

void BM_AdvancePlainStructs(benchmark::State& state) {
    Game();
    const std::vector<PlainKeyframe> row = PlainRow();
    std::vector<PlainInstance> instances(kInstances);
    for (PlainInstance& instance : instances)
        Start(instance, row);
    long advances = 0;
    for (auto _ : state) {
        for (PlainInstance& instance : instances)
            if (Advance(instance, row)) Start(instance, row);
        benchmark::DoNotOptimize(instances.data());
        advances += kInstances;
    }
    state.SetItemsProcessed(advances);
}
BENCHMARK(BM_AdvancePlainStructs)->Iterations(10000);

} // namespace
} // namespace vornak::game

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(argc, argv,
                                        {{"BM_AdvanceThroughTheScripts/iterations:10000/manual_time",
                                          "BM_AdvancePlainStructs/iterations:10000", 5}});
}
