#include "platform/gpu/opengl/mutex_teardown.h"

#include "gpu_test_support.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <linux/futex.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

/// A mapping of the process, as the kernel lists it in /proc/self/maps.
struct Mapping {
    uintptr_t begin = 0;
    uintptr_t end = 0;
    bool executable = false;
    std::string path;
};

std::vector<Mapping> Mappings() {
    std::vector<Mapping> mappings;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        Mapping mapping;
        char permissions[5] = {};
        int path_at = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %4s %*s %*s %*s %n", &mapping.begin,
                        &mapping.end, permissions, &path_at) < 3)
            continue;
        mapping.executable = permissions[2] == 'x';
        if (path_at > 0) mapping.path = line.substr(static_cast<size_t>(path_at));
        mappings.push_back(mapping);
    }
    return mappings;
}

/// The first code mapping of the file whose mappings hold `address`; empty where none does.
Mapping CodeOfFileHolding(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    const std::vector<Mapping> mappings = Mappings();
    const auto holding = std::find_if(mappings.begin(), mappings.end(),
                                      [&](const Mapping& m) { return at >= m.begin && at < m.end; });
    if (holding == mappings.end() || holding->path.empty()) return {};
    const auto code = std::find_if(mappings.begin(), mappings.end(),
                                   [&](const Mapping& m) { return m.executable && m.path == holding->path; });
    return code != mappings.end() ? *code : Mapping{};
}

