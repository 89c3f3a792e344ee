#include "platform/gpu/opengl/mutex_teardown.h"

#include "gpu_test_support.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vornak::gpu {
namespace {

/// Whether a thread has blocked waiting for `mutex` while another held it: glibc marks the lock
/// word for the holder's unlock to wake the waiter (2 for a plain mutex, FUTEX_WAITERS for a
/// robust one), and a wait that timed out leaves it so.
bool Waited(pthread_mutex_t& mutex) {
    const auto lock = static_cast<unsigned>(__atomic_load_n(&mutex.__data.__lock, __ATOMIC_RELAXED));
    return lock == 2 || (lock & FUTEX_WAITERS) != 0;
}

/// How a thread holding a mutex for a test ends its hold.
enum class Ends {
    WhenTold,           ///< lets go once the test's destroy has returned
    OnceWaitedFor,      ///< lets go once another thread waits for the mutex
    DyingOnceWaitedFor, ///< ends, still holding it, once another thread waits for it
};

/// A thread that holds `mutex` from its construction until it ends its hold as `ends` says, or
/// at the latest when it is destroyed, so that a destroy that does not wait never hangs the test.
class Holder {
  public:
    Holder(pthread_mutex_t& mutex, Ends ends) : m_thread([this, &mutex, ends] { Hold(mutex, ends); }) {
        while (!m_holding)
            std::this_thread::yield();
    }
    ~Holder() {
        m_told = true;
        m_thread.join();
    }
    /// Whether it let go (or ended) before it was told to.
    bool EndedUntold() const { return m_ended_untold; }

  private:
    void Hold(pthread_mutex_t& mutex, Ends ends) {
        pthread_mutex_lock(&mutex);
        m_holding = true;
        while (!m_told && (ends == Ends::WhenTold || !Waited(mutex)))
            std::this_thread::yield();
        m_ended_untold = !m_told;
        if (ends != Ends::DyingOnceWaitedFor) pthread_mutex_unlock(&mutex);
    }

    std::atomic<bool> m_holding{false}, m_told{false}, m_ended_untold{false};
    std::thread m_thread;
};

std::unique_ptr<pthread_mutex_t> MakeMutex(int type, bool robust) {
    auto mutex = std::make_unique<pthread_mutex_t>();
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, type);
    if (robust) pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(mutex.get(), &attributes);
    pthread_mutexattr_destroy(&attributes);
    return mutex;
}

/// Whether the calling thread's list of the robust mutexes it holds, which the kernel walks when
/// the thread ends and glibc walks as it takes and lets go of others, has an entry in `mutex`.
bool ListedAsHeld(const pthread_mutex_t& mutex) {
    robust_list_head* head = nullptr;
    size_t length = 0;
    if (syscall(SYS_get_robust_list, 0, &head, &length) != 0 || head == nullptr) {
        ADD_FAILURE() << "no robust list";
        return false;
    }
    const auto begin = reinterpret_cast<uintptr_t>(&mutex);
    for (const robust_list* entry = head->list.next; entry != &head->list; entry = entry->next) {
        const auto at = reinterpret_cast<uintptr_t>(entry);
        if (at >= begin && at < begin + sizeof mutex) return true;
    }
    return false;
}

TEST(MutexTeardownTest, TheLoadedLibrariesTakeTheWaitingDestroy) {
    EXPECT_TRUE(MutexTeardown_WaitsForHolder());
}

