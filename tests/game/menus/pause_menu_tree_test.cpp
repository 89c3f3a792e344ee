/*
 * Checks how the pause menu's tree of menus is built from its surroundings: display size, system
 * type, profile files, globals, saved warp points and quests, and the current room. The usual path
 * is to set up those inputs, have the menu made or opened again, and compare the texts or
 * properties of the entries. Order matters, because the expected entries appear only after that
 * rebuild. A further test destroys the menu object and checks that its data structures go with it.
 */
#include <string>
#include <vector>

#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

// Adds the localised back text as the last entry, because the resolution menu ends with its back
// button. The sizes themselves are not translated.
std::vector<std::string> Sizes(std::initializer_list<const char*> sizes, const std::string& back) {
    std::vector<std::string> texts(sizes.begin(), sizes.end());
    texts.push_back(back);
    return texts;
}

TEST_F(PauseMenuTest, BuildsTheResolutionListFromTheDisplayAndTheSmallerPresets) {
    struct Case {
        int32_t width, height;
        std::vector<std::string> listed;
    };
    const std::string back = Localised("Pause", "back");
    // The display's own size comes first and is not repeated among the presets. A preset is listed
    // only if it fits: at 1920 x 1080 the 2560 x 1440 preset is missing, and at 1024 x 768 even
    // 1280 x 720 is too wide, which leaves one size and the back button.
    for (const Case& c :
         {Case{1920, 1080,
               Sizes({"1920 x 1080", "1366 x 768", "1440 x 900", "1600 x 900", "1280 x 720"}, back)},
          Case{3840, 2160,
               Sizes({"3840 x 2160", "1920 x 1080", "1366 x 768", "2560 x 1440", "1440 x 900", "1600 x 900",
                      "1280 x 720"},
                     back)},
          Case{1024, 768, Sizes({"1024 x 768"}, back)}}) {
        SCOPED_TRACE(c.width);
        // The fake display and the target size must be in place before Remake, since the list and
        // the highlighted row are worked out while the menu is made.
        FakeDisplay display(c.width, c.height);
        SetGlobal(var::target_resolution_width, 1600);
        SetGlobal(var::target_resolution_height, 900);
        Remake();
        EXPECT_EQ(MenuTexts(var::resolution_menu), c.listed);
        // Stops one short of the end to leave out the back button. In the first case row 3 is 1600
        // x 900 and has style 78 while the others keep 76; in the 1024 x 768 case no row matches
        // the target, so none is 78.
        for (int32_t i = 0; i + 1 < static_cast<int32_t>(c.listed.size()); ++i) {
            const Value entry = MenuVariable(var::button_res, i);
            const bool chosen = c.listed[static_cast<size_t>(i)] == "1600 x 900";
            EXPECT_EQ(Property(entry, ButtonProperty::style, 76).real(), chosen ? 78 : 76) << i;
        }
    }
}

TEST_F(PauseMenuTest, OnlyADesktopSystemGetsQuitAndTheDisplaySettings) {
    const std::string play = Localised("Pause", "play");
    const std::string options = Localised("Pause", "options");
    const std::string credits = Localised("Pause", "credits");
    const std::string back = Localised("Pause", "back");
    // System 0 stands for the desktop case and 14 for one without quit. The video menu shrinks
    // from five entries to two, the last of which is still back.
    for (int32_t os : {0, 14}) {
        SCOPED_TRACE(os);
        FakeOsType system(os);
        Remake();
        std::vector<std::string> main{play, options, credits};
        if (os == 0) main.push_back(Localised("Pause", "quit"));
        EXPECT_EQ(MenuTexts(var::main_menu), main);
        EXPECT_EQ(MenuTexts(var::video_menu).size(), os == 0 ? 5u : 2u);
        EXPECT_EQ(MenuTexts(var::video_menu).back(), back);
        EXPECT_EQ(MenuTexts(var::pause_menu).size(), 3u) << "the pause menu always has quit";
        // Row 1 is the options entry in both menus. The handles must differ, so a change to one of
        // these buttons does not reach the other.
        EXPECT_NE(Entry(MenuVariable(var::main_menu), 1).real(),
                  Entry(MenuVariable(var::pause_menu), 1).real())
            << "two options buttons";
    }
}

TEST_F(PauseMenuTest, ProfileSlotsSayEmptyUntilTheirFileExistsOrTheyAreInUse) {
    const std::string profile = Localised("Pause", "profile");
    const std::string empty = " (" + Localised("Pause", "empty") + ")";
    // Slot numbers start at 0 while the labels start at 1: the file for slot 0 takes the empty
    // mark off "1", and the key "3" written below takes it off "4". Six entries are five slots and
    // the back button.
    WriteProfile(0);
    Remake();
    std::vector<std::string> texts = MenuTexts(var::load_menu);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], profile + " 1");
    EXPECT_EQ(texts[1], profile + " 2" + empty);
    EXPECT_EQ(texts[4], profile + " 5" + empty);
    Script(scr_data_write, "profile_in_use", "3", 1, 4);
    // Entering the main-menu room is enough to refresh the labels here, without a Remake.
    EnterRoom(room::rm_main_menu);
    texts = MenuTexts(var::load_menu);
    EXPECT_EQ(texts[3], profile + " 4") << "in use by the settings";
    EXPECT_EQ(texts[1], profile + " 2" + empty);
}

