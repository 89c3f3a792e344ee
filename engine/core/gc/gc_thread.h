#pragma once

#include <cstdint>

namespace vornak {

class Thread;

/// The "GC Thread": in the multithreaded mode the sweep hands unreachable objects over in a
/// reclaim queue, and the thread frees their variables into its own chains of objects and value
/// nodes, which the main thread splices back into the free pools. The main thread touches the
/// queue and the chains only after the thread has caught up (done = posted); the counters are
/// atomics with acquire/release order and both sides block on one condition variable.

/// Starts the thread (normal priority) when the collector is enabled and no thread runs.
void GC_StartThread();
/// The thread's procedure: waits for a posted batch, clears the queued objects' variables,
/// signals done, then paces itself (at most 40 ms between batches) until its stop is asked.
std::int32_t GC_ThreadProc(Thread& thread);
bool GC_ThreadRunning();

/// Main thread: hands the filled reclaim queue over to the thread.
void GC_PostReclaimBatch();
/// Main thread: waits until the thread has finished every posted batch.
void GC_CatchUpWithThread();
/// Main thread, after catching up: the cleared objects go in front of the object free pool, the
/// freed value nodes in front of the node free list; the chains and the queue end empty.
void GC_CollectThreadResults();

/// Shutdown, first step: catches up with the thread, then disposes of every object in the
/// table with dispose methods switched off (instances only leave the table: they belong to the
/// room system), and drops the references to the global-variables object and the roots.
void GC_Finish();
/// Shutdown, second step: catches up once more, stops the thread, and resets the step state
/// and the four generation records.
void GC_WaitForThread();

} // namespace vornak
