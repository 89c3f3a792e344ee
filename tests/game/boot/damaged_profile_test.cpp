/*
 * Checks what a profile load does with a file that holds no readable JSON object: the bytes move
 * unchanged to a .damaged copy, the player gets a notice and no new game starts. The tests write
 * profile1.vsav, step until the settings are applied, then set the handler's load_name and
 * load_game as the menu would, and step until the handler clears load_game. Outcomes are read from
 * the save folder, the log and data-store slot 0, where the notice key lies. The tests without a
 * parameter share the fixture and must not call GetParam.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/boot/damaged_profile.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/boot/game_state_test_constants.h"

namespace vornak::game::testing {
namespace {

/// A profile as the game writes it, for the damaged copies below.
const std::string kSavedProfile =
    R"({"level|current":"Necropolis","player|xp":12.0,"item|name":"sane's_bane","quest|stage":3.0})";

std::string Cut(const std::string& text) {
    // The saved profile is 91 characters long, so the first 45 stay and the text ends in
    // "player|xp":12. with the object still open.
    return text.substr(0, text.size() / 2);
}

std::string Flipped(std::string text) {
    // Changes the colon after the first key, 0x3A to 0x3B. The text must hold a colon, since find
    // would otherwise return npos as the index. The parameter is a copy, so kSavedProfile stays
    // whole.
    text[text.find(':')] ^= 0x01; // ':' becomes ';'
    return text;
}

/// Bytes of a fixed generator, quotes and braces among them.
std::string RandomBytes() {
    // The unsigned 32-bit state wraps around by definition, so each run yields the same 4096 bytes
    // and a failure can be repeated.
    std::string bytes;
    uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 16));
    }
    return bytes + "\"{}";
}

// Far beyond the 31 levels the data-store tests allow, so a reader that recursed once per level
// without a limit would risk running out of stack.
constexpr size_t kDeepNesting = 200000;

std::string DeeplyNested() {
    std::string text;
    for (size_t i = 0; i < kDeepNesting; ++i) {
        // Brackets are balanced and the innermost value is a plain 1, which leaves the depth as
        // the one reason to refuse the text.
        text += R"({"a|b":)";
    }
    return text + "1" + std::string(kDeepNesting, '}');
}

std::string DeepArrays() {
    return std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']');
}

struct DamagedCase {
    const char* name;
    std::string text;
    // Goes into the expected log line. Cases that leave it out expect this reason, so a new case
    // needs its own text only when the game gives another one.
    const char* why = "is no JSON object";
};

bool HasControlBytes(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be -61, below 0x20, and
        // be taken for a control byte.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

class DamagedProfileTest : public GameTest, public ::testing::WithParamInterface<DamagedCase> {
  protected:
    std::filesystem::path Profile(const std::string& suffix = "") const {
        return SaveGameFolder(SaveRoot()) / ("profile1.vsav" + suffix);
    }
    /// Boots until the settings are applied, when the menu may choose a profile.
    void BootToMenu() {
        Boot();
        for (int i = 0;
             i < kLoadCap && !static_cast<bool>(GetVariable(obj::obj_game_handler, var::loaded_settings));
             ++i) {
            Step();
        }
        // A failed ASSERT returns from this helper alone, not from the test that called it, so
        // later failures in the same test may merely follow from this one.
        ASSERT_TRUE(static_cast<bool>(GetVariable(obj::obj_game_handler, var::loaded_settings)));
    }
    /// Chooses the profile, as the menu does, and steps until its answer is handled.
    void Load() {
        // Name and flag are both set before the next Step, so the handler finds the name in place
        // when it sees the request.
        SetVariable(obj::obj_game_handler, var::load_name, Value("profile1"));
        SetVariable(obj::obj_game_handler, var::load_game, Value::Bool(true));
        for (int i = 0; i < kLoadCap && static_cast<bool>(GetVariable(obj::obj_game_handler, var::load_game));
             ++i) {
            Step();
        }
        ASSERT_FALSE(static_cast<bool>(GetVariable(obj::obj_game_handler, var::load_game)));
    }
};

TEST_P(DamagedProfileTest, IsKeptAsideByteForByteAndNoNewGameStarts) {
    const std::string& text = GetParam().text;
    WriteFile(Profile(), text);
    BootToMenu();
    Load();
    EXPECT_FALSE(std::filesystem::exists(Profile())) << "nothing is left to be written over";
    ASSERT_TRUE(std::filesystem::exists(Profile(".damaged")));
    EXPECT_EQ(ReadFile(Profile(".damaged")), text);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0) << "the new game waits for the player";
    EXPECT_FALSE(Logged("Game state empty (profile1)"));
    EXPECT_FALSE(Logged("Game state loaded (profile1)")) << "told damaged alone";
    // The data store has its own line for a text it can't read. It must be absent here, as the
    // handler's line below already tells the damage.
    EXPECT_TRUE(LogStartingWith("Data store: the text ").empty()) << "told once";
    const std::vector<std::string> refusal =
        LogStartingWith("Game state damaged (savegame/profile1.vsav " + std::string(GetParam().why) +
                        "), kept as savegame/profile1.vsav.damaged: ");
    ASSERT_EQ(refusal.size(), 1u);
    EXPECT_FALSE(HasControlBytes(refusal[0])) << "the excerpt is escaped: " << refusal[0];
    EXPECT_EQ(Script(scr_data_read, "notice", "key", "", 0).text(), "damaged_notice");
    for (const std::string& line : Log()) {
        // Matters most for the deep cases: DeepNesting alone is 1,600,001 characters, 7 for each
        // opening, 1 for each closing brace and the inner 1.
        EXPECT_LT(line.size(), 400u) << "the log holds excerpts, never the whole text";
    }
}

// Array is valid JSON, but its root is no object. Blank holds white space alone and counts as
// empty. DeepArrays also has an array as its root, yet must be told as too deep, so the depth
// reason wins over the shape. The last case puts a readable member first, which must not save the
// text.
INSTANTIATE_TEST_SUITE_P(
    Profiles, DamagedProfileTest,
    ::testing::Values(DamagedCase{"Cut", Cut(kSavedProfile)},
                      DamagedCase{"FlippedByte", Flipped(kSavedProfile)},
                      DamagedCase{"Array", R"([{"level|current":"Lorn"}])"},
                      DamagedCase{"Empty", "", "is empty"}, DamagedCase{"Blank", " \r\n\t", "is empty"},
                      DamagedCase{"NoBraces", "level current Lorn"}, DamagedCase{"Random", RandomBytes()},
                      DamagedCase{"DeepNesting", DeeplyNested(), "is nested too deep"},
                      DamagedCase{"DeepArrays", DeepArrays(), "is nested too deep"},
                      DamagedCase{"DeepArraysInAMember",
                                  R"({"level|current":"Shore","a|b":)" + DeepArrays() + "}",
                                  "is nested too deep"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedProfileTest, KeepsTheThreeLatestCopiesAndDropsTheOldest) {
    BootToMenu();
    // Every round moves the older copies up by one: after "third" the copies are third, second,
    // first, and "fourth" pushes "first" out. The file must be written anew each time because Load
    // moves it away.
    for (const char* text : {"first", "second", "third", "fourth"}) {
        WriteFile(Profile(), text);
        Load();
    }
    EXPECT_EQ(ReadFile(Profile(".damaged")), "fourth");
    EXPECT_EQ(ReadFile(Profile(".damaged.1")), "third");
    EXPECT_EQ(ReadFile(Profile(".damaged.2")), "second");
    EXPECT_FALSE(std::filesystem::exists(Profile(".damaged.3")));
}

TEST_F(DamagedProfileTest, TheSlotReadsDamagedUntilANewGameOnItIsSaved) {
    const GameCode code("damaged_profile_test", nullptr, nullptr);
    WriteFile(Profile(), Cut(kSavedProfile));
    BootToMenu();
    // The damaged file is already on disk, but the slot counts as damaged only after a load has
    // met it.
    EXPECT_FALSE(ProfileSlotIsDamaged(code, 1));
    Load();
    EXPECT_TRUE(ProfileSlotIsDamaged(code, 1));
    EXPECT_FALSE(ProfileSlotIsDamaged(code, 0));
    // The first load moved profile1.vsav away, so this one finds no file and takes the path of an
    // empty profile, which starts the new game.
    Load();
    EXPECT_TRUE(Logged("Game state empty (profile1)"));
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    Script(scr_game_save_file, "profile1");
    // The save is only queued by the script. The slot's state is checked once the queue has run
    // dry.
    for (int i = 0; i < kLoadCap && static_cast<bool>(Script(scr_file_used)); ++i) {
        Step();
    }
    EXPECT_FALSE(ProfileSlotIsDamaged(code, 1));
    EXPECT_EQ(ReadFile(Profile(".damaged")), Cut(kSavedProfile));
}

} // namespace
} // namespace vornak::game::testing
