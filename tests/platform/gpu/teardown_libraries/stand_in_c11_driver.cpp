// Stands in for a GL driver built on the C library's <threads.h> in the mutex teardown tests: it
// destroys its mutexes through mtx_destroy, which goes to the C library's own destroy without
// passing the program's pthread_mutex_destroy. Built a second time (ALSO_DESTROYS_THROUGH_PTHREAD)
// as such a driver that calls pthread_mutex_destroy elsewhere too.

#include <pthread.h>
#include <threads.h>

extern "C" {

__attribute__((visibility("default"))) extern const char StandInDriver_Vendor[] =
    "Stand-in driver on <threads.h>";

__attribute__((visibility("default"))) void StandInDriver_Destroy(mtx_t* mutex) {
    mtx_destroy(mutex);
}

#if defined(ALSO_DESTROYS_THROUGH_PTHREAD)
__attribute__((visibility("default"))) int StandInDriver_DestroyOther(pthread_mutex_t* mutex) {
    return pthread_mutex_destroy(mutex);
}
#endif
}
