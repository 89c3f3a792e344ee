/*
 * Clears queued objects on a second thread and hands the emptied objects and their value nodes
 * back in chains. Posting a batch raises one counter and finishing it raises the other; while the
 * two are equal, the worker leaves the queue and the chains alone. The required order is to fill
 * the queue, post, wait for the counters to meet, then collect the results, which also empties the
 * queue. Both shutdown functions wait and collect before doing anything else.
 */
#include "engine/core/gc/gc_thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/core/gc/gc_mark.h"
#include "engine/core/gc/gc_state.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/objects/object_table.h"
#include "engine/core/threads/thread.h"
#include "engine/core/timing/timing.h"
#include "engine/core/values/value_node_pool.h"

namespace vornak {
namespace {

// In microseconds, the unit in which the pause is passed to wait_for.
constexpr std::int64_t kLongestBatchInterval = 40000;

/// What the main thread and the collector thread share. The chains belong to the thread
/// between a post and its done signal, and to the main thread otherwise.
struct ThreadShared {
    std::mutex mutex;
    std::condition_variable wake;
    // Both counters only grow, and they are raised under the mutex so that a waiter cannot miss a
    // change between testing its condition and falling asleep.
    std::atomic<std::int32_t> posted{0};
    std::atomic<std::int32_t> done{0};
    ValueNodeChain nodes;
    WZObjectBase* objectHead = nullptr;
    WZObjectBase* objectTail = nullptr;
    std::int32_t objectCount = 0;
    std::unique_ptr<Thread> thread;

    // The worker uses these members, so it must be joined before they are destroyed.
    ~ThreadShared() { Stop(); }

    bool CaughtUp() const {
        return done.load(std::memory_order_acquire) == posted.load(std::memory_order_acquire);
    }
    void Stop() {
        if (thread == nullptr) return;
        // The flag is set before the mutex is briefly taken: a worker that had just tested its
        // condition is asleep by then, so the notification reaches it.
        thread->RequestStop();
        { std::lock_guard<std::mutex> lock(mutex); }
        wake.notify_all();
        thread->Join();
        thread.reset();
    }
};

ThreadShared& Shared() {
    static ThreadShared shared;
    return shared;
}

void ClearQueuedObjects(ThreadShared& shared, const GCPointerArray& queue) {
    for (WZObjectBase* object : queue) {
        WZObjectBase_ClearVariables(object, false, &shared.nodes);
        object->poolNext = shared.objectHead;
        object->poolPrevious = nullptr;
        // Objects join at the head, so the first one remains the tail.
        if (shared.objectHead == nullptr) shared.objectTail = object;
        shared.objectHead = object;
        ++shared.objectCount;
    }
}

/// The pause after a batch: approaches the time left before the deadline, backing off at once
/// when the time left shrinks below it.
std::int64_t NextPause(std::int64_t pause, std::int64_t remaining) {
    // With 10000 left, a pause of 0 grows by 2 per cent of the gap, to 200. With 2000 left, a
    // pause of 5000 drops straight to 1800.
    if (0.9 * static_cast<double>(remaining) < static_cast<double>(pause)) {
        pause = static_cast<std::int64_t>(0.9 * static_cast<double>(remaining));
    } else {
        pause += static_cast<std::int64_t>(0.02 * static_cast<double>(remaining - pause));
    }
    // A deadline already passed makes the value negative, which becomes no pause.
    return std::max<std::int64_t>(pause, 0);
}

void CatchUpAndCollect() {
    GC_CatchUpWithThread();
    GC_CollectThreadResults();
}

} // namespace

void GC_StartThread() {
    ThreadShared& shared = Shared();
    if (!GC_State().enabled || shared.thread != nullptr) return;
    shared.thread = std::make_unique<Thread>();
    // After a failed start the object is dropped, so GC_ThreadRunning answers false and a later
    // call can try again.
    if (!shared.thread->Start(GC_ThreadProc, &shared, "GC Thread", Thread::kPriorityNormal)) {
        shared.thread.reset();
    }
}

std::int32_t GC_ThreadProc(Thread& thread) {
    ThreadShared& shared = *static_cast<ThreadShared*>(thread.UserData());
    const GCPointerArray& queue = GC_State().reclaimQueue;
    std::int64_t previousStart = -1;
    std::int64_t pause = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(shared.mutex);
            // Both threads wait on one condition variable, so the condition also filters out
            // wake-ups meant for the other side.
            shared.wake.wait(lock, [&] { return thread.StopRequested() || !shared.CaughtUp(); });
            // A stop request wins over a posted batch, which is why GC_WaitForThread catches up
            // before stopping.
            if (thread.StopRequested()) return 0;
        }
        const std::int64_t start = Timing_Time();
        // The first batch has no earlier start to measure from, so no pause follows it and its
        // deadline is not used.
        const bool paced = previousStart >= 0;
        // Batches starting 16000 apart give a deadline 16000 after this start; 100000 apart is cut
        // to 40000.
        const std::int64_t deadline = start + std::min(start - previousStart, kLongestBatchInterval);
        // Runs without the mutex, since the unequal counters already reserve the queue and chains
        // for this thread.
        ClearQueuedObjects(shared, queue);
        {
            std::lock_guard<std::mutex> lock(shared.mutex);
            // Pairs with the acquire load in CaughtUp, so whoever sees the new count also sees the
            // finished chains.
            shared.done.fetch_add(1, std::memory_order_release);
        }
        shared.wake.notify_all();
        if (paced) {
            // A batch posted meanwhile ends the pause: the main thread would otherwise wait
            // for it at the start of its next collection.
            pause = NextPause(pause, deadline - Timing_Time());
            std::unique_lock<std::mutex> lock(shared.mutex);
            shared.wake.wait_for(lock, std::chrono::microseconds(pause),
                                 [&] { return thread.StopRequested() || !shared.CaughtUp(); });
        }
        previousStart = start;
    }
}