TEST_F(PauseMenuTest, AudioSlidersMirrorTheirGlobals) {
    SetGlobal(var::gain_music, 0.8);
    Remake();
    const Value music = MenuVariable(var::button_music);
    // The slider keeps the global's own 0.8, unscaled. The factor 100 is a separate property, and
    // the global is tied to the slider by its name as text.
    EXPECT_EQ(Property(music, ButtonProperty::value).real(), 0.8);
    EXPECT_EQ(Property(music, ButtonProperty::global_name).text(), "gain_music");
    EXPECT_EQ(Property(music, ButtonProperty::style).real(), 77);
    EXPECT_EQ(Property(music, ButtonProperty::display_factor).real(), 100);
    EXPECT_EQ(Entry(MenuVariable(var::audio_menu), 1).real(), MenuVariable(var::button_ambiance).real());
}

TEST_F(PauseMenuTest, DestroyFreesEverySharedButtonOnceAndNothingElse) {
    Remake();
    const Value menus = MenuVariable(var::menu_list_all);
    ASSERT_EQ(Size(menus), 15);
    // The handles are collected before the destroy call, because the menus that list them are gone
    // afterwards. A button shared by several menus appears here more than once, which does no harm
    // as each handle is only asked whether it still exists.
    std::vector<Value> buttons;
    for (int32_t m = 0; m < Size(menus); ++m)
        for (int32_t b = 0; b < Size(Entry(menus, m)); ++b)
            buttons.push_back(Entry(Entry(menus, m), b));
    // A map that belongs to no menu. It must outlive the destroy call, which would not hold if
    // maps were freed wholesale.
    const Value unrelated = CallBuiltin("ds_map_create");
    CallBuiltin("instance_destroy", obj::obj_pause_menu);
    // The last argument of ds_exists is the kind of structure: 1 is a map, which is what a button
    // is, and 2 is a list, which is what the collection of menus is.
    for (const Value& button : buttons)
        EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", button, 1))) << button.real();
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", menus, 2)));
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("ds_exists", unrelated, 1)));
    // The empty warning log is the check on "once": the handles alone cannot show whether a shared
    // button was freed a second time.
    EXPECT_TRUE(LogStartingWith("[Warning]").empty());
}

/// A game state with three warp points: two enabled in levels that share a theme text, one
/// disabled, and quests 8 (started), 9 (started) and 10 (done).
class GeneratedMenusTest : public PauseMenuTest {
  protected:
    // The base set-up comes first because the writes and the quest handler need a running game.
    // Nothing here rebuilds the menus, so a test must call Reopen before it looks at the generated
    // ones.
    void SetUp() override {
        PauseMenuTest::SetUp();
        Write("Travel", "amount", 3);
        WriteWarp(0, "warp_a", "Shore", 1);
        WriteWarp(1, "warp_b", "Felfields", 0);
        WriteWarp(2, "warp_c", "Shore", 1);
        Write("Quest", "8", 0);
        Write("Quest", "9", 2);
        Write("Quest", "10", -1);
        // Creates the quest handler only when there is none yet, so that there is a single
        // instance to take the quest data.
        if (InstanceCount(obj::obj_quest_handler) == 0) Instance_CreateDepth(obj::obj_quest_handler, 0, 0, 0);
        const Value quests = CallBuiltin("ds_map_create");
        // The title is a prefix for text keys: "q8_" with "flavor" added gives "q8_flavor", the
        // key looked up for the first quest entry. Quest 10 is done and gets no title here.
        CallBuiltin("ds_map_add", quests, "8Title", "q8_");
        CallBuiltin("ds_map_add", quests, "9Title", "q9_");
        SetVariable(obj::obj_quest_handler, var::quest_data, quests, kNoArrayIndex);
    }
    static void Write(const char* section, const char* key, const Value& value) {
        Script(scr_data_write, section, key, value, 2);
    }
    // Spreads a warp point over three keys. For number 2 these are "2ID" = "warp_c", "2To" =
    // "Shore" and "warp_c" = 1: the enabled mark is stored under the id, not under the number.
    static void WriteWarp(int32_t n, const char* id, const char* level, int32_t enabled) {
        Write("Travel", (std::to_string(n) + "ID").c_str(), id);
        Write("Travel", (std::to_string(n) + "To").c_str(), level);
        Write("Travel", id, enabled);
    }
    // Builds the label expected for a travel entry, the level's name and the warp point's name
    // joined by ": ".
    static std::string Travel(const char* level, const char* warp) {
        return Script(scr_localization_get_text, "Level_Names", level).text() + ": " +
               Script(scr_localization_get_text, "Warp_Names", warp).text();
    }
};

