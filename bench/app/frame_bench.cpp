// Headless frames per second of a room of 10,000 instances with a step event, against the step
// pass alone. The instances are plain records moved by an event function called through a
// pointer, as the dispatcher calls compiled events; the frame runs with the null graphics
// device, no window and no frame wait, so the difference is the shell's cost per frame (input
// step, pass sequence, deferred-work calls, frame bookkeeping).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/app/run_state.h"
#include "engine/app/runner_world.h"
#include "engine/app/shell.h"
#include "engine/core/timing.h"

namespace vornak {
namespace {

constexpr int kInstances = 10000;

struct Record {
    double x = 0, y = 0, xprevious = 0, yprevious = 0;
    double imageIndex = 0, imageSpeed = 1, hspeed = 0.5, vspeed = 0;
    double steps = 0;
};

using StepEvent = void (*)(Record&);

[[gnu::noinline]] void StepEventBody(Record& self) {
    self.steps += 1;
    if (self.x > 1000) self.x = 0;
}

class BenchWorld final : public RunnerWorld {
  public:
    BenchWorld() : records(kInstances) {}

    int32_t* CurrentRoomSpeed() override { return &speed; }
    InstanceScan PrepareInstances() override {
        for (Record& r : records) {
            r.xprevious = r.x;
            r.yprevious = r.y;
            r.imageIndex += r.imageSpeed;
            if (r.imageIndex >= 1) r.imageIndex -= 1;
        }
        return {};
    }
    void RunPass(StepPass pass) override {
        if (pass == StepPass::Step) StepPass();
    }
    bool MotionPass(bool) override {
        for (Record& r : records) {
            r.x += r.hspeed;
            r.y += r.vspeed;
        }
        return false;
    }

    void StepPass() {
        for (Record& r : records)
            event(r);
    }

    std::vector<Record> records;
    StepEvent event = StepEventBody;
    int32_t speed = 60;
};

void BM_StepPassOf10000(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        world.StepPass();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepPassOf10000);

/// Frames of `world` (null: the do-nothing world) until the benchmark has its time.
void RunFrames(benchmark::State& state, RunnerWorld* world) {
    Timing_Init();
    Runner_SetWorld(world);
    Run_InitGameState();
    Run_Clocks().timingWait = false;
    Shell_State().running = true;
    for (auto _ : state) {
        Run_Frame();
        benchmark::ClobberMemory();
    }
    Shell_State().running = false;
    Runner_SetWorld(nullptr);
    state.SetItemsProcessed(state.iterations()); // frames per second
}

void BM_HeadlessFrameOf10000(benchmark::State& state) {
    BenchWorld world;
    RunFrames(state, &world);
}
BENCHMARK(BM_HeadlessFrameOf10000);

/// The shell's own cost per frame: no instances at all.
void BM_HeadlessFrameOfAnEmptyGame(benchmark::State& state) {
    RunFrames(state, nullptr);
}
BENCHMARK(BM_HeadlessFrameOfAnEmptyGame);

} // namespace
} // namespace vornak
