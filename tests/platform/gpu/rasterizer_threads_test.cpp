/*
 * Checks how LP_NUM_THREADS is chosen for the software rasterizer: one thread for each CPU the
 * process may use, or 0 where the driver is not recognised or the CPUs are not known. Fake
 * learners take the place of the driver lookup and record the variable as they saw it, while a
 * replacement sched_getaffinity fails on demand. Tests compare the variable afterwards and the
 * text written to standard error. These pieces share globals and the process environment, so the
 * fixture resets or restores what it can around each test.
 */
#include "platform/gpu/opengl/mutex_teardown.h"
#include "platform/gpu/opengl/rasterizer_threads.h"

#include "gpu_test_support.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sched.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace vornak::gpu {
namespace {

TEST(RasterizerThreadsTest, OneThreadForEachCpuTheProcessMayUse) {
    struct Case {
        int allowed_cpus;
        int threads;
    };
    // The result is held between 1 and 32: no CPUs still gives 1 thread, and 33 or 256 give 32.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {15, 15}, {32, 32}, {33, 32}, {256, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(RasterizerThreads_For(c.allowed_cpus), c.threads) << c.allowed_cpus << " CPUs";
}

/// What `run` writes to the standard error.
std::string StandardErrorOf(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    // GoogleTest allows one capture of standard error at a time, so run must not start another.
    run();
    return ::testing::internal::GetCapturedStderr();
}

std::string ThreadsForTheAllowedCpus() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The text returned on failure can never equal a thread count, so a comparison with it fails
    // visibly.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return "(no affinity)";
    return std::to_string(RasterizerThreads_For(CPU_COUNT(&allowed)));
}

/// LP_NUM_THREADS as a fake learner of the driver saw it; empty when none ran.
std::optional<std::string> g_seen_by_learner;

void NoteWhatTheLearnerSees() {
    const char* value = std::getenv("LP_NUM_THREADS");
    // "(unset)" means that a learner ran and found no variable, which is not the same as an empty
    // optional, where none ran.
    g_seen_by_learner = value != nullptr ? value : "(unset)";
}

PlatformStatus FindsTheDriver() {
    NoteWhatTheLearnerSees();
    return PlatformStatus::Success();
}

PlatformStatus FindsNoDriver() {
    NoteWhatTheLearnerSees();
    // A local array lies on the stack, so its address belongs to no loaded library. The lookup
    // goes by where the string is, not by what it says.
    const char in_no_library[] = "Mesa/X.org";
    return MutexTeardown_LearnDriverAround(in_no_library);
}

PlatformStatus FindsADriverOnTheCLibrarysThreads() {
    NoteWhatTheLearnerSees();
    // The library is left open, so the vendor string stays at its address after this returns.
    void* library = dlopen(STAND_IN_C11_DRIVER, RTLD_NOW);
    return MutexTeardown_LearnDriverAround(library != nullptr ? dlsym(library, "StandInDriver_Vendor")
                                                              : nullptr);
}

/// Whether sched_getaffinity fails, as it does where the system has more CPUs than cpu_set_t holds.
bool g_affinity_fails = false;

} // namespace
} // namespace vornak::gpu

// In place of the C library's for the program's code in this executable.
extern "C" int sched_getaffinity(pid_t pid, size_t size, cpu_set_t* set) noexcept {
    using GetAffinity = int (*)(pid_t, size_t, cpu_set_t*);
    // RTLD_NEXT finds the definition after this one in the search order, the C library's. It is
    // looked up once, and calls go through to it unless a test asks for failure.
    static const auto next = reinterpret_cast<GetAffinity>(dlsym(RTLD_NEXT, "sched_getaffinity"));
    if (!vornak::gpu::g_affinity_fails) return next(pid, size, set);
    errno = EINVAL;
    return -1;
}

namespace vornak::gpu {
namespace {

/// Puts LP_NUM_THREADS back as the test found it.
class RasterizerThreadsApplyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An optional keeps a variable that was unset apart from one that was set to an empty
        // string.
        if (const char* value = std::getenv("LP_NUM_THREADS")) m_saved = value;
        g_seen_by_learner.reset();
    }
    void TearDown() override {
        if (m_saved)
            setenv("LP_NUM_THREADS", m_saved->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }

  private:
    std::optional<std::string> m_saved;
};

// The driver of this machine, learned from a context of its own.
TEST_F(RasterizerThreadsApplyTest, SetsTheThreadsFromTheCpusTheProcessMayRunOn) {
    // A value already present counts as the user's choice and would be kept, so it has to go
    // first.
    unsetenv("LP_NUM_THREADS");
    // Uses the default learner; silence means that the driver was recognised.
    EXPECT_EQ(StandardErrorOf([] { RasterizerThreads_Apply(); }), "");
    const char* value = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value), ThreadsForTheAllowedCpus());
}

