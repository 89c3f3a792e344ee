/*
 * Drives the file handler's request queue: scripts ask for a save or a load and get back a slot
 * number, the handler serves the requests some steps later, and scr_file_open hands out a load's
 * text. Saves and loads share ten slots, and a request beyond them gets -1. Since nothing is
 * served without stepping, the tests fill the queue simply by asking repeatedly before the next
 * Step. Results are checked in the save folder, the log and the notice shown to the player.
 */
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "game/boot/player_notice.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

constexpr int kServeCap = 40; ///< the handler's timer and the engine's completion, with room to spare

class FileQueueTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        // Starts every test from a handler that has logged its init phase, which must happen
        // within 5 steps.
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: File handler", 5));
    }
    // The member hides the free function of the same name, so the call has to name the namespace.
    // Unqualified, it would find this member, which takes no argument.
    std::filesystem::path SaveGameFolder() const { return testing::SaveGameFolder(SaveRoot()); }
    void WriteSaveFile(const std::string& name, const std::string& text) const {
        WriteFile(SaveGameFolder() / name, text);
    }
    /// Steps until the load `id` has its answer, at most kServeCap steps.
    std::string AwaitOpen(const Value& id) {
        for (int i = 0; i < kServeCap; ++i) {
            const std::string text = Script(scr_file_open, id).text();
            // An empty text means no answer yet. A missing or empty file answers with one blank,
            // which ends the loop too. Opening comes before stepping, so an answer that already
            // waits costs no step, and it is used up by this call.
            if (!text.empty()) return text;
            Step();
        }
        return "";
    }
    bool StepUntilIdle() {
        for (int i = 0; i < kServeCap && static_cast<bool>(Script(scr_file_used)); ++i) {
            Step();
        }
        // False tells that requests were still open after kServeCap steps. Loads that are served
        // but not yet opened don't count as open.
        return !static_cast<bool>(Script(scr_file_used));
    }
};

TEST_F(FileQueueTest, ASavedTextLoadsBackWhole) {
    const std::string text = "{\"player|name\":\"sane's_bane\",\"é\":1}";
    const Value saveId = Script(scr_file_save, "round.vsav", text.c_str());
    EXPECT_TRUE(Logged("///////////// SAVE REQUESTED: round.vsav / ID: " + saveId.text()))
        << "the id is a slot number: " << saveId.real();
    ASSERT_TRUE(StepUntilIdle());
    // One completion for one save. The file itself is compared next, byte for byte, with the
    // apostrophe and the two-byte é in it.
    EXPECT_EQ(LogStartingWith("saved data status 1 error 0").size(), 1u);
    EXPECT_EQ(ReadFile(SaveGameFolder() / "round.vsav"), text);

    const Value loadId = Script(scr_file_load, "round.vsav", "savegame");
    // Asked before any step, this must give the empty text and leave the request alone, for
    // AwaitOpen still gets the answer afterwards.
    EXPECT_EQ(Script(scr_file_open, loadId).text(), "") << "no answer before the handler serves the queue";
    EXPECT_EQ(AwaitOpen(loadId), text);
    EXPECT_TRUE(Logged("/////FILE HANDLER:  File with ID " + loadId.text() + " was opened."));
    EXPECT_EQ(Script(scr_file_open, loadId).text(), "") << "an answer is handed out once";
}

