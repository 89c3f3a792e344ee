#include <X11/keysym.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/desktop/desktop_run_test.h"
#include "tests/app/desktop/x_server.h"

namespace vornak::game::testing {
namespace {

using vornak::testing::ProgramRun;
using vornak::testing::XClient;
using vornak::testing::XServer;

/// The caption of a program that has not yet run the game's own code.
constexpr const char* kCaption = "Made with Tarvex: Korvel";

/// What the start fails on.
enum class Failure {
    MissingGame, ///< a game file that does not exist
    EmptyGame,   ///< a game file that holds no byte
    NoDevice,    ///< data.win, on a machine where EGL finds no driver for the graphics device
};

struct FailedStartCase {
    const char* name;
    Failure failure;
    /// What the program writes once the box is confirmed, and not before.
    const char* after;
};

/// The program started from a desktop on a start that cannot succeed: it says why in a message box
/// on the X server as on the console, and ends with exit code 1 once the box is confirmed.
class FailedStartRunTest : public DesktopRunTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedStartRunTest, AMessageBoxSaysWhyAndTheProgramEndsWithCodeOneOnceItIsConfirmed) {
    const FailedStartCase& test = GetParam();
    XServer server(800, 600);
    ASSERT_NE(server.Display(), "") << "Xvfb did not start";
    XClient client(server.Display());
    ASSERT_TRUE(client.Connected());
    std::vector<std::string> environment = {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11",
                                            "SDL_AUDIODRIVER=dummy"};
    std::string game = "data.win";
    std::string message;
    if (test.failure == Failure::NoDevice) {
        // OpenGL through EGL on X, as a desktop without GLX has it, with EGL's vendor list naming
        // a file that does not exist.
        environment.insert(environment.end(), {"SDL_VIDEO_X11_FORCE_EGL=1", "EGL_PLATFORM=x11",
                                               "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent"});
        message = "Graphics device creation failed: ";
    } else {
        game = (SaveRoot() / "game.win").string();
        if (test.failure == Failure::EmptyGame) WriteFile(game, "");
        message = "Unable to find game!!: " + game + "\n";
    }

    std::unique_ptr<ProgramRun> run = Start({}, environment, game);
    ASSERT_TRUE(run->Started());
    ASSERT_TRUE(run->WaitForOutput(message)) << run->Output();
    // The box, not the program's own window of the same caption, which a start that went on would
    // show.
    unsigned long box = 0;
    ASSERT_TRUE(run->ReadUntil([&] {
        return (box = client.WindowTitled(kCaption)) != 0 && box != client.WindowOfProcess(run->Pid());
    })) << "the message box is shown\n"
        << run->Output();
    // The box waits for its answer: the program has not gone on to end.
    EXPECT_EQ(run->Output().find(test.after), std::string::npos) << run->Output();

    client.PressKey(box, XK_Return);
    EXPECT_EQ(run->WaitForExit(), 1) << run->Output();
    EXPECT_NE(run->Output().find(test.after), std::string::npos) << run->Output();
}

INSTANTIATE_TEST_SUITE_P(
    UnreadableGameAndNoDevice, FailedStartRunTest,
    ::testing::Values(FailedStartCase{"MissingGame", Failure::MissingGame, "Failed to load the game"},
                      FailedStartCase{"EmptyGame", Failure::EmptyGame, "Failed to load the game"},
                      FailedStartCase{"NoDevice", Failure::NoDevice, "Script_Free called"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornak::game::testing
