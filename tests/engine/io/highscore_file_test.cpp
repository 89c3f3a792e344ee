/*
 * Checks that the shared high score table survives encoding, saving, loading and decoding, and
 * what damaged bytes do to it. The tests fill the table in memory, then either go through a file
 * in the save area or build the bytes by hand and pass them to the decoder. The fixture resets the
 * table before each test, because its contents would otherwise carry over. The size word in the
 * data counts the complete file, including the eight header bytes.
 */
#include "engine/io/files/highscore_file.h"

#include <string>
#include <vector>

#include "engine/io/files/highscore.h"
#include "engine/io/files/load_save.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

class HighScoreFile : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        HighScore_Table() = HighScoreTable{};
    }

    /// Places named "n1".."n10" with scores 10, 20, ... 100.
    static void Fill() {
        for (int32_t i = 0; i < kHighScoreCount; ++i)
            HighScore_Table().entries[static_cast<size_t>(i)] = {"n" + std::to_string(i + 1), 10 * (i + 1)};
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const HighScoreEntry& entry : HighScore_Table().entries)
            names.push_back(entry.name + ":" + std::to_string(entry.score));
        return names;
    }
    static void Word(std::vector<uint8_t>& out, uint32_t word) {
        // The low byte goes first: 324 (0x144) is stored as 44 01 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
};

TEST_F(HighScoreFile, SavedAndReadBackTheSame) {
    Fill();
    HighScore_Table().modified = true;
    const std::vector<std::string> saved = Names();
    HighScore_Save(kHighScoreFile);
    EXPECT_FALSE(HighScore_Table().modified);
    // Emptied so that the names compared below can only come from the file.
    HighScore_Table() = HighScoreTable{};
    HighScore_Load();
    EXPECT_EQ(Names(), saved);
}

TEST_F(HighScoreFile, NamesArePaddedWithF0ToFourBytes) {
    HighScore_Table().entries[0] = {"abcde", 7};
    HighScore_Table().entries[1] = {"abcd", 8};
    const std::vector<uint8_t> bytes = HighScore_Encode();
    std::vector<uint8_t> expected = {'H', 'I', 'S', 'C'};
    // 8 header bytes, 16 for "abcde" (its 5 letters padded to 8), 12 for "abcd" and 8 for each of
    // the eight empty entries give 100.
    Word(expected, 8 + (4 + 8 + 4) + (4 + 4 + 4) + 8 * 8);
    Word(expected, 5);
    expected.insert(expected.end(), {'a', 'b', 'c', 'd', 'e', 0xF0, 0xF0, 0xF0});
    Word(expected, 7);
    Word(expected, 4);
    expected.insert(expected.end(), {'a', 'b', 'c', 'd'});
    Word(expected, 8);
    for (int i = 2; i < kHighScoreCount; ++i) {
        Word(expected, 0);
        Word(expected, 0);
    }
    EXPECT_EQ(bytes, expected);
}

TEST_F(HighScoreFile, ASizeFieldBeyondTheFileChangesNothing) {
    Fill();
    std::vector<uint8_t> bytes = HighScore_Encode();
    HighScore_Table() = HighScoreTable{};
    // Ten records of 12 bytes after the header make 128, so 129 fits in the one byte that is
    // changed.
    bytes[4] = static_cast<uint8_t>(bytes.size() + 1);
    HighScore_Table().modified = true;
    HighScore_Decode(bytes);
    EXPECT_EQ(HighScore_Table().entries[0].name, "");
    EXPECT_FALSE(HighScore_Table().modified);
}

TEST_F(HighScoreFile, ALongNameOrACutRecordStopsTheReading) {
    Fill();
    const std::vector<std::string> before = Names();
    std::vector<uint8_t> bytes = {'H', 'I', 'S', 'C'};
    Word(bytes, 0);
    Word(bytes, 1);
    bytes.insert(bytes.end(), {'x', 0xF0, 0xF0, 0xF0});
    Word(bytes, 999);
    Word(bytes, 300);
    bytes.resize(bytes.size() + 300, 'y');
    // The 324 bytes need two bytes of the size word, 0x44 here and 0x01 in the next.
    bytes[4] = static_cast<uint8_t>(bytes.size());
    bytes[5] = static_cast<uint8_t>(bytes.size() >> 8);
    HighScore_Decode(bytes);
    std::vector<std::string> expected = before;
    expected[0] = "x:999";
    // The rejected length still clears the name, while this score and the later entries keep what
    // Fill gave them.
    expected[1] = ":20";
    EXPECT_EQ(Names(), expected);

    Fill();
    std::vector<uint8_t> cut = HighScore_Encode();
    cut.resize(cut.size() - 2); // the last score is cut short
    cut[4] = static_cast<uint8_t>(cut.size());
    // Decoding clears this name although "n10" is complete in the bytes, because its score is not;
    // the 5 stays.
    HighScore_Table().entries[9] = {"kept", 5};
    HighScore_Decode(cut);
    EXPECT_EQ(HighScore_Table().entries[8].name, "n9");
    EXPECT_EQ(HighScore_Table().entries[9].name, "");
    EXPECT_EQ(HighScore_Table().entries[9].score, 5);
}

TEST_F(HighScoreFile, OnlyAChangedTableIsSavedAtShutdown) {
    Fill();
    HighScore_SaveIfChanged();
    EXPECT_FALSE(LoadSave_SaveFileExists(kHighScoreFile));
    HighScore_Table().modified = true;
    HighScore_SaveIfChanged();
    EXPECT_TRUE(LoadSave_SaveFileExists(kHighScoreFile));
}

} // namespace
} // namespace vornak::test