TEST_F(FileQueueTest, ASaveThatCannotBeWrittenIsToldWithWhyAndTheNextSaveTriesAgain) {
    // A file where the save group's folder goes: no write lands below it, for root neither.
    std::filesystem::remove_all(SaveGameFolder());
    // With a plain file in the folder's place, opening anything below it fails with ENOTDIR, the
    // number expected in the log and the source of the words "Not a directory".
    WriteFile(SaveGameFolder(), "in the way");
    Script(scr_game_save_file, "profile3");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(Logged("saved data status 0 error " + std::to_string(ENOTDIR)));
    const std::vector<std::string> failed =
        LogStartingWith("/////FILE HANDLER:  File profile3.vsav with ID ");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed[0].ends_with(" could not be saved: Not a directory")) << failed[0];
    EXPECT_FALSE(Logged("Game state saved (profile3)")) << "a failed save is never logged as saved";
    // The notice is made of texts that load during the init phases, so its words can be compared
    // only after this line, for which up to 300 steps are allowed.
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Bestiary data", 300)) << "the texts are loaded";
    const GameCode code("file_queue_test", nullptr, nullptr);
    EXPECT_EQ(PlayerNotice_TakeFrame(code).text.text(), "The game could not be saved: Not a directory");

    // Only the blocking file is removed and no folder is made, so the second save has to create
    // the folder itself.
    std::filesystem::remove(SaveGameFolder());
    Script(scr_game_save_file, "profile3");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(Logged("Game state saved (profile3)"));
    EXPECT_TRUE(ReadFile(SaveGameFolder() / "profile3.vsav").starts_with("{"));
}

TEST_F(FileQueueTest, TheEleventhPendingRequestIsRefused) {
    for (int i = 0; i < 10; ++i) {
        // In a fresh queue the ids run from 0 to 9 in the order of asking. No step is taken in
        // between, so none of the slots is freed.
        EXPECT_EQ(Script(scr_file_load, ("f" + std::to_string(i)).c_str(), "savegame").real(), i);
    }
    EXPECT_EQ(Script(scr_file_load, "eleventh.vsav", "savegame").real(), -1);
    EXPECT_TRUE(Logged("/////FILE HANDLER:  No free request slot for eleventh.vsav, request refused."));
    EXPECT_EQ(Script(scr_file_save, "save.vsav", "x").real(), -1) << "saves share the ten slots";

    // f0 does not exist, hence the blank. Opening the answer frees slot 0 while the other nine
    // stay taken, so the next request must get 0 again.
    const std::string answer = AwaitOpen(0);
    EXPECT_EQ(answer, " ");
    EXPECT_EQ(Script(scr_file_load, "again.vsav", "savegame").real(), 0) << "an opened answer frees its slot";
}

TEST_F(FileQueueTest, ASaveTheFullQueueRefusesIsToldAndTheNextSaveIsWritten) {
    std::vector<Value> loads;
    for (int i = 0; i < 10; ++i) {
        loads.push_back(Script(scr_file_load, ("f" + std::to_string(i)).c_str(), "savegame"));
    }
    Script(scr_game_save_file, "profile3");
    EXPECT_TRUE(Logged("/////FILE HANDLER:  No free request slot for profile3.vsav, request refused."));
    // Opening the ten answers frees their slots. By then the handler has served the queue, so the
    // missing file below shows that the refused save was not kept for later.
    for (const Value& load : loads)
        EXPECT_EQ(AwaitOpen(load), " ");
    EXPECT_FALSE(std::filesystem::exists(SaveGameFolder() / "profile3.vsav"));
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Bestiary data", 300)) << "the texts are loaded";
    const GameCode code("file_queue_test", nullptr, nullptr);
    EXPECT_EQ(PlayerNotice_TakeFrame(code).text.text(), "The game could not be saved: the queue is full");

    // The same save is asked for again with free slots. The refusal must not have left anything
    // behind that blocks it.
    Script(scr_game_save_file, "profile3");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(Logged("Game state saved (profile3)"));
    EXPECT_TRUE(ReadFile(SaveGameFolder() / "profile3.vsav").starts_with("{"));
}