/// Runs `run` in a child process of its own and answers whether it returned within `limit`: a
/// deadlock there fails the test instead of hanging it.
bool ReturnsWithin(std::chrono::milliseconds limit, void (*run)()) {
    const pid_t child = ::fork();
    if (child == 0) {
        run();
        ::_exit(0);
    }
    if (child < 0) return false;
    const int watched = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    pollfd ended{watched, POLLIN, 0};
    const bool returned = watched >= 0 && ::poll(&ended, 1, static_cast<int>(limit.count())) == 1;
    if (!returned) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (watched >= 0) ::close(watched);
    return returned && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(MutexTeardownTest, TheLoadedLibrariesTakeTheWaitingDestroy) {
    EXPECT_TRUE(MutexTeardown_DriverTakesThisDestroy());
}

TEST(MutexTeardownTest, OnlyTheCodeOfTheLibraryHoldingTheContextsVendorStringIsTheDrivers) {
    std::string failure;
    // Making it learns the driver from its context.
    ASSERT_NE(testing::SharedOffscreenDevice(&failure), nullptr) << failure;
    const void* vendor = testing::CurrentContextVendor();
    const Mapping driver = CodeOfFileHolding(vendor);
    ASSERT_NE(driver.end, 0u) << "no file's mapping holds the vendor string";
    const auto at = [](uintptr_t address) { return reinterpret_cast<const void*>(address); };
    struct Case {
        const char* what;
        const void* address;
        bool driver;
    };
    const Case cases[] = {
        {"the driver's first byte of code", at(driver.begin), true},
        {"further into the driver's code", at(driver.begin + (driver.end - driver.begin) / 2), true},
        {"the byte before the driver's code", at(driver.begin - 1), false},
        {"the vendor string, the driver's data", vendor, false},
        {"EGL, which loaded the driver", dlsym(RTLD_DEFAULT, "eglGetDisplay"), false},
        {"the C library", dlsym(RTLD_DEFAULT, "getpid"), false},
        {"this program", reinterpret_cast<const void*>(&ListedAsHeld), false},
        {"no code", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MutexTeardown_IsDriverCode(c.address), c.driver) << c.what;
    int on_the_stack = 0;
    EXPECT_FALSE(MutexTeardown_LearnDriverAround(&on_the_stack)) << "no library holds the stack";
}

// Its destroys would go past the program's, which could then not wait for a holder.
TEST(MutexTeardownTest, ADriverWhoseLibraryBypassesTheProgramsDestroyIsNotLearned) {
    struct Case {
        const char* what;
        const char* library;
        const char* why;
    };
    const Case cases[] = {
        {"mtx_destroy only", STAND_IN_C11_DRIVER,
         "stand_in_c11_driver.so) destroys mutexes with mtx_destroy"},
        {"mtx_destroy and pthread_mutex_destroy", STAND_IN_MIXED_DRIVER,
         "stand_in_mixed_driver.so) destroys mutexes with mtx_destroy"},
        {"no destroy but its own: the C library", nullptr, ") imports no pthread_mutex_destroy"},
    };
    for (const Case& c : cases) {
        void* library = c.library != nullptr ? dlopen(c.library, RTLD_NOW) : nullptr;
        const void* vendor =
            library != nullptr ? dlsym(library, "StandInDriver_Vendor") : gnu_get_libc_version();
        ASSERT_NE(vendor, nullptr) << c.what << ": " << dlerror();
        const PlatformStatus learned = MutexTeardown_LearnDriverAround(vendor);
        EXPECT_FALSE(learned) << c.what;
        EXPECT_NE(learned.Message().find(c.why), std::string::npos) << c.what << ": " << learned.Message();
        const Mapping code = CodeOfFileHolding(vendor);
        EXPECT_FALSE(MutexTeardown_IsDriverCode(reinterpret_cast<const void*>(code.begin))) << c.what;
    }
}

// A driver learned from another library is added to those learned before.
TEST(MutexTeardownTest, ADestroyFromALearnedDriversCodeWaitsUntilTheHolderLetsGo) {
    std::string failure;
    ASSERT_NE(testing::SharedOffscreenDevice(&failure), nullptr) << failure;
    const Mapping driver = CodeOfFileHolding(testing::CurrentContextVendor());
    ASSERT_NE(driver.end, 0u);
    void* library = dlopen(STAND_IN_DRIVER, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto destroy = reinterpret_cast<int (*)(pthread_mutex_t*)>(dlsym(library, "StandInDriver_Destroy"));
    const void* vendor = dlsym(library, "StandInDriver_Vendor");
    ASSERT_NE(destroy, nullptr);
    ASSERT_NE(vendor, nullptr);
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    {
        Holder holder(mutex, Ends::WhenTold);
        EXPECT_EQ(destroy(&mutex), EBUSY) << "before it is learned";
        EXPECT_FALSE(Waited(mutex));
    }
    const PlatformStatus learned = MutexTeardown_LearnDriverAround(vendor);
    ASSERT_TRUE(learned) << learned.Message();
    {
        Holder holder(mutex, Ends::OnceWaitedFor);
        EXPECT_EQ(destroy(&mutex), 0) << "once learned";
        EXPECT_TRUE(holder.EndedUntold());
    }
    EXPECT_TRUE(MutexTeardown_IsDriverCode(reinterpret_cast<const void*>(driver.begin)))
        << "the driver learned first";
}

// dlclose holds the dynamic loader's lock while the library's destructor joins a thread that
// destroys a mutex: a destroy that asked the loader where its caller lies waited for ever.
TEST(MutexTeardownTest, ALibraryWhoseDestructorJoinsAThreadDestroyingAMutexUnloads) {
    const auto unload = [] {
        void* library = dlopen(JOINS_ON_UNLOAD, RTLD_NOW);
        if (library == nullptr) ::_exit(2);
        dlclose(library);
    };
    // Under ctest, the process has learned no driver yet.
    EXPECT_TRUE(ReturnsWithin(std::chrono::seconds(10), unload)) << "before a driver is learned";
    std::string failure;
    ASSERT_NE(testing::SharedOffscreenDevice(&failure), nullptr) << failure;
    EXPECT_TRUE(ReturnsWithin(std::chrono::seconds(10), unload)) << "with the driver learned";
}

// A library's constructor that runs before the teardown's own has found the C library's destroy.
extern "C" int DestroysAtLoad_HeldAnswer;
extern "C" int DestroysAtLoad_FreeAnswer;
extern "C" bool DestroysAtLoad_BeforeTheLookUp;

TEST(MutexTeardownTest, ADestroyBeforeTheCLibrarysIsFoundAnswersAsTheCLibraryDoes) {
    if (!DestroysAtLoad_BeforeTheLookUp) GTEST_SKIP() << "the library's constructor ran after the look-up";
    EXPECT_EQ(DestroysAtLoad_HeldAnswer, EBUSY) << "a mutex its caller holds";
    EXPECT_EQ(DestroysAtLoad_FreeAnswer, 0) << "a mutex nobody holds";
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
