/*
 * Checks how the console cuts a typed line into coloured words, and how a name becomes an object
 * to spawn. Parse runs the parser as the console instance and turns its two-dimensional array into
 * Word records, which ExpectWords compares field by field. Colours depend on the state of the
 * game, so a test has to create the tester or write a save file before it parses. The drawing test
 * feeds the parser's array straight to the drawing script and expects the typed line back.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/files/save_area.h"
#include "game/facade/array_element.h"
#include "tests/game/devtools/console_test.h"

namespace vornak::game::testing {
namespace {

// Colours are numbers with red in the lowest byte and blue in the highest: 4235519 is 0x40A0FF, so
// red 255, green 160 and blue 64.
constexpr double kOrange = 4235519;
constexpr double kAqua = 16776960;
constexpr double kFuchsia = 16711935;
constexpr double kRed = 255;
constexpr double kYellow = 65535;
constexpr double kWhite = 16777215;
constexpr double kTeal = 8421376;
constexpr double kSilver = 12632256;

// One row of the parser's result. The separator is the character that ended the word, and it is
// empty when the line ended first.
struct Word {
    std::string text;
    double colour;
    std::string separator;
};

class ConsoleWordsTest : public ConsoleTest {
  protected:
    /// A file of the game's folder where the game finds it: in the save area.
    static void PutGameFile(const std::string& name) {
        // The name is appended to the working directory as it stands, so it has to bring its own
        // leading slash.
        const std::filesystem::path path(
            SaveArea_Global().MakeSavePath(SaveArea_Global().Roots().workingDirectory + name, 4096));
        // An ofstream makes no folders, so the parent has to exist before the write.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next parse looks for it.
        std::ofstream(path) << "{}";
    }
    std::vector<Word> Parse(const std::string& line) {
        const Value words = RunAs(FirstOf(obj::obj_debugger), scr_debug_command_parse, line);
        std::vector<Word> parsed;
        // Row i holds the text in column 0, the colour in column 1 and the separator in column 2.
        const int32_t rows = CallBuiltin("array_height_2d", words).int32();
        for (int32_t i = 0; i < rows; ++i)
            parsed.push_back({Element(words, ElementIndex(i, 0)).text(),
                              Element(words, ElementIndex(i, 1)).real(),
                              Element(words, ElementIndex(i, 2)).text()});
        return parsed;
    }
};

void ExpectWords(const std::vector<Word>& parsed, const std::vector<Word>& expected) {
    // A differing size leaves this helper here, which keeps the indexing below in range; the
    // caller's loop still goes on to its next line.
    ASSERT_EQ(parsed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed[i].text, expected[i].text);
        EXPECT_EQ(parsed[i].colour, expected[i].colour);
        EXPECT_EQ(parsed[i].separator, expected[i].separator);
    }
}

TEST_F(ConsoleWordsTest, LinesSplitAtBlanksAndPointsAndKeepQuotedPartsWhole) {
    struct Case {
        std::string line;
        std::vector<Word> words;
    };
    // A separator closes a word even when the word is empty, so "a  b" has an empty white word
    // between its two blanks, and three blanks give three rows with none after the last. The empty
    // line still gives one row. A quote at the start of a word turns it yellow, while one inside a
    // word merely keeps its blanks. Names are case-sensitive: "Spawn" is no command.
    const std::vector<Case> cases{
        {"", {{"", kSilver, ""}}},
        {"spawn Demon", {{"spawn", kOrange, " "}, {"Demon", kFuchsia, ""}}},
        {"set x 1.5", {{"set", kOrange, " "}, {"x", kSilver, " "}, {"1", kWhite, "."}, {"5", kWhite, ""}}},
        {"a  b", {{"a", kSilver, " "}, {"", kWhite, " "}, {"b", kSilver, ""}}},
        {"   ", {{"", kWhite, " "}, {"", kWhite, " "}, {"", kWhite, " "}}},
        {"fps ", {{"fps", kOrange, " "}}},
        {"\"a b.c\" x", {{"\"a b.c\"", kYellow, " "}, {"x", kSilver, ""}}},
        {"a\"b c\"", {{"a\"b c\"", kSilver, ""}}},
        {"\"open rest", {{"\"open rest", kYellow, ""}}},
        {"Spawn toggle hud", {{"Spawn", kSilver, " "}, {"toggle", kOrange, " "}, {"hud", kAqua, ""}}},
        {"scr_debug_message obj_player Item Shore",
         {{"scr_debug_message", kOrange, " "},
          {"obj_player", kRed, " "},
          {"Item", kSilver, " "},
          {"Shore", kFuchsia, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectWords(Parse(c.line), c.words);
    }
}

TEST_F(ConsoleWordsTest, AWordOfTheTesterIsAquaAndASaveFileTealButNoPathIsProbed) {
    EXPECT_EQ(Parse("set x")[1].colour, kSilver) << "no tester";
    CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_tester);
    EXPECT_EQ(Parse("set x")[1].colour, kAqua);
    PutGameFile("/savegame/profile7.vsav");
    PutGameFile("/outside.vsav");
    EXPECT_EQ(Parse("profile7")[0].colour, kTeal);
    // The quotes keep the two points from splitting the word, so the path reaches the colouring in
    // one piece.
    EXPECT_EQ(Parse("a\"/..\"/outside")[0].colour, kSilver) << "a word holding a path is never a file name";
}

TEST_F(ConsoleWordsTest, SpawnNamesGiveTheirObjectsAndOtherAssetsNone) {
    EXPECT_EQ(Script(scr_debug_get_spawn, "Crow").real(), obj::obj_enemy_crow);
    // "Item" is a spawn name whose object is called differently, while a full object name stands
    // for itself. A sprite's name exists as an asset but gives the same -1 as an unknown name.
    EXPECT_EQ(Script(scr_debug_get_spawn, "Item").real(), obj::obj_loot);
    EXPECT_EQ(Script(scr_debug_get_spawn, "obj_player").real(), obj::obj_player);
    EXPECT_EQ(Script(scr_debug_get_spawn, "spr_player_pray").real(), -1);
    EXPECT_EQ(Script(scr_debug_get_spawn, "nothing_at_all").real(), -1);
}

TEST_F(ConsoleWordsTest, DrawingALineGivesItsTextBack) {
    // The double blank comes back only if the empty word between the blanks is drawn with its
    // separator.
    for (const char* line : {"a  b", "spawn Demon", "set x 1.5", ""}) {
        SCOPED_TRACE(line);
        CInstance* console = FirstOf(obj::obj_debugger);
        EXPECT_EQ(
            RunAs(console, scr_debug_command_draw, 0, 0, RunAs(console, scr_debug_command_parse, line), 1, 1)
                .text(),
            line);
    }
}

} // namespace
} // namespace vornak::game::testing
