/*
 * Exercises Mutex as a re-entrant lock, with both its full entries and its brief holds. A second
 * thread does the probing wherever exclusion is tested, since the holder itself may enter again.
 * The contention tests guard a plain counter, so an update lost through overlapping holds shows up
 * as a total that is too low.
 */
#include "engine/core/threads/mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace vornak {
namespace {

// Tries the lock from a fresh thread and undoes a successful entry there, so the probe leaves the
// lock as it found it. The join comes before the read, which is why a plain bool is enough.
bool TryFromAnotherThread(Mutex& mutex) {
    bool entered = false;
    std::thread([&] {
        entered = mutex.TryEnter();
        if (entered) mutex.Leave();
    }).join();
    return entered;
}

TEST(MutexTest, OtherThreadsAreKeptOutUntilTheHolderLeavesEveryEntry) {
    Mutex mutex("test");
    EXPECT_TRUE(TryFromAnotherThread(mutex));
    mutex.Enter();
    mutex.Enter();
    // This is the third nested entry and needs its own Leave like the other two.
    EXPECT_TRUE(mutex.TryEnter());
    mutex.Leave();
    mutex.Leave();
    // Three entries less two leaves is one still held, so other threads stay out until the last
    // Leave.
    EXPECT_FALSE(TryFromAnotherThread(mutex));
    mutex.Leave();
    EXPECT_TRUE(TryFromAnotherThread(mutex));
}

TEST(MutexTest, AThreadWaitingOnTheLockEntersOnceTheHolderLeaves) {
    Mutex mutex("test");
    std::atomic<bool> waiting{false};
    std::atomic<bool> entered{false};
    mutex.Enter();
    std::thread waiter([&] {
        waiting = true;
        const std::lock_guard guard(mutex);
        entered = true;
    });
    // The flag is raised before the waiter asks for the lock, so it may not be blocked yet. The
    // check after the loop holds either way, because this thread still has the lock.
    while (!waiting)
        std::this_thread::yield();
    EXPECT_FALSE(entered);
    mutex.Leave();
    waiter.join();
    EXPECT_TRUE(entered);
}

TEST(MutexTest, ContendingThreadsEachGetTheLockForEveryIncrement) {
    Mutex mutex("test");
    constexpr int kThreads = 4;
    constexpr int kIncrements = 20000;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kIncrements; ++i) {
                // The nested guards make each round enter twice and leave twice, so contention is
                // tested on re-entry as well.
                const std::lock_guard outer(mutex);
                const std::lock_guard inner(mutex);
                // Splitting the read from the write widens the gap in which a second holder would
                // overwrite an increment; the full total is 4 * 20000 = 80000.
                const long seen = counter;
                counter = seen + 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, long{kThreads} * kIncrements);
}

// A brief hold is taken only from a free lock, keeps every other entry out while it lasts, and
// leaves the lock free.
TEST(MutexTest, ABriefHoldIsTakenOnlyWhenNoThreadHoldsTheLock) {
    Mutex mutex("test");
    ASSERT_TRUE(mutex.TryEnterBriefly());
    EXPECT_FALSE(TryFromAnotherThread(mutex));
    mutex.LeaveBriefly();
    EXPECT_TRUE(TryFromAnotherThread(mutex));
    mutex.Enter();
    EXPECT_FALSE(mutex.TryEnterBriefly()) << "the holder itself enters by Enter";
    mutex.Leave();
    EXPECT_TRUE(TryFromAnotherThread(mutex));
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        mutex.Enter();
        held = true;
        while (!release)
            std::this_thread::yield();
        mutex.Leave();
    });
    // Waiting for the flag makes sure the other thread owns the lock before the brief attempt is
    // made.
    while (!held)
        std::this_thread::yield();
    EXPECT_FALSE(mutex.TryEnterBriefly());
    release = true;
    holder.join();
    EXPECT_TRUE(mutex.TryEnterBriefly());
    mutex.LeaveBriefly();
}

// Brief holds on one thread and whole entries on others keep one another out.
TEST(MutexTest, BriefHoldsAndEntriesOfOtherThreadsEachGetTheLockForEveryIncrement) {
    Mutex mutex("test");
    constexpr int kIncrements = 20000;
    long counter = 0;
    std::thread entering([&] {
        for (int i = 0; i < kIncrements; ++i) {
            const std::lock_guard guard(mutex);
            const long seen = counter;
            counter = seen + 1;
        }
    });
    // A refused attempt goes round again without counting, so this thread makes exactly 20000
    // increments and the total must be 40000.
    for (int i = 0; i < kIncrements;) {
        if (!mutex.TryEnterBriefly()) continue;
        const long seen = counter;
        counter = seen + 1;
        mutex.LeaveBriefly();
        ++i;
    }
    entering.join();
    EXPECT_EQ(counter, 2L * kIncrements);
}

} // namespace
} // namespace vornak