// Only the game's own save tells the player that the full queue refused it: the settings' and the
// editor's saves are refused with their log line alone, while a profile save refused by the same
// queue posts the notice.
TEST_F(FileQueueTest, ARefusedSettingsOrEditorSavePostsNoNotice) {
    struct RefusedSave {
        const char* what;
        ScriptFn save;
        // Compared with the end of the name in the refusal line. For the editor that is just the
        // extension, so the test does not depend on the rest of its file name.
        const char* file;
    };
    const RefusedSave quiet[] = {{"the settings' save", scr_settings_save, "settings.vsav"},
                                 {"the editor's save", scr_editor_save, ".VEdit"}};
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Bestiary data", 300)) << "the game handler is there";
    // Fills the ten slots with loads. No step follows in this test, so the queue stays full for
    // the two quiet saves and the profile's save alike.
    for (int i = 0; i < 10; ++i) {
        Script(scr_file_load, ("f" + std::to_string(i)).c_str(), "savegame");
    }
    // The editor saves from its console, whose instance reads the game's folder.
    CInstance* console = Instance_CreateLayerByName(obj::obj_debugger, 0, 0, "debug_instances");
    const GameCode code("file_queue_test", nullptr, nullptr);
    for (const RefusedSave& save : quiet) {
        RunAs(console, save.save);
        // Refusals add up in the log from one save to the next, so the last line belongs to the
        // save just made.
        const std::vector<std::string> refused =
            LogStartingWith("/////FILE HANDLER:  No free request slot for ");
        ASSERT_FALSE(refused.empty()) << save.what;
        EXPECT_TRUE(refused.back().ends_with(std::string(save.file) + ", request refused."))
            << refused.back();
        EXPECT_EQ(PlayerNotice_TakeFrame(code).alpha, 0) << save.what;
    }
    // The counter-check: with the same full queue this save does raise a notice, so the zeros
    // above mean silence and not a notice that could never show.
    Script(scr_game_save_file, "profile3");
    EXPECT_GT(PlayerNotice_TakeFrame(code).alpha, 0) << "the profile's save";
}

TEST_F(FileQueueTest, EmptyAndMissingFilesBothAnswerOneBlank) {
    WriteSaveFile("empty.vsav", "");
    const Value empty = Script(scr_file_load, "empty.vsav", "savegame");
    const Value missing = Script(scr_file_load, "missing.vsav", "savegame");
    // Both loads give the same blank, so a caller can tell a finished load from a waiting one,
    // whose text is empty. What sets the two apart is the log: the missing file alone has the line
    // that it could not be read.
    EXPECT_EQ(AwaitOpen(empty), " ");
    EXPECT_EQ(AwaitOpen(missing), " ");
    for (const Value& id : {empty, missing}) {
        EXPECT_TRUE(Logged("/////FILE HANDLER:  File with ID " + id.text() + " was opened."));
        EXPECT_TRUE(Logged("/////FILE HANDLER:  File with ID " + id.text() + " was empty."));
    }
    EXPECT_TRUE(
        Logged("/////FILE HANDLER:  File missing.vsav with ID " + missing.text() + " could not be read."));
    EXPECT_FALSE(
        Logged("/////FILE HANDLER:  File empty.vsav with ID " + empty.text() + " could not be read."));
}

TEST_F(FileQueueTest, TheQueueIsUsedUntilEverySaveAndLoadIsDoneAndEachAnswerFindsItsRequest) {
    WriteSaveFile("one.vsav", "first");
    WriteSaveFile("two.vsav", "second");
    const Value one = Script(scr_file_load, "one.vsav", "savegame");
    // Placed between the two loads, so the handler has to pass from a load to a save and back.
    Script(scr_file_save, "three.vsav", "third");
    const Value two = Script(scr_file_load, "two.vsav", "savegame");
    EXPECT_TRUE(static_cast<bool>(Script(scr_file_used)));
    // The ten steps are too few for the handler's timer, so the queue must still be in use.
    Step(10);
    EXPECT_TRUE(static_cast<bool>(Script(scr_file_used))) << "nothing is served before the timer runs out";
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(std::filesystem::exists(SaveGameFolder() / "three.vsav"));
    // Opened in the reverse order of asking: if answers were handed out by age and not by id, this
    // would give "first".
    EXPECT_EQ(Script(scr_file_open, two).text(), "second")
        << "answers wait, unopened, without keeping the queue busy";
    EXPECT_EQ(Script(scr_file_open, one).text(), "first");
}

} // namespace
} // namespace vornak::game::testing
