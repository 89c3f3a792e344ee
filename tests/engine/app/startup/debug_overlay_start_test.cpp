/*
 * Parses sample command lines and checks that DebugOverlay_Start turns the parsed switches into
 * the global flag word.
 */
#include <gtest/gtest.h>

#include "engine/app/run/command_line.h"
#include "engine/app/startup/debug_overlay_start.h"
#include "engine/core/report/debug_overlay_flags.h"

namespace vornak {
namespace {

TEST(DebugOverlayStartTest, TheSwitchesOfTheCommandLineBecomeTheFlagWord) {
    const struct {
        std::vector<std::string> arguments;
        uint32_t flags;
    } cases[] = {
        {{"vornak", "-audiodebug"}, 0x10}, {{"vornak", "-debug", "-audiodebug"}, 0x12}, {{"vornak"}, 0}};
    for (const auto& c : cases) {
        RunnerSettings settings;
        Runner_ParseCommandLine(c.arguments, settings, false);
        // Starting from 0xFF shows that the word is replaced, not added to: the case without
        // switches must end at 0.
        DebugOverlayFlags() = 0xFF;
        DebugOverlay_Start(settings.debugOverlayFlags);
        EXPECT_EQ(DebugOverlayFlags(), c.flags) << c.arguments.back();
    }
    DebugOverlayFlags() = 0;
}

} // namespace
} // namespace vornak
