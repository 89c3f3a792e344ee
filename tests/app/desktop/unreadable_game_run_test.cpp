#include <X11/keysym.h>

#include <filesystem>
#include <string>

#include "tests/app/desktop/desktop_run_test.h"
#include "tests/app/desktop/x_server.h"

namespace vornak::game::testing {
namespace {

using vornak::testing::ProgramRun;
using vornak::testing::XClient;
using vornak::testing::XServer;

/// The caption of a program that has read no game yet.
constexpr const char* kCaption = "Made with Tarvex: Korvel";

struct UnreadableCase {
    const char* name;
    bool exists; ///< an empty file, else none at all
};

/// The program started from a desktop on a game file it cannot read: it says why in a message box
/// on the X server as on the console, and ends with exit code 1 once the box is confirmed.
class UnreadableGameRunTest : public DesktopRunTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableGameRunTest, AMessageBoxSaysWhyAndTheProgramEndsWithCodeOneOnceItIsConfirmed) {
    const UnreadableCase& test = GetParam();
    XServer server(800, 600);
    ASSERT_NE(server.Display(), "") << "Xvfb did not start";
    XClient client(server.Display());
    ASSERT_TRUE(client.Connected());
    const std::filesystem::path game = SaveRoot() / "game.win";
    if (test.exists) WriteFile(game, "");

    std::unique_ptr<ProgramRun> run = Start(
        {}, {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, game.string());
    ASSERT_TRUE(run->Started());
    const std::string message = "Unable to find game!!: " + game.string() + "\n";
    ASSERT_TRUE(run->WaitForOutput(message)) << run->Output();
    unsigned long box = 0;
    ASSERT_TRUE(run->ReadUntil([&] { return (box = client.WindowTitled(kCaption)) != 0; }))
        << "the message box is shown\n"
        << run->Output();
    // The box waits for its answer: the program has not gone on to end.
    EXPECT_EQ(run->Output().find("Failed to load the game"), std::string::npos) << run->Output();

    client.PressKey(box, XK_Return);
    EXPECT_EQ(run->WaitForExit(), 1) << run->Output();
    EXPECT_NE(run->Output().find("Failed to load the game"), std::string::npos) << run->Output();
}

INSTANTIATE_TEST_SUITE_P(MissingAndEmpty, UnreadableGameRunTest,
                         ::testing::Values(UnreadableCase{"Missing", false}, UnreadableCase{"Empty", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornak::game::testing
