#pragma once

#include "platform/base/platform_result.h"

#include <pthread.h>

namespace vornak::gpu {

/// Whether the GL driver, loaded later, will destroy its mutexes through this library's
/// pthread_mutex_destroy (mutex_teardown.cpp says why it waits there). The program exports the
/// function, so the driver takes it; false where another definition comes first or no C
/// library's destroy follows this one.
bool MutexTeardown_DriverTakesThisDestroy();

/// Learns the code of the loaded library whose image holds `driver_data`, an address the GL
/// driver handed out from its own library (the vendor string of a context it made), and keeps
/// that library loaded for good; the destroys its code calls wait from then on. Fails, saying
/// why, where no library holds it or the library's destroys would not come here: it imports no
/// pthread_mutex_destroy, or it imports the C library's mtx_destroy, which destroys without it.
/// Takes the dynamic loader's lock, so never call it from a destroy.
PlatformStatus MutexTeardown_LearnDriverAround(const void* driver_data);

/// Whether `address` lies in the code of a driver learned so far. It only compares, taking no
/// lock: a destroy can come from a thread that a library's destructor is joining while dlclose
/// holds the dynamic loader's lock.
bool MutexTeardown_IsDriverCode(const void* address);

/// What a destroy the driver calls does: waits, a second at most, until no other thread holds
/// `mutex`, then destroys it. A robust mutex whose holder died is let go first.
int MutexTeardown_DestroyWhenLetGo(pthread_mutex_t* mutex);

} // namespace vornak::gpu
