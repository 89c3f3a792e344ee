/*
 * Exercises the mapping text format from end to end: a line is parsed into a record, printed back,
 * stored in a list, found by GUID and applied to raw device values. Block parsing adds to a list
 * that outlives the test and that lookups search, so the fixture clears it before and after each
 * test. The expected strings also fix the order in which keys print and the platform used when a
 * line names none.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepad_mapping.h"

namespace vornak {
namespace {

// The fields are out of print order, with platform last and back in the middle, so printing has to
// reorder them instead of echoing the line.
constexpr const char* kDualShock4 =
    "4c05c405000000000000504944564944,Sony DualShock 4,a:b1,b:b2,y:b3,x:b0,start:b9,guide:b12,back:b13,"
    "leftstick:b10,rightstick:b11,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,dpleft:h0.8,dpdown:h0.4,"
    "dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a5,lefttrigger:a3,righttrigger:a4,platform:Windows,";

// The bytes stand in the same order as the hex digits of a line: Guid(0x4c, 0x05, 0xc4, 0x05)
// matches text that starts with 4c05c405.
std::array<uint8_t, 16> Guid(uint8_t v0, uint8_t v1, uint8_t p0, uint8_t p1) {
    return {v0, v1, p0, p1, 0, 0, 0, 0, 0, 0, 'P', 'I', 'D', 'V', 'I', 'D'};
}

class GamepadMappingTest : public ::testing::Test {
  protected:
    void SetUp() override { GamepadMapping_ClearList(); }
    void TearDown() override { GamepadMapping_ClearList(); }
};

TEST_F(GamepadMappingTest, PrintsInKeyOrderWithThePlatformFirst) {
    const auto mapping = GamepadMapping_Parse(kDualShock4);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(mapping->guid, "4c05c405000000000000504944564944");
    EXPECT_EQ(mapping->name, "Sony DualShock 4");
    EXPECT_EQ(
        GamepadMapping_ToText(*mapping),
        "4c05c405000000000000504944564944,Sony DualShock "
        "4,platform:Windows,a:b1,b:b2,x:b0,y:b3,leftshoulder:b4,"
        "rightshoulder:b5,lefttrigger:a3,righttrigger:a4,guide:b12,start:b9,leftstick:b10,rightstick:b11,"
        "dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a5,back:b13,");
}

TEST_F(GamepadMappingTest, PrintedTextParsesBackToTheSameRecord) {
    // Some values here sit one step below what the refusal test rejects: hat 3 against h4.1, mask
    // 15 against h0.16, button 127 against b128 and axis 7 against a8.
    for (const char* line :
         {kDualShock4, "g,n,a:+b1,leftx:-a0~,platform:linux", "g,Pad,dpup:h3.15,platform:Mac OS X,",
          "g,Pad,PLATFORM:Android,Back:b127,righty:a7"}) {
        const auto first = GamepadMapping_Parse(line);
        ASSERT_TRUE(first) << line;
        const std::string text = GamepadMapping_ToText(*first);
        const auto second = GamepadMapping_Parse(text);
        ASSERT_TRUE(second) << text;
        // Compares the two printed texts and not the input line, because printing normalises: it
        // drops signs and the tilde, reorders keys and adds a missing platform.
        EXPECT_EQ(GamepadMapping_ToText(*second), text);
        EXPECT_EQ(second->platform, first->platform) << line;
    }
}

TEST_F(GamepadMappingTest, SignsAndTildeAreAcceptedButNotWritten) {
    const auto mapping = GamepadMapping_Parse("g,n,leftx:b1,a:b1,leftx:a0");
    ASSERT_TRUE(mapping);
    // A repeated key takes its later value, so leftx ends as a0 and nothing of its earlier b1 is
    // printed.
    EXPECT_TRUE(GamepadMapping_ToText(*mapping).ends_with("platform:Windows,a:b1,leftx:a0,"));
    const auto signs = GamepadMapping_Parse("g,n,a:-b1,leftx:+a0~");
    ASSERT_TRUE(signs);
    EXPECT_TRUE(GamepadMapping_ToText(*signs).ends_with("platform:Windows,a:b1,leftx:a0,"));
}

TEST_F(GamepadMappingTest, FieldsThatEndOrSkipTheParse) {
    // Where b:b1 follows the odd field, its presence in the tail tells a field that was merely
    // skipped from one that ended the parse. Fields read before the end are kept in both cases.
    struct Case {
        const char* line;
        const char* printedTail; ///< what follows "g,n,platform:..." when printed
    } cases[] = {
        {"g,n,guide:,a:b0", "a:b0,"},                       // an empty value leaves its entry empty
        {"g,n,a:b0,stop,b:b1", "a:b0,"},                    // a field without ':' ends the line
        {"g,n,a:b0,,b:b1", "a:b0,"},                        // so does an empty field
        {"g,n,unknown:b5,b:b1", "b:b1,"},                   // unknown keys are skipped
        {"g,n,a:z1,b:b1", "b:b1,"},                         // unreadable values are skipped
        {"g,n,a:b,a:b1x,a:h0,a:h0.,a:h12.1,b:b1", "b:b1,"}, // and these are all unreadable
        {"g,n,", ""},
    };
    for (const Case& c : cases) {
        const auto mapping = GamepadMapping_Parse(c.line);
        ASSERT_TRUE(mapping) << c.line;
        EXPECT_EQ(GamepadMapping_ToText(*mapping), std::string("g,n,platform:Windows,") + c.printedTail)
            << c.line;
    }
}

TEST_F(GamepadMappingTest, LinesWithoutGuidAndNameOrWithIndicesOutOfRangeAreRefused) {
    // A readable index out of range refuses the whole line, unlike an unreadable value, which
    // costs only its own field. Buttons run from 0 to 127, axes from 0 to 7, hats from 0 to 3 and
    // hat masks from 1 to 15. The name also needs a comma after it, even when no fields follow:
    // "g,n," parses but "guid,name without comma" doesn't.
    for (const char* line : {"", "guid only", "guid,name without comma", "g,n,a:b128", "g,n,leftx:a8",
                             "g,n,dpup:h4.1", "g,n,dpup:h0.16", "g,n,dpup:h0.0", "g,n,a:b99999999999"})
        EXPECT_FALSE(GamepadMapping_Parse(line)) << line;
}

TEST_F(GamepadMappingTest, BlocksSkipCommentsAndBadLinesAndTheNewestLineWins) {
    const std::string block = "# comment\r\n"
                              "0102030400000000000050494456494f,Old,a:b0\r\n\r\n"
                              "bad line\n"
                              "0102030400000000000050494456494F,New,a:b2\n"
                              "0102030400000000000050494456494f,Linux only,a:b3,platform:Linux\n"
                              "0102030400000000000050494456494f,Out of range,a:b200";
    // Old, New and Linux only are counted, the last even though it is for another platform. The
    // comment, the blank line, the bad line and the line with button 200 add nothing.
    EXPECT_EQ(GamepadMapping_ParseBlock(block.data(), block.size()), 3);
    std::array<uint8_t, 16> guid = Guid(1, 2, 3, 4);
    // A last byte of 0x4f has a letter among its hex digits, so the block can spell one GUID as
    // both 4f and 4F. New uses the upper case form and is still found, while the list prints each
    // GUID as it was written.
    guid[15] = 0x4f;
    const CGamepadMapping* found = GamepadMapping_Find(guid);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "New"); // the Linux line is stored but never found here
    EXPECT_TRUE(found->inList);
    // Newest first. Old stays in the list behind New: a later line for the same GUID hides the
    // earlier one from lookups without removing it.
    EXPECT_EQ(GamepadMapping_ListText(), "0102030400000000000050494456494f,Linux only,platform:linux,a:b3,\n"
                                         "0102030400000000000050494456494F,New,platform:Windows,a:b2,\n"
                                         "0102030400000000000050494456494f,Old,platform:Windows,a:b0,\n");
    EXPECT_FALSE(GamepadMapping_Find(Guid(9, 9, 9, 9)));
}

TEST_F(GamepadMappingTest, BuiltinTextHoldsTheTwoDevicesItNames) {
    const std::string_view text = GamepadMapping_BuiltinText();
    EXPECT_EQ(GamepadMapping_ParseBlock(text.data(), text.size()), 2);
    const CGamepadMapping* f710 = GamepadMapping_Find(Guid(0x6d, 0x04, 0x19, 0xc2));
    ASSERT_TRUE(f710);
    EXPECT_EQ(f710->name, "Logitech F710 Gamepad");
    const CGamepadMapping* ds4 = GamepadMapping_Find(Guid(0x4c, 0x05, 0xc4, 0x05));
    ASSERT_TRUE(ds4);
    EXPECT_EQ(ds4->name, "Sony DualShock 4");
}

TEST_F(GamepadMappingTest, ApplyPutsMappedControlsFirstThenTheUnusedRawOnes) {
    const auto mapping =
        GamepadMapping_Parse("g,n,a:b1,lefttrigger:a2,dpup:h0.1,dpleft:h0.8,leftx:a0,lefty:b3,back:b9");
    ASSERT_TRUE(mapping);
    const std::vector<float> rawButtons{0.0f, 1.0f, 1.0f, 1.0f};
    const std::vector<float> rawAxes{-0.5f, 0.25f, 0.0f};
    const std::vector<int32_t> rawHats{1 | 2};
    std::vector<float> buttons, axes;
    GamepadMapping_Apply(*mapping, rawButtons, rawAxes, rawHats, buttons, axes);
    // A raw input leaves the trailing group only when it feeds an output of its own kind. Raw
    // button 3 drives lefty, an axis, and so still appears among the extra buttons; raw axis 2
    // drives a trigger, a button, and still appears among the extra axes.
    ASSERT_EQ(buttons.size(), 17u + 3u); // raw button 1 is used; 0, 2 and 3 follow
    EXPECT_EQ(buttons[0], 1.0f);         // a from raw button 1
    // The axis range from -1 to 1 is moved onto 0 to 1: (0 + 1) / 2 = 0.5 here, and (1 + 1) / 2 =
    // 1 for the full travel below.
    EXPECT_EQ(buttons[6], 0.5f);         // a trigger from a resting axis reads 0.5
    // The raw hat value 1 | 2 = 3 contains mask 1, used by dpup, but not mask 8, used by dpleft.
    EXPECT_EQ(buttons[12], 1.0f);        // up bit set
    EXPECT_EQ(buttons[14], 0.0f);        // left bit clear
    EXPECT_EQ(buttons[16], 0.0f);        // back names a button the device lacks
    EXPECT_EQ(std::vector<float>(buttons.begin() + 17, buttons.end()),
              (std::vector<float>{0.0f, 1.0f, 1.0f}));
    // leftx takes raw axis 0; the trigger's axis 2 and axis 1 stay unused and follow
    EXPECT_EQ(axes, (std::vector<float>{-0.5f, 1.0f, 0.0f, 0.0f, 0.25f, 0.0f}));

    const std::vector<float> fullTravel{0.0f, 0.0f, 1.0f};
    // Both output vectors still hold the first result, so index 6 can change to 1.0 only if the
    // call replaces their contents instead of appending.
    GamepadMapping_Apply(*mapping, rawButtons, fullTravel, rawHats, buttons, axes);
    EXPECT_EQ(buttons[6], 1.0f);
}

} // namespace
} // namespace vornak
