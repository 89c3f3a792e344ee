/*
 * Checks the re-entrant mutex and the thread wrapper, whose procedure receives its Thread and
 * finds its data through UserData(). Stopping is cooperative: RequestStop() only sets a request
 * that the procedure has to poll, and Join() waits for it to return. Data handed to a procedure
 * lives on the test's stack, so it is declared before the thread and outlives it.
 */
#include "engine/core/threads/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace vornak {
namespace {

TEST(Mutex, EnteredTwiceOnOneThreadIsReleasedAfterTwoLeaves) {
    Mutex mutex("TestMutex");
    mutex.Enter();
    mutex.Enter();
    mutex.Leave();
    mutex.Leave();
    bool otherEntered = false;
    // Only another thread can show that the mutex is free, since this one could enter again in any
    // case. Were it still held, the join would never return.
    std::thread other([&] {
        mutex.Enter();
        otherEntered = true;
        mutex.Leave();
    });
    other.join();
    EXPECT_TRUE(otherEntered);
}

TEST(Mutex, KeepsOtherThreadsOut) {
    Mutex mutex("TestMutex");
    // A plain long on purpose: the total is 2 times 100000 only if the inner Leave() keeps the
    // mutex held until the outer one.
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 100000; ++i) {
            mutex.Enter();
            mutex.Enter();
            ++counter;
            mutex.Leave();
            mutex.Leave();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 200000);
}

// The defaults are the opposite of what is expected, so a procedure that never ran fails the
// checks.
struct ThreadSeen {
    void* data = nullptr;
    bool mainThread = true;
    bool runningInside = false;
};

int32_t RecordAndReturn(Thread& thread) {
    auto* seen = static_cast<ThreadSeen*>(thread.UserData());
    seen->data = seen;
    seen->mainThread = Thread_IsMainThread();
    seen->runningInside = thread.IsRunning();
    return 7;
}

TEST(Thread, RunsTheProcedureOffTheMainThreadAtAnyPriority) {
    // Marks the calling thread, so the test does not depend on who marked one before.
    Thread_MarkMainThread();
    ASSERT_TRUE(Thread_IsMainThread());
    for (int priority :
         {Thread::kPriorityBelowNormal, Thread::kPriorityNormal, Thread::kPriorityTimeCritical, 3, -1}) {
        SCOPED_TRACE(priority);
        ThreadSeen seen;
        Thread thread;
        ASSERT_TRUE(thread.Start(&RecordAndReturn, &seen, "Test Thread", priority));
        EXPECT_EQ(thread.LastError(), 0);
        // The procedure writes to seen without a lock; joining first makes the reads below well
        // ordered.
        thread.Join();
        EXPECT_EQ(seen.data, &seen);
        EXPECT_FALSE(seen.mainThread);
        EXPECT_TRUE(seen.runningInside);
        EXPECT_FALSE(thread.IsRunning());
    }
    EXPECT_TRUE(Thread_IsMainThread());
}

TEST(Thread, UnmarkedThreadIsNotTheMainThread) {
    bool isMain = true;
    std::thread other([&] { isMain = Thread_IsMainThread(); });
    other.join();
    EXPECT_FALSE(isMain);
}

struct Worker {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

// Signals its start so that the test can wait for it, and sets finished last, which proves that
// the loop ended by request.
int32_t PollUntilStopped(Thread& thread) {
    auto* worker = static_cast<Worker*>(thread.UserData());
    worker->started.store(true);
    worker->started.notify_one();
    while (!thread.StopRequested())
        std::this_thread::yield();
    worker->finished.store(true);
    return 0;
}

TEST(Thread, StopsWhenAskedAndCannotBeStartedTwice) {
    Worker worker;
    Thread thread;
    ASSERT_TRUE(thread.Start(&PollUntilStopped, &worker, "Worker", Thread::kPriorityNormal));
    // Blocks until started is no longer false, so the second Start() meets a procedure that is
    // surely running.
    worker.started.wait(false);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.Start(&PollUntilStopped, &worker, "Worker", Thread::kPriorityNormal));
    EXPECT_NE(thread.LastError(), 0);
    // Must come before Join(), because the procedure loops until it sees the request.
    thread.RequestStop();
    thread.Join();
    EXPECT_TRUE(worker.finished);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, DestructionStopsAndWaitsForTheProcedure) {
    Worker worker;
    auto thread = std::make_unique<Thread>();
    ASSERT_TRUE(thread->Start(&PollUntilStopped, &worker, "Worker", Thread::kPriorityNormal));
    worker.started.wait(false);
    // Nobody has asked for a stop, so the destructor must both request it and wait; otherwise
    // finished could still be false.
    thread.reset();
    EXPECT_TRUE(worker.finished);
}

} // namespace
} // namespace vornak
