#pragma once

#include "platform/base/platform_result.h"

namespace vornak::gpu {

/// The software rasterizer's worker threads for a process that may run on `allowed_cpus` CPUs:
/// one a CPU, up to as many as it takes (threads beyond the CPUs only wait for each other).
int RasterizerThreads_For(int allowed_cpus);

/// Learns the GL driver's code (MutexTeardown_LearnDriverAround) from a context of its own made
/// for the purpose; fails, saying why, where that context could not be made or the code was not
/// learned.
using DriverLearner = PlatformStatus (*)();

/// Sets LP_NUM_THREADS, unless the user set it: from the CPUs the process may run on
/// (sched_getaffinity) where a rasterizer thread cannot write into a fence the driver has freed
/// (the driver takes the program's pthread_mutex_destroy and `learn_driver`, which runs with
/// LP_NUM_THREADS=0, learned its code), else, or where those CPUs are not known, to 0, rasterizing
/// on the calling thread, and says why on the standard error. The rasterizer reads it whenever a
/// display is made, and the first window made for OpenGL makes one, so call this before either;
/// a second call finds it set.
void RasterizerThreads_Apply(DriverLearner learn_driver);

/// RasterizerThreads_Apply with a surfaceless EGL context learning the driver.
void RasterizerThreads_Apply();

/// Learns the driver from `vendor`, the vendor string of the context the device has just made, so
/// that the driver's code is known whenever one of its contexts exists. Where the rasterizer may
/// run threads (LP_NUM_THREADS unset, or not 0) and the driver's destroys will not wait, says once
/// on the standard error that its threads run without the wait.
void RasterizerThreads_LearnDriver(const void* vendor);

} // namespace vornak::gpu
