#include "platform/gpu/opengl/rasterizer_threads.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vornak::gpu {
namespace {

TEST(RasterizerThreadsTest, OneThreadForEachCpuTheProcessMayUse) {
    struct Case {
        int allowed_cpus;
        int threads;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {15, 15}, {32, 32}, {33, 32}, {256, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(RasterizerThreads_For(c.allowed_cpus), c.threads) << c.allowed_cpus << " CPUs";
}

/// Puts LP_NUM_THREADS back as the test found it.
class RasterizerThreadsApplyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv("LP_NUM_THREADS")) m_saved = value;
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

TEST_F(RasterizerThreadsApplyTest, SetsTheThreadsFromTheCpusTheProcessMayRunOn) {
    unsetenv("LP_NUM_THREADS");
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    RasterizerThreads_Apply();
    const char* value = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value), std::to_string(RasterizerThreads_For(CPU_COUNT(&allowed))));
}

TEST_F(RasterizerThreadsApplyTest, LeavesTheUsersChoiceAlone) {
    setenv("LP_NUM_THREADS", "0", 1);
    RasterizerThreads_Apply();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "0");
}

} // namespace
} // namespace vornak::gpu
