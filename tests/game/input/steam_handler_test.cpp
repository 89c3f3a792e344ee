/*
 * The Steam handler runs here over a scripted client, and the tests compare the files in the save
 * area, the files in the client's cloud and the lines in the log. The boot itself reconciles cloud
 * and local profiles, so a test lays out its files and sets the client up before it calls
 * BootWith. After the boot a profile save goes through the file queue, and the handler's
 * profile_save names the profile that still waits to be copied to the cloud. Steps then drive the
 * queue, the copy and the screenshot requests.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/game/input/fake_steam_client.h"
#include "tests/game/input/input_test.h"

namespace vornak::game::testing {
namespace {

// Waits for queued work give up after this many steps, so a log line that never comes fails the
// test instead of hanging it.
constexpr int kStepCap = 100;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

/// The game with the Steam handler, Steam started over the scripted client before the boot
/// unless a test says otherwise, and the save area's files at hand.
class SteamHandlerTest : public InputTest {
  protected:
    // The base SetUp is left out on purpose of order: the boot belongs to BootWith, after the test
    // has prepared its files and client.
    void SetUp() override { Error_ResetState(); }
    void TearDown() override {
        m_steam.Stop();
        InputTest::TearDown();
    }

    /// Boots the game and runs its phases past the Steam handler's reconciliation.
    void BootWith(bool steam) {
        // Steam has to run before Boot, since the reconciliation happens during the boot and its
        // phases.
        if (steam) m_steam.Start((SaveRoot() / "vornak").string());
        Code_ClearErrorFlag();
        Boot();
        BootHandlers();
        ASSERT_EQ(InstanceCount(obj::obj_steam_handler), 1);
    }

    std::filesystem::path Saved(const std::string& path) const { return SaveRoot() / "Vornak" / path; }
    // The parent folders are made first because an output stream does not create them. Binary mode
    // keeps the bytes exactly as given, so they can be compared with the cloud's.
    void WriteSaved(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(Saved(path).parent_path());
        std::ofstream(Saved(path), std::ios::binary) << text;
    }
    // A missing file reads as an empty text, just like an empty one. Tests that care about the
    // difference ask the file system or check that the text is not empty.
    std::string ReadSaved(const std::string& path) const {
        std::ifstream file(Saved(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // Looking up a name the cloud does not have adds an empty entry for it. To show that a file is
    // absent, use count or empty on the map instead.
    std::string Cloud(const std::string& name) {
        const std::vector<uint8_t>& bytes = m_steam.client.files[name];
        return {bytes.begin(), bytes.end()};
    }
    // The profile waiting for its cloud copy; an empty text when none waits.
    static Value Pending() { return GetVariable(obj::obj_steam_handler, var::profile_save); }
    // Some data is written first so that the profile has content. The save is only queued here:
    // the file appears during later steps.
    static void SaveProfile(const char* profile) {
        Script(scr_data_write, "player", "level", 3, 2);
        Script(scr_game_save_file, profile);
    }

    FakeSteamClient m_steam;
};

// Each profile number is one case: 0 is only in the cloud, 1 has a damaged cloud file, 2 is in
// both with different contents, 3 is only local and 4 has an empty cloud file.
TEST_F(SteamHandlerTest, TheBootTakesTheCloudsProfilesAndUploadsTheLocalOnes) {
    const std::string cloudTwo = R"({"player|level":2})";
    const std::string cloudZero = "{'player|level':0}";
    WriteSaved("savegame/profile1.vsav", "local one");
    WriteSaved("savegame/profile2.vsav", "local two");
    // An older backup is already there, so the test also shows that it gives way to the file
    // replaced in this boot.
    WriteSaved("backup/profile2.vsav", "an older boot's");
    WriteSaved("savegame/profile3.vsav", "local three");
    WriteSaved("savegame/profile4.vsav", "local four");
    m_steam.client.files["profile0.vsav"] = Bytes(cloudZero);
    // The text stops after the colon, so it cannot be read as a profile.
    m_steam.client.files["profile1.vsav"] = Bytes(R"({"player|level":)");
    m_steam.client.files["profile2.vsav"] = Bytes(cloudTwo);
    m_steam.client.files["profile4.vsav"] = {};
    BootWith(true);

    EXPECT_EQ(ReadSaved("savegame/profile2.vsav"), cloudTwo);
    EXPECT_EQ(ReadSaved("backup/profile2.vsav"), "local two") << "the replaced file is the backup";
    EXPECT_EQ(ReadSaved("savegame/profile0.vsav"), cloudZero) << "a hand-written profile loads too";
    // Nothing local was replaced, so there was nothing to back up.
    EXPECT_FALSE(std::filesystem::exists(Saved("backup/profile0.vsav")));
    EXPECT_EQ(ReadSaved("savegame/profile1.vsav"), "local one") << "a damaged cloud file keeps the local one";
    // The rejected download leaves no working file beside the profile.
    EXPECT_FALSE(std::filesystem::exists(Saved("savegame/profile1.vsav.cloud")));
    EXPECT_FALSE(std::filesystem::exists(Saved("backup/profile1.vsav")));
    EXPECT_EQ(Cloud("profile3.vsav"), "local three");
    EXPECT_EQ(ReadSaved("savegame/profile4.vsav"), "local four") << "an empty cloud file keeps the local one";
    // The whole list is compared, so the order counts too: the profiles by number, then the quota
    // line.
    EXPECT_EQ(LogStartingWith("Steam -> "),
              (std::vector<std::string>{
                  "Steam -> Cloud profile (profile0.vsav) found, and loaded",
                  "Steam -> Cloud profile (profile1.vsav) is no profile, the local one is kept",
                  "Steam -> Cloud profile (profile2.vsav) found, and loaded",
                  "Steam -> Cloud profile saved profile3.vsav",
                  "Steam -> Cloud profile (profile4.vsav) is empty, the local one is kept",
                  "Steam -> Cloud quota: 400/1000"}));
}

// A local profile exists that would otherwise be uploaded, so the empty cloud shows that the whole
// reconciliation was left out.
TEST_F(SteamHandlerTest, WithTheCloudOffTheBootReconcilesNothing) {
    WriteSaved("savegame/profile1.vsav", "local one");
    m_steam.client.cloudForApp = false;
    BootWith(true);
    EXPECT_TRUE(m_steam.client.files.empty());
    EXPECT_TRUE(LogStartingWith("Steam -> ").empty());
}

TEST_F(SteamHandlerTest, OnlyTheLastProfileSavedIsCopiedOnceTheQueueIsIdle) {
    BootWith(true);
    SaveProfile("profile1");
    // The second save comes before any step, so its name replaces the first one while that still
    // waits.
    SaveProfile("profile2");
    EXPECT_EQ(Pending().text(), "profile2");
    ASSERT_TRUE(StepUntilLogged("Steam -> profile2 saved into the cloud", kStepCap));
    EXPECT_EQ(Pending().text(), "");
    EXPECT_EQ(Cloud("profile2.vsav"), ReadSaved("savegame/profile2.vsav"))
        << "copied after the save was written";
    // Two missing files would also compare as equal above, so the content is checked as well.
    EXPECT_FALSE(ReadSaved("savegame/profile2.vsav").empty());
    EXPECT_EQ(m_steam.client.files.count("profile1.vsav"), 0u);
    EXPECT_TRUE(LogStartingWith("Steam -> profile1").empty());
}

// The single line covers the boot too. The pending name is cleared, so the copy is given up and
// not kept for a later try, unlike the case without Steam.
TEST_F(SteamHandlerTest, ASaveWithTheAccountsCloudOffIsDroppedWithOneLine) {
    m_steam.client.cloudForAccount = false;
    BootWith(true);
    SaveProfile("profile1");
    Step(3);
    EXPECT_EQ(LogStartingWith("Steam -> "), std::vector<std::string>{"Steam -> Cloud saving not allowed"});
    EXPECT_EQ(Pending().text(), "");
}

TEST_F(SteamHandlerTest, WithoutSteamTheHandlerIsSilentAndTheCopyStaysPending) {
    BootWith(false);
    EXPECT_TRUE(Logged("-> Init Phase: Steam handler"));
    EXPECT_TRUE(Logged("-> Init Phase: Steam Cloud"));
    SaveProfile("profile2");
    Step(10);
    EXPECT_EQ(Pending().text(), "profile2");
    EXPECT_TRUE(LogStartingWith("Steam -> ").empty());
    EXPECT_TRUE(LogStartingWith("Steam screenshot").empty());
}

// A profile save the full file queue refuses writes no file, so the handler is not sent to copy
// one; the next save, once the queue has room, is copied as ever.
TEST_F(SteamHandlerTest, OnlyAProfileSaveTheQueueTookIsCopied) {
    BootWith(true);
    std::vector<Value> loads;
    // Ten loads take all the request slots. Their handles are kept, because the slots come free
    // only as the loads are followed to their end.
    for (int i = 0; i < 10; ++i) {
        loads.push_back(Script(scr_file_load, ("f" + std::to_string(i)).c_str(), "savegame"));
    }
    SaveProfile("profile1");
    ASSERT_TRUE(Logged("/////FILE HANDLER:  No free request slot for profile1.vsav, request refused."));
    EXPECT_EQ(Pending().text(), "") << "no profile named for a save that was refused";
    for (const Value& load : loads) {
        // The result is asked for before each step, so a load that has already finished costs no
        // further step.
        for (int i = 0; i < kStepCap && Script(scr_file_open, load).text().empty(); ++i) {
            Step();
        }
    }
    SaveProfile("profile2");
    EXPECT_EQ(Pending().text(), "profile2");
    ASSERT_TRUE(StepUntilLogged("Steam -> profile2 saved into the cloud", kStepCap));
    EXPECT_EQ(m_steam.client.files.count("profile1.vsav"), 0u);
    EXPECT_TRUE(LogStartingWith("Steam -> profile1").empty());
}

TEST_F(SteamHandlerTest, AScreenshotTakesTheFirstFreeNumberOfTheDay) {
    BootWith(true);
    // The date comes from the handler's own variables, so the folder matches the one it uses
    // without a second look at the clock. The casts drop the decimals that to_string would print
    // for a double.
    const std::string day =
        std::to_string(static_cast<int>(GetVariable(obj::obj_steam_handler, var::current_day).real())) + "." +
        std::to_string(static_cast<int>(GetVariable(obj::obj_steam_handler, var::current_month).real())) +
        "." + std::to_string(static_cast<int>(GetVariable(obj::obj_steam_handler, var::current_year).real()));
    const std::string folder = "Screenshots/" + day + "/";
    // Numbers 0 and 2 are taken, so the first request fills the gap at 1. Once 1 is written as
    // well, the second request goes on to 3.
    WriteSaved(folder + "Screenshot 0.png", "taken");
    WriteSaved(folder + "Screenshot 2.png", "taken");
    for (const char* expected : {"Screenshot 1.png", "Screenshot 3.png"}) {
        m_steam.client.QueueCallback(steam::kScreenshotRequested, steam::ScreenshotRequested_t{});
        const std::string line = "Steam screenshot requested: " + folder + expected;
        ASSERT_TRUE(StepUntilLogged(line, 3)) << line;
        // Headless there is no screen to save; the next request still finds the number taken.
        WriteSaved(folder + expected, "taken");
    }
    EXPECT_EQ(LogStartingWith("Steam screenshot requested: ").size(), 2u);
}

} // namespace
} // namespace vornak::game::testing
