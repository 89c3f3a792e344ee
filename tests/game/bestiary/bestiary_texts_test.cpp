/*
 * Changes the localisation and checks what a table built over it contains, next to tests of the
 * shipped table. A table takes its texts when it is built, so SetText and RemoveText have to come
 * before Rebuilt, and Table still shows the texts of the boot. Expected descriptions are put
 * together from the same localisation by Text and Joined, so they hold no copies of the wording.
 */
#include <initializer_list>
#include <string>

#include "tests/game/bestiary/bestiary_test.h"

// The texts the table builds: the tutorial loop over the localisation's tutorial texts and the
// descriptions joined from dialogue lines.
namespace vornak::game::testing {
namespace {

// These three are category numbers, not counts.
constexpr int32_t kTutorials = 15;
constexpr int32_t kQuestItems = 11;
constexpr int32_t kFriends = 14;

class BestiaryTextsTest : public BestiaryTest {
  protected:
    // Puts an empty line between the texts, none before the first and none after the last. The
    // separator depends on whether something has been joined yet, so an empty first text would get
    // none after it.
    static std::string Joined(const char* section, std::initializer_list<const char*> keys) {
        std::string joined;
        for (const char* key : keys)
            joined += (joined.empty() ? "" : "\n\n") + Text(section, key);
        return joined;
    }
    // Joining n lines gives n - 1 separators, as long as no line contains an empty line itself.
    static double Separators(const std::string& text) {
        return CallBuiltin(builtin::string_count, "\n\n", Value(text)).real();
    }
};

TEST_F(BestiaryTextsTest, TheShippedTutorialsGiveNineteenPagesWithTheirIconsAndSpeeds) {
    // A row's position is the page number and its first value the tutorial number. They drift
    // apart because 6, 8, 18, 21 and 22 have no page: page 5 is Tutorial7, and 24 - 5 leaves 19
    // pages.
    const struct {
        int32_t tutorial;
        double icon, animSpeed;
    } pages[] = {{1, 1120, 0.23},  {2, 1108, 0.3},   {3, 1892, 0.4},   {4, 1154, 0.3},   {5, 1157, 0.3},
                 {7, 1893, 0.2},   {9, 1895, 0.38},  {10, 1894, 0.38}, {11, 1106, 0.35}, {12, 1901, 0.2},
                 {13, 1903, 0.25}, {14, 1735, 0.25}, {15, 1715, 0.25}, {16, 1897, 0.25}, {17, 1717, 0.25},
                 {19, 1906, 0.25}, {20, 1682, 0},    {23, 1741, 0},    {24, 1741, 0}};
    const Value table = Table();
    ASSERT_EQ(Amount(table, kTutorials).real(), std::size(pages) - 1);
    for (int32_t number = 0; number < static_cast<int32_t>(std::size(pages)); ++number) {
        const auto& page = pages[number];
        const std::string key = "Tutorial" + std::to_string(page.tutorial);
        EXPECT_EQ(Field(table, kTutorials, number, "").text(), key) << number;
        EXPECT_EQ(Field(table, kTutorials, number, "icon").real(), page.icon) << key;
        EXPECT_DOUBLE_EQ(Field(table, kTutorials, number, "anim_speed").real(), page.animSpeed) << key;
        // Cuts off the 8 letters of "Tutorial" to reach the number, so "Tutorial12" is looked up
        // as "tutorial12".
        EXPECT_EQ(Field(table, kTutorials, number, "name").text(),
                  Text("BATCH3", ("tutorial" + key.substr(8)).c_str()));
        EXPECT_TRUE(Undefined(Field(table, kTutorials, number, "frame"))) << key;
    }
    // Tutorial 22 has no page because its text is appended to the first one. Page 5 below shows
    // the usual case of a single text.
    EXPECT_EQ(Field(table, kTutorials, 0, "description").text(),
              Text("Tutorial_Texts", "Tutorial1") + "\n\n" + Text("Tutorial_Texts", "Tutorial22"));
    EXPECT_EQ(Field(table, kTutorials, 5, "description").text(), Text("Tutorial_Texts", "Tutorial7"));
}

TEST_F(BestiaryTextsTest, AGapInTheTutorialTextsEndsThePages) {
    RemoveText("Tutorial_Texts", "Tutorial12");
    const Value table = Rebuilt();
    // The pages left are 1 to 5, 7, 9, 10 and 11. These are nine, so the last number is 8.
    EXPECT_EQ(Amount(table, kTutorials).real(), 8);
    EXPECT_EQ(Field(table, kTutorials, 8, "").text(), "Tutorial11");
    EXPECT_TRUE(Undefined(At(table, "Tutorial13"))) << "no later number is tried";
}

TEST_F(BestiaryTextsTest, WithoutTutorialTwentyTwoThereIsNoTutorialPageAtAll) {
    RemoveText("Tutorial_Texts", "Tutorial22");
    const Value table = Rebuilt();
    // Undefined, and not 0, is expected: an amount of 0 would mean that one page had been filed.
    EXPECT_TRUE(Undefined(Amount(table, kTutorials)));
    EXPECT_EQ(Amount(table, kTutorials + 1).real(), 7) << "the rows after the loop are filed all the same";
}

TEST_F(BestiaryTextsTest, TheTutorialLoopStopsAtItsBoundWithAWarning) {
    // Together with the shipped texts this leaves no gap that would end the loop early. Tutorial
    // 1001 gets a text too, so its absence at the end proves that the bound stopped the loop and
    // not a missing text.
    for (int32_t tutorial = 25; tutorial <= 1001; ++tutorial)
        SetText("Tutorial_Texts", "Tutorial" + std::to_string(tutorial), "More");
    const Value table = Rebuilt();
    EXPECT_TRUE(Logged("[Warning] Bestiary tutorial loop stopped at 1000"));
    // There are 1000 - 5 = 995 pages, numbered from 0, so the amount and the last page number are
    // both 994.
    EXPECT_EQ(Amount(table, kTutorials).real(), 1000 - 5 - 1) << "1 to 1000 but 6, 8, 18, 21 and 22";
    EXPECT_EQ(Field(table, kTutorials, 994, "").text(), "Tutorial1000");
    EXPECT_EQ(Field(table, kTutorials, 994, "icon").real(), 1741);
    EXPECT_TRUE(Undefined(At(table, "Tutorial1001")));
}

TEST_F(BestiaryTextsTest, JoinedDescriptionsPutAnEmptyLineBetweenTheirLines) {
    const Value table = Table();
    // Each row gives the number of joined lines. Quest item 0 has 7 of them and so must contain 6
    // separators.
    const struct {
        int32_t category, number;
        double lines;
    } joined[] = {{kQuestItems, 0, 7}, {kFriends, 0, 7}, {kFriends, 1, 6}, {kFriends, 3, 5},
                  {kFriends, 4, 4},    {kFriends, 5, 5}, {kFriends, 6, 8}, {kFriends, 7, 2}};
    for (const auto& row : joined) {
        const std::string text = Field(table, row.category, row.number, "description").text();
        EXPECT_EQ(Separators(text), row.lines - 1) << row.category << "|" << row.number;
        EXPECT_FALSE(text.ends_with("\n")) << row.category << "|" << row.number;
    }
    const std::string marlin = Field(table, kFriends, 2, "description").text();
    // This description is kept out of the rows above because it also ends with a separator. Its
    // ten separators therefore belong to ten lines, where the others would have nine.
    EXPECT_EQ(Separators(marlin), 10);
    EXPECT_TRUE(marlin.ends_with(Text("Old_Fish_Man", "marlin_line14_done") + "\n\n"));
    EXPECT_EQ(Field(table, kFriends, 7, "description").text(),
              Joined("BATCH2", {"grove_drunkard_line1", "grove_drunkard_line2"}));
    EXPECT_EQ(Field(table, kFriends, 7, "name").text(), Text("BATCH3", "fearless_vagabond"));
}

TEST_F(BestiaryTextsTest, AMissingDialogueLineShowsItsPlaceholderInItsPlace) {
    RemoveText("Meet_Thalas", "thalas_line5");
    const Value table = Rebuilt();
    // Each call of Joined starts without a separator, so the ones around the placeholder are
    // written out. With it the text keeps its seven lines, which shows that a missing line is
    // neither dropped nor ends the description.
    const std::string expected = Joined("Meet_Thalas", {"thalas_line1", "thalas_line3", "thalas_line4"}) +
                                 "\n\n[Meet_Thalas | thalas_line5]\n\n" +
                                 Joined("Meet_Thalas", {"thalas_line6", "thalas_line7", "thalas_line14"});
    EXPECT_EQ(Field(table, kFriends, 0, "description").text(), expected);
}

} // namespace
} // namespace vornak::game::testing
