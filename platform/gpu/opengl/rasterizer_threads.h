#pragma once

namespace vornak::gpu {

/// The software rasterizer's worker threads for a process that may run on `allowed_cpus` CPUs:
/// one a CPU. Its own default counts every CPU of the machine whatever the process may use, and
/// threads beyond the CPUs it can run on only wait for each other.
int RasterizerThreads_For(int allowed_cpus);

/// Sets LP_NUM_THREADS from the CPUs the process may run on (sched_getaffinity) unless the user
/// set it, or to 0 (rasterizing on the calling thread) where the driver's mutexes are destroyed
/// through another destroy (MutexTeardown_DriverTakesThisDestroy); the rasterizer reads it when the first
/// display is made, so call this before that.
void RasterizerThreads_Apply();

} // namespace vornak::gpu
