// Draining the draw queue: requests keyed y + x / 204.8, as most objects key them, taken out
// smallest key first through the engine's priority queue, against a stable sort of the same
// requests. Objects on a coarse grid give many equal keys. Target: no slower than 4x the sort
// at 1,000 requests (200 and 5,000 are shown beside it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/ds/ds_priority.h"

namespace vornak {
namespace {

struct Requests {
    std::vector<Value> keys;
    std::vector<Value> requests;
};

Requests MakeRequests(std::int64_t count) {
    Requests made;
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = static_cast<double>((i * 37) % 12) * 64;
        const double y = static_cast<double>((i * 11) % 25) * 32;
        Value request;
        request.set(0, 0);
        request.set(1, 13);
        request.set(2, 0);
        request.set(3, x);
        request.set(4, y);
        made.keys.emplace_back(y + x / 204.8);
        made.requests.push_back(std::move(request));
    }
    return made;
}

void BM_DrawQueueDrain(benchmark::State& state) {
    const Requests made = MakeRequests(state.range(0));
    CDS_Priority queue;
    for (auto _ : state) {
        for (size_t i = 0; i < made.requests.size(); ++i) {
            queue.Add(made.requests[i].raw(), made.keys[i].raw());
        }
        while (!queue.Empty()) {
            RValue taken = RValue_MakeEmpty(KIND_UNDEFINED);
            queue.DeleteMin(&taken);
            benchmark::DoNotOptimize(taken);
            RValue_Free(&taken);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StableSortDrain(benchmark::State& state) {
    const Requests made = MakeRequests(state.range(0));
    std::vector<std::pair<double, Value>> queue;
    for (auto _ : state) {
        for (size_t i = 0; i < made.requests.size(); ++i) {
            queue.emplace_back(made.keys[i].real(), made.requests[i]);
        }
        std::stable_sort(queue.begin(), queue.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : queue) {
            benchmark::DoNotOptimize(entry.second.raw());
        }
        queue.clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_DrawQueueDrain)->Arg(200)->Arg(1000)->Arg(5000);
BENCHMARK(BM_StableSortDrain)->Arg(200)->Arg(1000)->Arg(5000);

} // namespace
} // namespace vornak
