/*
 * Checks that showing the window runs the step callback on the first call after it was marked
 * hidden and not on the second: ten times for flags 0, once with the borderless flag.
 */
#include "engine/gfx/device/display_blit.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

int g_showSteps = 0;
void CountShowStep() {
    ++g_showSteps;
}

TEST(DisplayShowTest, WindowIsShownOnceUntilMarkedHiddenAgain) {
    struct Case {
        uint32_t flags;
        int steps;
    };
    for (Case c : {Case{0, 10}, Case{kWindowFlagBorderless, 1}, Case{kWindowFlagBorderless | 1, 1}}) {
        Display_MarkWindowHidden();
        g_showSteps = 0;
        EXPECT_TRUE(Display_ShowWindowOnce(c.flags, &CountShowStep));
        EXPECT_FALSE(Display_ShowWindowOnce(c.flags, &CountShowStep));
        EXPECT_EQ(g_showSteps, c.steps) << c.flags;
    }
}

} // namespace
} // namespace vornak::test
