/*
 * Runs the game's boot and follows the localisation handler from its file request to the finished
 * table and the loading line it draws. LocalisationHandlerTest steps the game until the handler
 * sets loaded, and its tests then look at texts, globals and the log; a test that wants other file
 * contents calls ShipFile before it steps. LoadingLineTest builds on this, holds the boot once the
 * handler is created and compares the drawn text frame by frame.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_content.h"
#include "tests/game/render/render_test.h"
#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

// An upper bound on waiting, so a load that never finishes fails the test instead of hanging it.
constexpr int kStepCap = 200;
// 26 characters of text and 187 dots make 213; the frame numbers in the drawing test follow from
// this length.
const std::string kLoadingLine = "Loading localization files" + std::string(187, '.');

class LocalisationHandlerTest : public TextTest {
  protected:
    /// Puts `bytes` where the handler's request finds the localisation file before the shipped one.
    void ShipFile(const std::string& bytes) const {
        const std::filesystem::path folder = SaveRoot() / "Vornak" / "vornak_localisation";
        std::filesystem::create_directories(folder);
        // Binary mode writes the bytes as given, without translating line ends. The temporary
        // stream closes at the end of the statement, so the file is complete before the game is
        // stepped.
        std::ofstream(folder / "vornak_localisation.txt", std::ios::binary) << bytes;
    }
    /// Steps until the handler reports its table in place; whether it did within the cap.
    bool StepUntilLoaded() {
        for (int i = 0; i < kStepCap; ++i) {
            // The handler may not exist yet early in the boot, so its presence is checked before
            // its variable is read. loaded tells only that the file has been dealt with: it is
            // also set after an undecodable file, when there is no table.
            if (InstanceCount(obj::obj_localization_handler) > 0 &&
                static_cast<bool>(GetVariable(obj::obj_localization_handler, var::loaded)))
                return true;
            Step();
        }
        return false;
    }
    static std::string Text(const char* section, const char* key) {
        return Script(scr_localization_get_text, section, key).text();
    }
};

TEST_F(LocalisationHandlerTest, LoadsTheShippedFileDuringTheBootAndGoesOnToTheSplashRoom) {
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(Text("Pause", "pause"), "Paused");
    EXPECT_EQ(Text("BATCH2", "french"), "French");
    EXPECT_EQ(GetVariable(obj::obj_localization_handler, var::text).text(), kLoadingLine);
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Attack handler", kStepCap));
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_SplashScreen), 1) << "the splash room is entered";

    const std::vector<std::string> log = Log();
    const auto at = [&](const std::string& line) {
        // A line that was not logged gives log.size(), which is above every real index, so it
        // cannot pass as the left side of the order checks below.
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    const auto created = at("-> Init Phase: Localization handler created");
    // The search starts at the created line, so an earlier opening of some other file is not taken
    // for this one. Subtracting log.begin() keeps the result comparable with the other indices.
    const auto opened = std::find_if(log.begin() + created, log.end(),
                                     [](const std::string& line) { return line.ends_with(" was opened."); }) -
                        log.begin();
    EXPECT_LT(at("-> Init Phase: Localization handler"), at("-> Localisation file load start"));
    EXPECT_LT(at("-> Localisation file load start"), created);
    EXPECT_LT(created, opened);
    EXPECT_LT(opened, at("-> Init Phase: Bestiary data"));
}

TEST_F(LocalisationHandlerTest, SkipsALeadingByteOrderMark) {
    std::ifstream shipped(std::filesystem::path(VORNAK_GAME_DATA).parent_path() / "vornak_localisation.txt",
                          std::ios::binary);
    // The shipped contents with the three UTF-8 mark bytes in front, so the mark is the only
    // difference from the normal load.
    ShipFile("\xEF\xBB\xBF" + std::string(std::istreambuf_iterator<char>(shipped), {}));
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(Text("Pause", "pause"), "Paused");
}

TEST_F(LocalisationHandlerTest, AnEmptyFileGivesATableWithoutTheGamesSections) {
    ShipFile("");
    ASSERT_TRUE(StepUntilLoaded());
    // An empty file still yields a table id of 0 or above; lookups then answer the bracketed
    // section and key, and kUninitialised is not logged.
    EXPECT_GE(GetGlobal(var::localization_data).real(), 0);
    EXPECT_EQ(Text("Pause", "pause"), "[Pause | pause]");
    EXPECT_FALSE(Logged(kUninitialised));
}

TEST_F(LocalisationHandlerTest, AnUndecodableFileLeavesNoTable) {
    ShipFile("{\"Pause\": [unterminated");
    ASSERT_TRUE(StepUntilLoaded());
    // No table is marked by -1. The text answered is the same as for an empty file, so the id and
    // the log line are what tell the two cases apart.
    EXPECT_EQ(GetGlobal(var::localization_data).real(), -1);
    EXPECT_EQ(Text("Pause", "pause"), "[Pause | pause]");
    EXPECT_TRUE(Logged(kUninitialised));
}

TEST_F(LocalisationHandlerTest, ASecondHandlerFindsTheTableAndRequestsNothing) {
    ASSERT_TRUE(StepUntilLoaded());
    const size_t starts = LogStartingWith("-> Localisation file load start").size();
    CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_localization_handler);
    // The create event runs inside instance_create_depth, so the log can be compared without a
    // step in between.
    EXPECT_EQ(LogStartingWith("-> Localisation file load start").size(), starts);
    EXPECT_EQ(InstanceCount(obj::obj_localization_handler), 2);
}

/// The loading line as the handler draws it in the boot room, which the test keeps on screen.
class LoadingLineTest : public LocalisationHandlerTest {
  protected:
    void SetUp() override {
        LocalisationHandlerTest::SetUp();
        // If the wait fails, the assertion ends the set-up and the test body is not run, so the
        // drawing tests can rely on the handler being there.
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", kStepCap));
        HoldBoot();
    }
    /// The text the handler's draws of one more frame put on screen.
    std::string DrawnFrame() {
        // The recorder has to exist before the step in order to see that frame's draws.
        CallRecorder recorder({"draw_text_transformed", "draw_set_colour"});
        Step();
        std::string drawn;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            // The line sits 32 above the lower edge of view port 0.
            EXPECT_EQ(call.args[1].real(), CallBuiltin("view_get_hport", 0).real() - 32);
            drawn += call.args[2].text();
        }
        const std::vector<RecordedCall> colours = recorder.CallsOf("draw_set_colour");
        // A frame without text need not set a colour, so the check applies only when something was
        // drawn. 16777215 is 0xFFFFFF.
        if (!drawn.empty()) {
            EXPECT_TRUE(!colours.empty() && colours.front().args[0].real() == 16777215) << "drawn in white";
        }
        return drawn;
    }
};

TEST_F(LoadingLineTest, GrowsByOneCharacterEachFrameUntilTheWholeLineShows) {
    // char_limit starts at 8 and rises by one with each draw, so a value of 9 here means one draw.
    const double framesSoFar = GetVariable(obj::obj_localization_handler, var::char_limit).real() - 8;
    EXPECT_EQ(framesSoFar, 1) << "the handler drew once in the step that made it";
    EXPECT_EQ(DrawnFrame(), "Loading l");
    // Frame n shows n + 7 characters. The draw above was frame 2 with 9 characters and these are
    // frames 3 to 204, so frame 205 shows 212 and frame 206 all 213.
    Step(202);
    EXPECT_EQ(DrawnFrame(), kLoadingLine.substr(0, 212)) << "frame 205";
    EXPECT_EQ(DrawnFrame(), kLoadingLine) << "frame 206";
    EXPECT_EQ(DrawnFrame(), kLoadingLine);
    EXPECT_TRUE(static_cast<bool>(GetVariable(obj::obj_localization_handler, var::loaded)))
        << "it keeps drawing after the file is loaded";
}

TEST_F(LoadingLineTest, OutsideTheBootRoomItDrawsOnceMoreAndHides) {
    CallBuiltin("room_goto", 5);
    EXPECT_EQ(DrawnFrame(), "") << "the step that leaves room 0 ends before the draw";
    // Still nine characters, because the frame that ended without a draw did not advance the line.
    EXPECT_EQ(DrawnFrame(), "Loading l") << "once more in the new room";
    EXPECT_EQ(DrawnFrame(), "");
    EXPECT_EQ(DrawnFrame(), "");
}

} // namespace
} // namespace vornak::game::testing
