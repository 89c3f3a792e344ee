/*
 * Builds localisation files from small JSON sources in a temporary folder and reads the results
 * back through the engine's decoder, so the output is judged by what the engine makes of it.
 * BuildLocalisationFile returns an empty string on success and a message otherwise, which is what
 * the tests compare. The fixture creates the folder before each test and removes it afterwards.
 * The last test needs no folder, as it parses a string directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/tools/localisation/decoded_table.h"
#include "tools/localisation/english_texts.h"
#include "tools/localisation/localisation_file.h"

namespace vornak::localisation::test {
namespace {

namespace fs = std::filesystem;

class LocalisationTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests in one
        // process share the path, so TearDown must remove it for the next to start empty.
        m_dir = fs::temp_directory_path() / ("localisation-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Source(const std::string& json) {
        const std::string path = (m_dir / "english.json").string();
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A second call replaces the first source, which keeps the folder at
        // one source file.
        std::ofstream(path, std::ios::binary) << json;
        return path;
    }
    std::string Output() const { return (m_dir / "vornak_localisation.txt").string(); }
    size_t FilesInFolder() const {
        return std::distance(fs::directory_iterator(m_dir), fs::directory_iterator());
    }

    fs::path m_dir;
};

TEST_F(LocalisationTool, WritesEachTextToTheBaseAndTheThreeEnglishSlots) {
    ASSERT_EQ(BuildLocalisationFile(Source(R"({"Pause": {"pause": "Paused", "back": "Back"},
                                                "BATCH2": {"pickup": "Picked up [NAME] \u00e9 \"x\""}})"),
                                    Output()),
              "");
    std::string error;
    const DecodedTable table = DecodeWithEngine(ReadFile(Output()), error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(table.size(), 2u);
    const DecodedEntry& pickup = table.at("BATCH2").at("pickup");
    ASSERT_EQ(pickup.size(), 24u);
    for (int slot = 0; slot < 24; ++slot) {
        const bool english = slot == 2 || slot == 3 || slot == 10 || slot == 17;
        // The other 20 slots must hold an empty string, not just any value: a slot decoded as a
        // non-string is nullopt, which does not equal "".
        EXPECT_EQ(pickup[slot], english ? "Picked up [NAME] \xC3\xA9 \"x\"" : "") << slot;
    }
    EXPECT_EQ(table.at("Pause").at("back").at(17), "Back");
    EXPECT_EQ(table.at("Pause").at("pause").at(3), "Paused");
}

TEST_F(LocalisationTool, RefusesBadTextsNamingWhereAndWritesNothing) {
    // Each message part must occur in the error. The case with \xFF is an ordinary literal because
    // a raw one would not turn the escape into a byte; that byte can never occur in valid UTF-8.
    const struct {
        const char* json;
        std::vector<const char*> message;
    } cases[] = {
        {R"(["Paused"])", {"not a JSON object"}},
        {R"("Paused")", {"not a JSON object"}},
        {R"({"Pause": ["Paused"]})", {"section \"Pause\"", "not an object"}},
        {R"({"Pause": {"pause": 3}})", {"section \"Pause\", key \"pause\"", "not a string"}},
        {R"({"Pause": {"pause": ["Paused"]}})", {"section \"Pause\", key \"pause\"", "not a string"}},
        {R"({"Pause": {"pause": null}})", {"section \"Pause\", key \"pause\"", "not a string"}},
        {R"({"Pause": {"back": "Back", "pause": ""}})", {"section \"Pause\", key \"pause\"", "empty"}},
        {R"({"Pause": {"pause": "Paused"})", {"end inside"}},
        {R"({"Pause": {"pause": 'Paused'}})", {"not valid JSON"}},
        {"{\"Pause\": {\"pause\": \"Pa\xFFused\"}}", {"not valid JSON"}},
        {R"({"Pause": {}} {"BATCH2": {}})", {"not valid JSON"}},
    };
    for (const auto& c : cases) {
        const std::string source = Source(c.json);
        const std::string error = BuildLocalisationFile(source, Output());
        EXPECT_THAT(error, ::testing::HasSubstr(source)) << c.json << ": " << error;
        for (const char* part : c.message)
            EXPECT_THAT(error, ::testing::HasSubstr(part)) << c.json << ": " << error;
        EXPECT_FALSE(fs::exists(Output())) << c.json;
        // The one file allowed is the source itself, so a leftover beside it would raise the count
        // to two.
        EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file is left: " << c.json;
    }
}

TEST_F(LocalisationTool, ARefusedSourceLeavesTheFileOfTheLastGoodBuild) {
    ASSERT_EQ(BuildLocalisationFile(Source(R"({"Pause": {"pause": "Paused"}})"), Output()), "");
    // The good content is read before the second Source call overwrites the input, and the
    // comparison then covers every byte.
    const std::string good = ReadFile(Output());
    EXPECT_NE(BuildLocalisationFile(Source(R"({"Pause": {"pause": ""}})"), Output()), "");
    EXPECT_EQ(ReadFile(Output()), good);
}

TEST_F(LocalisationTool, AMissingSourceIsReported) {
    const std::string missing = (m_dir / "absent.json").string();
    EXPECT_THAT(BuildLocalisationFile(missing, Output()), ::testing::HasSubstr(missing));
    EXPECT_FALSE(fs::exists(Output()));
}

// Both levels are given out of alphabetical order: "play" before "back", "Pause" before "BATCH2".
// A sorted container would put "play" at entries[1] and fail here. DecodedTable sorts its keys, so
// the order can't be checked through it.
TEST(EnglishTexts, KeepTheOrderOfTheSource) {
    const EnglishTexts texts =
        ReadEnglishTexts(R"({"Pause": {"play": "Play", "back": "Back"}, "BATCH2": {"on": "On"}})");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].name, "Pause");
    ASSERT_EQ(texts[0].entries.size(), 2u);
    EXPECT_EQ(texts[0].entries[1].key, "back");
    EXPECT_EQ(texts[0].entries[1].text, "Back");
    EXPECT_EQ(texts[1].entries[0].text, "On");
}

} // namespace
} // namespace vornak::localisation::test