TEST(MutexTeardownTest, OnlyTheDriversOwnCodeIsTheDrivers) {
    std::string failure;
    ASSERT_NE(testing::SharedOffscreenDevice(&failure), nullptr) << failure;
    // The DRI module's entry point, which Mesa's loader made global.
    const void* driver = dlsym(RTLD_DEFAULT, "__driDriverGetExtensions_swrast");
    ASSERT_NE(driver, nullptr) << dlerror();
    struct Case {
        const char* what;
        const void* address;
        bool driver;
    };
    const Case cases[] = {
        {"the driver's entry point", driver, true},
        {"further into the driver's code, now known", static_cast<const char*>(driver) + 64, true},
        {"EGL, which loaded the driver", dlsym(RTLD_DEFAULT, "eglGetDisplay"), false},
        {"the C library", dlsym(RTLD_DEFAULT, "getpid"), false},
        {"this program", reinterpret_cast<const void*>(&ListedAsHeld), false},
        {"no code", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MutexTeardown_IsDriverCode(c.address), c.driver) << c.what;
}

// This program's destroys come from no driver, as SDL's, D-Bus's or PulseAudio's do.
TEST(MutexTeardownTest, AnotherLibrarysDestroyGetsTheCLibrarysAnswerAtOnce) {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    {
        Holder holder(mutex, Ends::WhenTold);
        EXPECT_EQ(pthread_mutex_destroy(&mutex), EBUSY);
        EXPECT_FALSE(Waited(mutex));
    }
    EXPECT_EQ(pthread_mutex_destroy(&mutex), 0);
}

TEST(MutexTeardownTest, TheDriversDestroyOfAMutexAnotherThreadHoldsWaitsUntilItLetsGo) {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    Holder holder(mutex, Ends::OnceWaitedFor);
    // Without the wait the C library answers EBUSY and the caller frees a held mutex.
    EXPECT_EQ(MutexTeardown_DestroyWhenLetGo(&mutex), 0);
    EXPECT_TRUE(holder.EndedUntold());
}

// A holder that never lets go (a fault of its library's own) is waited for a second, no longer;
// the C library's answer then stands, as it would without the wait.
TEST(MutexTeardownTest, TheDriversDestroyOfAMutexNeverLetGoGivesUpWithTheCLibrarysAnswer) {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    {
        Holder holder(mutex, Ends::WhenTold);
        EXPECT_EQ(MutexTeardown_DestroyWhenLetGo(&mutex), EBUSY);
        EXPECT_TRUE(Waited(mutex));
        EXPECT_FALSE(holder.EndedUntold());
    }
    EXPECT_EQ(pthread_mutex_destroy(&mutex), 0);
}

TEST(MutexTeardownTest, TheDriversDestroyOfAMutexItHoldsItselfFailsWithoutWaiting) {
    struct Case {
        const char* what;
        int type;
    };
    const Case cases[] = {{"plain", PTHREAD_MUTEX_NORMAL},
                          {"error-checking", PTHREAD_MUTEX_ERRORCHECK},
                          {"recursive", PTHREAD_MUTEX_RECURSIVE}};
    for (const Case& c : cases) {
        std::unique_ptr<pthread_mutex_t> mutex = MakeMutex(c.type, false);
        pthread_mutex_lock(mutex.get());
        EXPECT_EQ(MutexTeardown_DestroyWhenLetGo(mutex.get()), EBUSY) << c.what;
        EXPECT_FALSE(Waited(*mutex)) << c.what;
        pthread_mutex_unlock(mutex.get());
        EXPECT_EQ(MutexTeardown_DestroyWhenLetGo(mutex.get()), 0) << c.what;
    }
}

// The destroy takes such a mutex (EOWNERDEAD), which links it into the list of the robust mutexes
// the taking thread holds; kept there, the list would lead into the mutex's memory once freed.
TEST(MutexTeardownTest, TheDriversDestroyOfARobustMutexWhoseHolderDiedLeavesTheCallersList) {
    for (const bool dies_while_waited_for : {false, true}) {
        const char* what = dies_while_waited_for ? "dies while the destroy waits" : "died before the destroy";
        std::unique_ptr<pthread_mutex_t> mutex = MakeMutex(PTHREAD_MUTEX_NORMAL, true);
        std::optional<Holder> holder;
        if (dies_while_waited_for) {
            holder.emplace(*mutex, Ends::DyingOnceWaitedFor);
        } else {
            std::thread([&] { pthread_mutex_lock(mutex.get()); }).join();
        }
        int destroyed = -1;
        bool listed = true;
        // On a thread of its own, which the mutex outlives whatever the destroy did.
        std::thread([&] {
            destroyed = MutexTeardown_DestroyWhenLetGo(mutex.get());
            listed = ListedAsHeld(*mutex);
        }).join();
        EXPECT_EQ(destroyed, 0) << what;
        EXPECT_FALSE(listed) << what;
        if (holder) {
            EXPECT_TRUE(holder->EndedUntold()) << what;
        }
    }
}

} // namespace
} // namespace vornak::gpu
