// Linked into the mutex teardown tests: its constructor, which the dynamic loader runs before the
// constructors of the libraries that need it, or of the program, destroys a mutex its thread
// holds and one nobody holds, and keeps the answers for the tests to read.

#include "platform/gpu/opengl/mutex_teardown.h"

#include <pthread.h>

namespace vornak::gpu {
// Found in the tests' own executable or its libraries, which this one does not link; before the
// teardown's constructor has looked up the C library's destroy, it answers false.
bool MutexTeardown_DriverTakesThisDestroy() __attribute__((weak));
} // namespace vornak::gpu

extern "C" {

__attribute__((visibility("default"))) int DestroysAtLoad_HeldAnswer = -1;
__attribute__((visibility("default"))) int DestroysAtLoad_FreeAnswer = -1;
/// Whether the teardown had not yet looked up the destroy it hands on to.
__attribute__((visibility("default"))) bool DestroysAtLoad_BeforeTheLookUp = false;
}

namespace {

__attribute__((constructor)) void DestroyAtLoad() {
    DestroysAtLoad_BeforeTheLookUp = vornak::gpu::MutexTeardown_DriverTakesThisDestroy != nullptr &&
                                     !vornak::gpu::MutexTeardown_DriverTakesThisDestroy();
    pthread_mutex_t held = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_lock(&held);
    DestroysAtLoad_HeldAnswer = pthread_mutex_destroy(&held);
    pthread_mutex_unlock(&held);
    pthread_mutex_t unheld = PTHREAD_MUTEX_INITIALIZER;
    DestroysAtLoad_FreeAnswer = pthread_mutex_destroy(&unheld);
}

} // namespace
