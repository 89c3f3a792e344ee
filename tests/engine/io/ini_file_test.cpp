/*
 * Covers the ini parser and its text output directly through IniFile, then the ini_ built-ins,
 * which work on the ini that is open between ini_open and ini_close. A file that lies in the game
 * folder is read from there, while changes are written to the save folder at a flush or at close.
 * Parsed sections and keys are kept newest first, so the text written out has them in the reverse
 * of their order in the source.
 */
#include "engine/io/ini/ini_file.h"

#include "tests/engine/io/file_test_fixture.h"

#include <filesystem>

namespace vornak::test {
namespace {

using IniTest = FileTest;

struct ParseCase {
    const char* text;
    const char* section;
    const char* key;
    const char* expected; ///< null: the key is not stored
};

TEST_F(IniTest, ParsesValuesQuotesAndComments) {
    // Text after a closing quote is dropped, an empty value stores no key, a key before the first
    // header does not reach the section that follows, and a leading UTF-8 byte order mark is
    // skipped. An unclosed quote ends with its line.
    const ParseCase cases[] = {
        {"[s]\r\nk = v ; note\r\n", "s", "k", "v"},
        {"[s]\nk=\"a;b\" trailing\n", "s", "k", "a;b"},
        {"[s]\nk='quoted' # x\n", "s", "k", "quoted"},
        {"[s]\nk=  spaced value \t\n", "s", "k", "spaced value"},
        {"[s]\nk=\nnext=1\n", "s", "k", nullptr},
        {"[s]\nk= ; only a comment\n", "s", "k", nullptr},
        {"[s]\nk=v", "s", "k", "v"},
        {"k=before\n[s]\nk=after", "s", "k", "after"},
        {"[ spaced ]\nk=1", " spaced ", "k", "1"},
        {"[s] k=same line\n", "s", "k", "same line"},
        {"\xEF\xBB\xBF[s]\nk=1", "s", "k", "1"},
        {"[s]\nk=\"unterminated\nnext=2", "s", "k", "unterminated"},
        {"[s]\nk=1\n[broken\nx=2", "s", "k", "1"},
    };
    for (const ParseCase& c : cases) {
        IniFile ini;
        ini.ParseText(c.text);
        const IniFile::Key* key = ini.FindKey(c.section, c.key);
        // The marker keeps an absent key apart from one stored with an empty value.
        std::string got = key ? key->value : "<not stored>";
        EXPECT_EQ(got, c.expected ? c.expected : "<not stored>") << c.text;
    }
}

TEST_F(IniTest, AHeaderNotClosedOnItsLineStopsTheReadingThere) {
    const struct {
        const char* text;
        // Counted from 1, so a header left open after two good lines gives 3.
        size_t line;
        const char* kept; ///< the value of a|k read before the fault
    } cases[] = {
        {"[a]\nk=1\n[broken\nx=2\n[later]\ny=3\n", 3, "1"},
        {"[DEFAULT\r\nDebug=1\r\n[Windows]", 1, "-"},
        {"[a]\nk=1\n[open", 3, "1"},
    };
    for (const auto& c : cases) {
        IniFile ini;
        EXPECT_EQ(ini.ParseText(c.text), std::optional<size_t>(c.line)) << c.text;
        EXPECT_EQ(ini.ReadString("a", "k", "-"), c.kept) << c.text;
        EXPECT_EQ(ini.Sections().size(), c.line == 1 ? 0u : 1u) << "no section after the fault: " << c.text;
    }
}

TEST_F(IniTest, SectionsAreCaseSensitiveAndTheLaterDuplicateWins) {
    IniFile ini;
    ini.ParseText("[S]\nx=1\n[a]\nk=old\n[a]\nj=new\n");
    EXPECT_EQ(ini.FindSection("s"), nullptr);
    EXPECT_NE(ini.FindSection("S"), nullptr);
    // Lookup stops at the newest [a], which holds only j; the older block is not searched for k
    // but still appears in Text().
    EXPECT_EQ(ini.FindKey("a", "k"), nullptr);
    EXPECT_EQ(ini.ReadString("a", "j", "-"), "new");
    EXPECT_EQ(ini.Text(), "[a]\r\nj=\"new\"\r\n[a]\r\nk=\"old\"\r\n[S]\r\nx=\"1\"\r\n");
}

TEST_F(IniTest, ValuesWithQuotesReadBackUnchanged) {
    IniFile written;
    // The comment signs and the outer spaces would be lost if these values were written without
    // quotes.
    const char* values[] = {"say \"hi\"", "it's", "a;b#c", "  padded  ", "plain"};
    for (size_t i = 0; i < std::size(values); ++i)
        written.Write("q", "k" + std::to_string(i), values[i]);
    IniFile read;
    read.ParseText(written.Text());
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(read.ReadString("q", "k" + std::to_string(i), "<missing>"), values[i]);
}

TEST_F(IniTest, FileRoundTripReversesOrderAndWritesOnlyWhenModified) {
    WriteText(game + "settings.ini", "[a]\nx=1\ny=2\n");
    CallBuiltin("ini_open", {Value("settings.ini")});
    EXPECT_EQ(TextOf(CallBuiltin("ini_read_string", {Value("a"), Value("x"), Value("d")})), "1");
    EXPECT_EQ(TextOf(CallBuiltin("ini_close")), "[a]\r\ny=\"2\"\r\nx=\"1\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(save + "settings.ini")) << "unmodified: nothing written";

    // The first close wrote nothing, so this open reads the game folder's copy again.
    CallBuiltin("ini_open", {Value("settings.ini")});
    CallBuiltin("ini_write_real", {Value("a"), Value("z"), Value(1.5)});
    EXPECT_EQ(CallBuiltin("ini_read_real", {Value("a"), Value("z"), Value(0)}).real(), 1.5);
    EXPECT_EQ(TextOf(CallBuiltin("ini_read_string", {Value("a"), Value("missing"), Value(7)})), "7");
    CallBuiltin("ini_close");
    // The new key z goes in front, and the real is written with six decimals.
    EXPECT_EQ(ReadText(save + "settings.ini"), "[a]\r\nz=\"1.500000\"\r\ny=\"2\"\r\nx=\"1\"\r\n");
}

TEST_F(IniTest, FlushCommandWritesWithoutClosing) {
    CallBuiltin("ini_open", {Value("sub/flush.ini")});
    CallBuiltin("ini_write_string", {Value("s"), Value("k"), Value("v")});
    // This pair of section and key is a command: it writes the open ini at once and is not stored
    // as data.
    CallBuiltin("ini_write_string", {Value("SYSTEM_COMMAND"), Value("INI_FILE_FLUSH"), Value("NOW")});
    EXPECT_EQ(ReadText(save + "sub/flush.ini"), "[s]\r\nk=\"v\"\r\n");
    EXPECT_EQ(CallBuiltin("ini_section_exists", {Value("SYSTEM_COMMAND")}).real(), 0);
    EXPECT_EQ(CallBuiltin("ini_key_exists", {Value("s"), Value("k")}).real(), 1);
    CallBuiltin("ini_key_delete", {Value("s"), Value("k")});
    EXPECT_EQ(CallBuiltin("ini_key_exists", {Value("s"), Value("k")}).real(), 0);
    CallBuiltin("ini_section_delete", {Value("s")});
    EXPECT_EQ(TextOf(CallBuiltin("ini_close")), "");
    // Deleting the last section still counts as a change, so close replaces the file with an empty
    // one.
    EXPECT_EQ(ReadText(save + "sub/flush.ini"), "");
}

TEST_F(IniTest, AFailedWriteIsReportedAndTheNextFlushTriesAgain) {
    std::filesystem::create_directories(save + "blocked.ini"); // a folder where the file should go
    CallBuiltin("ini_open", {Value("blocked.ini")});
    CallBuiltin("ini_write_string", {Value("s"), Value("k"), Value("v")});
    ClearLines();
    CallBuiltin("ini_write_string", {Value("SYSTEM_COMMAND"), Value("INI_FILE_FLUSH"), Value("NOW")});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Unable to write ini file blocked.ini\n");

    // The failed flush must leave the ini marked as changed, or the second flush would have
    // nothing to write.
    std::filesystem::remove(save + "blocked.ini");
    CallBuiltin("ini_write_string", {Value("SYSTEM_COMMAND"), Value("INI_FILE_FLUSH"), Value("NOW")});
    EXPECT_EQ(ReadText(save + "blocked.ini"), "[s]\r\nk=\"v\"\r\n");
    CallBuiltin("ini_close");
}

TEST_F(IniTest, StringIniIsNeverWrittenAndMissingIniIsFatal) {
    CallBuiltin("ini_open_from_string", {Value("[s]\nk=v\n")});
    CallBuiltin("ini_write_string", {Value("s"), Value("k2"), Value("v2")});
    EXPECT_EQ(TextOf(CallBuiltin("ini_close")), "[s]\r\nk2=\"v2\"\r\nk=\"v\"\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(save));
    // A second close with no ini open returns empty text, whereas reading, writing or deleting
    // then ends in a fatal error.
    EXPECT_EQ(TextOf(CallBuiltin("ini_close")), "");
    EXPECT_TRUE(IsFatal([] { CallBuiltin("ini_read_string", {Value("s"), Value("k"), Value("")}); }));
    EXPECT_TRUE(IsFatal([] { CallBuiltin("ini_write_real", {Value("s"), Value("k"), Value(1)}); }));
    EXPECT_TRUE(IsFatal([] { CallBuiltin("ini_section_delete", {Value("s")}); }));
}

} // namespace
} // namespace vornak::test
