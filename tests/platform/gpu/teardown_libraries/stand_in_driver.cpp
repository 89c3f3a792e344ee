// Stands in for a GL driver in the mutex teardown tests: learned from its vendor string, as the
// driver is from its context's, its destroys wait as the driver's do.

#include <pthread.h>

extern "C" {

__attribute__((visibility("default"))) extern const char StandInDriver_Vendor[] = "Stand-in driver";

__attribute__((visibility("default"))) int StandInDriver_Destroy(pthread_mutex_t* mutex) {
    return pthread_mutex_destroy(mutex);
}
}