TEST_F(GeneratedMenusTest, GroupsWarpPointsByThemeAndQuestsByTheirTitleAndRebuildsThemOnEachOpening) {
    const std::string back = Localised("Pause", "back");
    // The second round would show entries that were added to the earlier menus instead of
    // replacing them.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Reopen(var::main_menu);
        const std::string theme = Script(scr_localization_get_text, "Level_Themes", "Shore").text();
        // Warp points 0 and 2 both lead to Shore and so share one group. Warp point 1 is disabled,
        // so Felfields gets no group at all.
        EXPECT_EQ(MenuTexts(var::menu_travel_groups), (std::vector<std::string>{theme, back}));
        const Value area = MenuVariable(var::travel_menu, 0);
        EXPECT_EQ(Texts(area),
                  (std::vector<std::string>{Travel("Shore", "warp_a"), Travel("Shore", "warp_c"), back}));
        // The value is the warp point's number and not its row: row 1 holds warp point 2, because
        // the disabled number 1 was left out.
        EXPECT_EQ(Property(Entry(area, 1), ButtonProperty::value).real(), 2);
        EXPECT_EQ(Property(Entry(area, 1), ButtonProperty::background).real(), spr::spr_Shore_loading);
        EXPECT_EQ(MenuTexts(var::menu_quest).size(), 3u) << "quests 8 and 9 in their groups, then back";
        const Value mainQuest = MenuVariable(var::quest_menu, 0);
        EXPECT_EQ(Texts(mainQuest).front(),
                  Script(scr_localization_get_text, "MainQuest_Descriptions", "q8_flavor").text());
        EXPECT_EQ(Property(Entry(mainQuest, 0), ButtonProperty::action).real(), 40);
        // The 15 fixed menus, one travel area and two quest groups make 18. Menus kept from the
        // first opening would raise the count in the second.
        EXPECT_EQ(Size(MenuVariable(var::menu_list_all)), 15 + 1 + 2)
            << "no menu left from an earlier opening";
        EXPECT_EQ(MenuTexts(var::options_menu).front(), Localised("Pause", "language")) << "once, at the top";
        EXPECT_EQ(MenuTexts(var::options_menu).size(), 4u);
        EXPECT_EQ(MenuTexts(var::load_menu).back(), back) << "the shared back button survives";
    }
}

/// A hand-edited or damaged amount: a text ended the game at the first opening, and 10^9 held it
/// for ever in a loop over as many entries.
TEST_F(GeneratedMenusTest, ADamagedTravelAmountListsTheEntriesThere) {
    // None of these amounts matches the three stored entries, yet the list must be the same each
    // time. Even 1 must not hide warp point 2, so the entries found decide, not the amount.
    for (const Value& amount : {Value("x"), Value(1e9), Value(-1), Value(2.5), Value(1)}) {
        SCOPED_TRACE(amount.typeName());
        Write("Travel", "amount", amount);
        Reopen(var::main_menu);
        EXPECT_EQ(Texts(MenuVariable(var::travel_menu, 0)),
                  (std::vector<std::string>{Travel("Shore", "warp_a"), Travel("Shore", "warp_c"),
                                            Localised("Pause", "back")}));
    }
}

TEST_F(PauseMenuTest, TheLanguageEntryStandsFirstInTheOptionsOnlyInTheMainMenuRoom) {
    const std::string language = Localised("Pause", "language");
    ASSERT_EQ(MenuTexts(var::options_menu).front(), language);
    OpenIn(room::rm_empty, var::pause_menu);
    // Without the language entry the options hold three rows, against four in the main-menu room.
    EXPECT_EQ(MenuTexts(var::options_menu).size(), 3u);
    EXPECT_NE(MenuTexts(var::options_menu).front(), language);
    const Value titles = MenuVariable(var::menu_title_list);
    EXPECT_EQ(Entry(titles, Size(titles) - 1).text(), Localised("BATCH2", "pause"));
    // Asks for the pause menu as root on purpose: the room overrules the request. Coming back also
    // has to put the language entry in again, at the top and only once.
    OpenIn(room::rm_main_menu, var::pause_menu);
    EXPECT_EQ(MenuTexts(var::options_menu).front(), language);
    EXPECT_EQ(MenuTexts(var::options_menu).size(), 4u);
    EXPECT_EQ(MenuVariable(var::current_menu).real(), MenuVariable(var::main_menu).real())
        << "the main-menu room always starts at the main menu";
}

} // namespace
} // namespace vornak::game::testing
