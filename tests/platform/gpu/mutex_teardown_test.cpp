#include "platform/gpu/opengl/mutex_teardown.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace vornak::gpu {
namespace {

TEST(MutexTeardownTest, TheLoadedLibrariesTakeTheWaitingDestroy) {
    EXPECT_TRUE(MutexTeardown_WaitsForHolder());
}

TEST(MutexTeardownTest, AMutexAnotherThreadHoldsIsDestroyedOnceItLetsGo) {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    std::atomic<bool> held{false}, letting_go{false};
    std::thread holder([&] {
        pthread_mutex_lock(&mutex);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        letting_go = true;
        pthread_mutex_unlock(&mutex);
    });
    while (!held)
        std::this_thread::yield();
    // Without the wait the C library answers EBUSY at once and the caller frees a held mutex.
    EXPECT_EQ(pthread_mutex_destroy(&mutex), 0);
    EXPECT_TRUE(letting_go);
    holder.join();
}

TEST(MutexTeardownTest, AMutexTheCallerHoldsFailsAtOnce) {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_lock(&mutex);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pthread_mutex_destroy(&mutex), EBUSY);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    pthread_mutex_unlock(&mutex);
    EXPECT_EQ(pthread_mutex_destroy(&mutex), 0);
}

} // namespace
} // namespace vornak::gpu