bool GC_ThreadRunning() {
    const ThreadShared& shared = Shared();
    return shared.thread != nullptr && shared.thread->IsRunning();
}

// Needs a running worker: nothing else raises the done counter, and GC_CatchUpWithThread would
// wait without end.
void GC_PostReclaimBatch() {
    ThreadShared& shared = Shared();
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.posted.fetch_add(1, std::memory_order_release);
    }
    shared.wake.notify_all();
}

void GC_CatchUpWithThread() {
    ThreadShared& shared = Shared();
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.wake.wait(lock, [&] { return shared.CaughtUp(); });
}

void GC_CollectThreadResults() {
    ThreadShared& shared = Shared();
    WZObjectBase_SplicePool(shared.objectHead, shared.objectTail, shared.objectCount);
    // The next batch must start a new chain, not link to objects already handed over.
    shared.objectHead = nullptr;
    shared.objectTail = nullptr;
    shared.objectCount = 0;
    ValueNode_ReleaseChain(&shared.nodes);
    // Otherwise the next batch would clear the same objects again.
    GC_State().reclaimQueue.Clear();
}

void GC_Finish() {
    GCState& state = GC_State();
    if (!state.enabled) return;
    CatchUpAndCollect();
    state.disposeMethodsEnabled = false;
    // Entries that turn up behind the scan position during a pass are taken by the next pass.
    while (ObjectTable_UsedCount() > 0) {
        for (std::int32_t slot = 0; slot < ObjectTable_Capacity(); ++slot) {
            WZObjectBase* object = ObjectTable_Get(slot);
            if (object == nullptr) continue;
            if (object->tableSlot != slot && !GC_ReleaseWrongEntry(object, slot)) continue;
            if (object->objectKind == OBJECT_KIND_INSTANCE) {
                WZObjectBase_ReleaseTableSlot(object);
            } else {
                WZObjectBase_Dispose(object, false);
            }
        }
    }
    state.globalObject = nullptr;
    GC_ForgetRoots();
    state.disposeMethodsEnabled = true;
}

void GC_WaitForThread() {
    GCState& state = GC_State();
    if (!state.enabled) return;
    CatchUpAndCollect();
    Shared().Stop();
    state.multithreadInEffect = false;
    state.nextGeneration = 0;
    state.stepFrame = 0;
    // This empties the remembered sets too, so the global object has to be adopted again to be a
    // member.
    for (GCGeneration& generation : state.generations)
        generation.Reset();
}

} // namespace vornak
