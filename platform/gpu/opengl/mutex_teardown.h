#pragma once

#include <pthread.h>

namespace vornak::gpu {

/// Whether the GL driver, loaded later, will destroy its mutexes through this library's
/// pthread_mutex_destroy (mutex_teardown.cpp says why it waits there). The program exports the
/// function, so the driver takes it; false where another definition comes first or no C
/// library's destroy follows this one.
bool MutexTeardown_WaitsForHolder();

/// Whether `address` lies in the code of the GL driver's own library, a DRI module
/// ("<name>_dri.so") that Mesa's EGL or GLX loaded: only the destroys it calls wait.
bool MutexTeardown_IsDriverCode(const void* address);

/// What a destroy the driver calls does: waits, a second at most, until no other thread holds
/// `mutex`, then destroys it. A robust mutex whose holder died is let go first.
int MutexTeardown_DestroyWhenLetGo(pthread_mutex_t* mutex);

} // namespace vornak::gpu