TEST_F(RasterizerThreadsApplyTest, RunsThreadsOnlyWhereTheDriverIsRecognisedAndTheCpusKnown) {
    struct Case {
        const char* what;
        DriverLearner learner;
        bool affinity_fails;
        std::string threads;
        std::string why; ///< empty: says nothing
    };
    const std::string calling = "The software rasterizer draws on the calling thread: ";
    // The expected counts are worked out here, before any case makes sched_getaffinity fail.
    const Case cases[] = {
        {"recognised", &FindsTheDriver, false, ThreadsForTheAllowedCpus(), ""},
        {"not recognised", &FindsNoDriver, false, "0",
         calling + "no loaded library holds the vendor string of the GL driver's context.\n"},
        {"on the C library's threads", &FindsADriverOnTheCLibrarysThreads, false, "0",
         calling + "the GL driver's library (" + STAND_IN_C11_DRIVER +
             ") destroys mutexes with mtx_destroy, which bypasses the program's pthread_mutex_destroy.\n"},
        {"the CPUs not known", &FindsTheDriver, true, "0",
         calling + "the CPUs the process may run on are not known (sched_getaffinity: " +
             std::strerror(EINVAL) + ").\n"},
    };
    for (const Case& c : cases) {
        unsetenv("LP_NUM_THREADS");
        g_seen_by_learner.reset();
        // Raised only around the call, so that later cases and tests see the real CPUs again.
        g_affinity_fails = c.affinity_fails;
        const std::string said = StandardErrorOf([&] { RasterizerThreads_Apply(c.learner); });
        g_affinity_fails = false;
        // Apply must set 0 before it calls the learner and write the final number only afterwards.
        EXPECT_EQ(g_seen_by_learner, "0") << c.what << ": the learner's display starts no threads";
        const char* value = std::getenv("LP_NUM_THREADS");
        EXPECT_EQ(value != nullptr ? std::string(value) : "(unset)", c.threads) << c.what;
        EXPECT_EQ(said, c.why) << c.what;
    }
}

TEST_F(RasterizerThreadsApplyTest, LeavesTheUsersChoiceAlone) {
    // The learner would succeed and lead to at least 1 thread, so a "0" that survives shows that
    // nothing was overwritten.
    setenv("LP_NUM_THREADS", "0", 1);
    RasterizerThreads_Apply(&FindsTheDriver);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "0");
    EXPECT_FALSE(g_seen_by_learner.has_value()) << "nothing learned";
}

// The user's threads, where the device's driver is not recognised, are told of once.
TEST_F(RasterizerThreadsApplyTest, TheDevicesDriverNotRecognisedUnderThreadsIsToldOfOnce) {
    std::string failure;
    // A device is needed first, because the vendor string is taken from the current context.
    ASSERT_NE(testing::SharedOffscreenDevice(&failure), nullptr) << failure;
    const void* driver_vendor = testing::CurrentContextVendor();
    const char in_no_library[] = "Mesa/X.org";
    struct Case {
        const char* what;
        const char* threads;
        const void* vendor;
        bool tells;
    };
    // The order matters: the last case repeats the third and stays silent only because that one
    // has already told. The first two must not use up the single notice.
    const Case cases[] = {
        {"the driver's own vendor string", "2", driver_vendor, false},
        {"no threads", "0", in_no_library, false},
        {"threads, a vendor string in no library", "2", in_no_library, true},
        {"the same again", "2", in_no_library, false},
    };
    for (const Case& c : cases) {
        setenv("LP_NUM_THREADS", c.threads, 1);
        const std::string said = StandardErrorOf([&] { RasterizerThreads_LearnDriver(c.vendor); });
        EXPECT_EQ(said.find("(LP_NUM_THREADS=2) run without the wait") != std::string::npos, c.tells)
            << c.what << ": " << said;
    }
}

} // namespace
} // namespace vornak::gpu
