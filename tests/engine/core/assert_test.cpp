/*
 * Checks that a failed assertion hands its file, line and condition text to the installed handler
 * and then ends the process, and that a true condition does neither. The fixture installs a
 * handler that copies each failure into one global record, and its exit trap turns the process
 * exit into an exception the test can catch. The death test stays outside the fixture and so meets
 * the default handler.
 */
#include "engine/core/report/assert.h"
#include "tests/engine/core/exit_trap.h"

#include <gtest/gtest.h>

#include <string>

namespace vornak {
namespace {

/// The failures the recording handler has seen.
struct Recorded {
    int count = 0;
    std::string file;
    int line = 0;
    std::string condition;
};
Recorded g_recorded;

void Record(const AssertFailure& failure) {
    ++g_recorded.count;
    g_recorded.file = failure.file;
    g_recorded.line = failure.line;
    g_recorded.condition = failure.condition;
}

/// Installs the recording handler and an exit that throws, for the fixture's lifetime.
class AssertTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_recorded = {};
        m_previous = Assert_SetHandler(&Record);
    }
    // Assert_SetHandler returns the handler it replaces, so restoring the old one also checks that
    // Record was still installed.
    void TearDown() override { EXPECT_EQ(Assert_SetHandler(m_previous), &Record); }

    test::ExitTrap m_exit;

  private:
    AssertHandler m_previous = nullptr;
};

TEST_F(AssertTest, AFalseConditionReachesTheHandlerAndEndsTheProcess) {
    const int limit = 3;
    // The assertion must stay exactly two lines below this one, or the line comparison fails.
    const int assertLine = __LINE__ + 2;
    try {
        VORNAK_ASSERT(limit > 4);
        FAIL() << "the assertion returned";
    } catch (const test::ProcessExited& exited) {
        EXPECT_EQ(exited.code, kAssertExitCode);
    }
    EXPECT_EQ(g_recorded.count, 1);
    EXPECT_TRUE(g_recorded.file.ends_with("assert_test.cpp")) << g_recorded.file;
    EXPECT_EQ(g_recorded.line, assertLine);
    EXPECT_EQ(g_recorded.condition, "limit > 4");
}

TEST_F(AssertTest, ATrueConditionIsEvaluatedOnceAndNothingElseHappens) {
    int evaluations = 0;
    VORNAK_ASSERT(++evaluations == 1);
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(g_recorded.count, 0);
}

TEST(AssertDeathTest, TheDefaultHandlerWritesTheFailureToStderrAndEndsTheProcess) {
    // The whole message must match: the pattern is anchored at both ends, and the exit code is
    // compared by its low eight bits.
    EXPECT_EXIT(Assert_Fail("engine/gfx/sheet.cpp", 42, "y < height"),
                ::testing::ExitedWithCode(kAssertExitCode & 0xFF),
                "^engine/gfx/sheet.cpp:42: assertion failed: y < height\n$");
}

} // namespace
} // namespace vornak
