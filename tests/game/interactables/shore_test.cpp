/*
 * Plays the level Shore through its loader and checks what a prayer at the shrine stores, what a
 * reload brings back and how the exit hands over to the next level. Prayers are staged: SetPlayer
 * puts the player's position, action and frame in place, then the shrine's step is called directly
 * and the results are read from the data store, the experience counter or the profile file. The
 * load has to come first, since both helpers work on instances the level creates. Reloads pass
 * false, which keeps what was stored before.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/level/loader_test.h"

// The demo level "Shore" played as the game plays it: its shrine, its exit and the arrival of a
// warp, loaded through the level loader.
namespace vornak::game::testing {
namespace {

// The shrine's position is also part of its keys, as in Shrine672.1024, so changing these
// constants means changing the literal keys in the tests too.
constexpr double kShrineX = 672;
constexpr double kShrineY = 1024;
// A prayer needs both the action and the frame: the tests that expect one set 15 and 9 together.
constexpr double kPrayAct = 15;
constexpr double kPrayerFrame = 9;

class ShoreTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        MakeBlessingCards();
        PrepareToPlay();
    }
    static CInstance* Player() { return FirstOf(obj::obj_player); }
    // Reads with -1 as the fallback, so a key that was never written can be told from one that
    // holds 0.
    static double Stored(const char* section, const char* key) {
        return Script(scr_data_read, section, key, -1, 2).real();
    }
    /// The player at (x, y) in its action `act` at frame `frame`, as the shrine's next Step reads it.
    static void SetPlayer(double x, double y, double act, double frame) {
        const int32_t player = Player()->id;
        SetVariable(player, var::x, x);
        SetVariable(player, var::y, y);
        SetVariable(player, var::current_act, act);
        SetVariable(player, var::image_index, frame);
    }
    /// The shrine's Step with the player as set: the player's own pray action is not the shrine's.
    static void ShrineStep() {
        CInstance* shrine = FirstOf(obj::obj_shrine);
        // Calling the event directly runs no other object's step, so the values SetPlayer wrote
        // are still in place when the shrine reads them.
        obj_shrine_Step_0(shrine, shrine);
    }
    // A file that does not exist yet reads as an empty string, which lets a caller poll until the
    // save has landed.
    std::string SavedProfile() const {
        std::ifstream file(SaveRoot() / "Vornak" / "savegame" / "Profile1.vsav", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ShoreTest, APrayerAtTheShrineSavesAndTheReloadedLevelStartsBelowIt) {
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_shrine), 1);
    const CInstance* shrine = FirstOf(obj::obj_shrine);
    EXPECT_EQ(GetVariable(shrine->id, var::x).real(), kShrineX);
    EXPECT_EQ(GetVariable(shrine->id, var::y).real(), kShrineY);
    // Taken as a baseline, so the checks measure the gain of the prayer whatever the level's start
    // gives.
    const double xp = GetVariable(obj::obj_levelup_handler, var::player_xp).real();

    // Forty pixels to the side is within the shrine's reach; another test uses 200 for a player
    // outside it.
    SetPlayer(kShrineX + 40, kShrineY, kPrayAct, kPrayerFrame);
    ShrineStep();
    EXPECT_EQ(Stored("Shore", "Shrine672.1024"), 1);
    EXPECT_EQ(Stored("level", "spawn_x"), kShrineX);
    EXPECT_EQ(Stored("level", "spawn_y"), kShrineY + 32);
    EXPECT_EQ(Script(scr_data_read, "level", "RecentShrine", "", 2).text(), "Shore672.1024");
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), xp + 1000);
    EXPECT_EQ(Stored("player", "xp"), xp + 1000) << "the prayer's save holds its experience";
    EXPECT_EQ(GetVariable(shrine->id, var::activated).real(), 1);
    EXPECT_TRUE(Logged("Game state saved (Profile1)"));
    // The log reports the save before the file need be on disk, so the game is stepped until the
    // key turns up. Thirty steps is the limit, after which the check below fails with the file's
    // content.
    for (int i = 0; i < 30 && SavedProfile().find("Shrine672.1024") == std::string::npos; ++i)
        Step();
    EXPECT_THAT(SavedProfile(), ::testing::HasSubstr("Shrine672.1024")) << "written by the file queue";

    const double xpBefore = GetVariable(obj::obj_levelup_handler, var::player_xp).real();
    // The same prayer again at the shrine that is now activated; the player is set anew so that
    // nothing but the activation can withhold the reward.
    SetPlayer(kShrineX + 40, kShrineY, kPrayAct, kPrayerFrame);
    ShrineStep();
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), xpBefore)
        << "experience only once";

    // The reload has to find the arrival stored by the prayer: 672 across and 1024 + 32 = 1056
    // down, just below the shrine.
    LoadLevel("Shore", false);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    EXPECT_EQ(GetVariable(Player()->id, var::x).real(), kShrineX);
    EXPECT_EQ(GetVariable(Player()->id, var::y).real(), kShrineY + 32);
}

// What the player holds at the prayer comes back with the level's next load, in its cell and in the
// new inventory window; an item taken after the prayer's save does not.
TEST_F(ShoreTest, TheItemsOfThePrayersSaveAreThereWhenTheLevelIsEnteredAgain) {
    constexpr double kThimble = 17;
    constexpr double kRune = 19;
    // Asks for the list on each call, so after the reload it names the list of the inventory then
    // in use and not a handle from before.
    const auto items = [] { return Script(scr_inventory_get_property, GetGlobal(var::player_inventory), 2); };
    const auto give = [](double id) {
        // An item is made from its looked-up id and then added to the player's inventory, so
        // giving one changes the live inventory and not the save.
        Script(scr_inventory_item_add, GetGlobal(var::player_inventory),
               Script(scr_item_create, Script(scr_item_find_id, id)));
    };
    LoadLevel("Shore", true);
    give(kThimble);
    SetPlayer(kShrineX + 40, kShrineY, kPrayAct, kPrayerFrame);
    ShrineStep();
    // Added after the shrine's save, so two items are held at this point but just the thimble is
    // stored.
    give(kRune);
    ASSERT_EQ(CallBuiltin("ds_list_size", items()).real(), 2);

    LoadLevel("Shore", false);
    ASSERT_EQ(CallBuiltin("ds_list_size", items()).real(), 1) << "the rune came after the save";
    const Value thimble = CallBuiltin("ds_list_find_value", items(), 0);
    EXPECT_EQ(Script(scr_item_get_id, thimble).real(), kThimble);
    // The same item has to sit in the grid's first cell as well as in the list, since the two are
    // separate views of one inventory.
    EXPECT_EQ(Script(scr_inventory_grid_get_item, GetGlobal(var::player_inventory), 0, 0), thimble);
    const int32_t window = GetVariable(Player()->id, var::inventory_window).int32();
    // Entry 2 is the item list, the same index the lambda above asks for; equality shows that the
    // window refers to this very list.
    EXPECT_EQ(GetVariable(window, var::player_inventory).at(2), items())
        << "the window shows the loaded grid";
}

// One case of the reward test: the slot and level written to the store, and the experience one
// prayer must then add. The rows with a slot fit 1000 + 100 * (level + 1), so level 0 gives 1100
// and level 2 gives 1300; slot -1 means not equipped and leaves 1000.
struct LearnedRow {
    double slot;
    double level;
    double reward;
};

// Entering the level restores the player's saved values before the checkpoint refills them, and
// gives the player its inventory window, as the intro's does.
TEST_F(ShoreTest, TheStoneOfDibromWaitsUnlinkedOnTheStartRowRightOfTheLoot) {
    LoadLevel("Shore", true);
    std::vector<const CInstance*> stones;
    for (const CInstance* chest : InstancesOf(obj::obj_interactable_loot)) {
        // Other loot shares this object, so the stone is told apart by its sprite.
        if (GetVariable(chest->id, var::sprite_index).real() == spr::spr_1706) stones.push_back(chest);
    }
    ASSERT_EQ(stones.size(), 1);
    EXPECT_EQ(GetVariable(stones[0]->id, var::x).real(), 1152);
    EXPECT_EQ(GetVariable(stones[0]->id, var::y).real(), GetVariable(Player()->id, var::y).real());
    // -1 stands for no links, the same value a spike heart without links gets.
    EXPECT_EQ(GetVariable(stones[0]->id, var::linked_with).real(), -1);
}

TEST_F(ShoreTest, TheEnteringPlayerGetsItsSavedValuesAndItsInventoryWindow) {
    // Both values are written before the load, and differ from what a refill would leave, so they
    // can show which of the two the player received.
    Script(scr_data_write, "player", "potions", 1, 2);
    Script(scr_data_write, "player", "sanity", 35, 2);
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    EXPECT_EQ(GetVariable(Player()->id, var::health_potions).real(), 1);
    EXPECT_EQ(GetVariable(Player()->id, var::player_sanity).real(), 35);
    // The order shows in the two numbers: the player holds the stored 1 while the store now says
    // 2. Had the refill come first, the player would have entered with 2.
    EXPECT_EQ(Stored("player", "potions"), 2) << "the checkpoint refills the store to the starting count";
    ASSERT_EQ(InstanceCount(obj::obj_inventory_window), 1);
    EXPECT_EQ(GetVariable(Player()->id, var::inventory_window).real(),
              FirstOf(obj::obj_inventory_window)->id);
}

TEST_F(ShoreTest, TheFirstPrayerAtAShrineEarnsMoreWithTheLearnedBlessingEquipped) {
    LoadLevel("Shore", true);
    double x = 760; // three shrines side by side inside the view around the player's start
    // The slot and level are written before each prayer, because the reward is worked out in the
    // shrine's step.
    for (const LearnedRow row : {LearnedRow{-1, 0, 1000}, LearnedRow{0, 0, 1100}, LearnedRow{0, 2, 1300}}) {
        Script(scr_data_write, "blessing", "learnedslot", row.slot, 2);
        Script(scr_data_write, "blessing", "learnedlvl", row.level, 2);
        // Each row gets a new shrine, at 760, 820 and 880, because a shrine pays its experience
        // just once.
        CInstance* shrine =
            Instance_CreateLayerByName(obj::obj_shrine, static_cast<float>(x), 1200, "Asset_instances");
        SetPlayer(x, 1200 + 40, kPrayAct, kPrayerFrame);
        const double xp = GetVariable(obj::obj_levelup_handler, var::player_xp).real();
        // Called on this shrine by hand; ShrineStep would pick one through FirstOf and not by the
        // row.
        obj_shrine_Step_0(shrine, shrine);
        EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), xp + row.reward) << row.level;
        x += 60;
    }
}

TEST_F(ShoreTest, AShrineOnlyOffersItsPrayerToAPlayerInReach) {
    LoadLevel("Shore", true);
    const double xp = GetVariable(obj::obj_levelup_handler, var::player_xp).real();
    // The action and frame are those of a valid prayer, so distance is the one thing left that can
    // refuse it.
    SetPlayer(kShrineX + 200, kShrineY, kPrayAct, kPrayerFrame);
    ShrineStep();
    EXPECT_EQ(Stored("Shore", "Shrine672.1024"), -1);
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real(), xp);
    SetPlayer(kShrineX + 40, kShrineY, 0, 0);
    // Cleared first, so that a 1 afterwards can come from nothing but the shrine's step.
    SetVariable(Player()->id, var::can_pray, 0);
    ShrineStep();
    EXPECT_EQ(GetVariable(obj::obj_player, var::can_pray).real(), 1) << "in reach and not praying: the offer";
}

// The praying pose stands in the walking pose's box: a prayer begun below the shrine at the edge of
// its reach is the shrine's at its prayer frame, and one a pixel further off is none.
TEST_F(ShoreTest, APrayerBegunAtTheEdgeOfTheReachBelowTheShrineIsReachedAtItsPrayerFrame) {
    constexpr double kWalkingSprite = spr::spr_1108;
    constexpr double kReach = 16;
    LoadLevel("Shore", true);
    const int32_t player = Player()->id;
    const double shrineBottom = GetVariable(FirstOf(obj::obj_shrine)->id, var::bbox_bottom).real();
    const auto box = [player] {
        return std::vector<double>{
            GetVariable(player, var::bbox_left).real(), GetVariable(player, var::bbox_top).real(),
            GetVariable(player, var::bbox_right).real(), GetVariable(player, var::bbox_bottom).real()};
    };
    // The sprite is set before any measuring, because the bounding box follows from it.
    SetVariable(player, var::sprite_index, kWalkingSprite);
    // Standing on the shrine's row gives the box a known y to measure from. The formula below then
    // moves the player by the gap between its top and the wanted line. If the shrine's bottom were
    // 1040 and the player's top 1000, edge would be 1024 + 1040 + 16 - 1 - 1000 = 1079, which
    // brings the top to 1055, 15 below the shrine.
    SetPlayer(kShrineX, kShrineY, 0, 0);
    // Where the walking player's box stands one pixel inside the reach below the shrine.
    const double edge = kShrineY + shrineBottom + kReach - 1 - GetVariable(player, var::bbox_top).real();
    SetPlayer(kShrineX, edge, 0, 0);
    SetVariable(player, var::can_pray, 0);
    ShrineStep();
    ASSERT_EQ(GetVariable(player, var::can_pray).real(), 1) << "the walking player stands in reach";
    // Kept for comparison with the praying pose at the same place.
    const std::vector<double> walking = box();

    SetVariable(player, var::sprite_index, spr::spr_player_pray);
    // The miss has to be tried before the hit: a prayer that succeeds stores the key, and the
    // check for -1 could no longer tell anything.
    SetPlayer(kShrineX, edge + 1, kPrayAct, kPrayerFrame);
    ShrineStep();
    EXPECT_EQ(Stored("Shore", "Shrine672.1024"), -1) << "a pixel further off, out of reach";

    SetPlayer(kShrineX, edge, kPrayAct, kPrayerFrame);
    EXPECT_EQ(box(), walking) << "the praying pose keeps the walking pose's box";
    ShrineStep();
    EXPECT_EQ(Stored("Shore", "Shrine672.1024"), 1);
    // An accepted prayer also turns the pause menu to its shrine page.
    EXPECT_EQ(GetVariable(obj::obj_pause_menu, var::current_menu),
              GetVariable(obj::obj_pause_menu, var::menu_shrine));
}

TEST_F(ShoreTest, CrossingTheExitWarpsOnceAndFishingVillageLoads) {
    LoadLevel("Shore", true);
    // The level's exits are listed under Travel by number; the name found here is also the key
    // that later records the exit as used.
    EXPECT_EQ(Script(scr_data_read, "Travel", "0ID", "", 2).text(), "Shore-FishingVillage");
    // The exit lies far from the start: the level's activation window brings it in with the player.
    SetPlayer(3840, 1024, 0, 0);
    for (int i = 0; i < 30 && InstanceCount(obj::obj_warpto_FishingVillage) == 0; ++i)
        Step();
    ASSERT_EQ(InstanceCount(obj::obj_warpto_FishingVillage), 1);
    const CInstance* exit = FirstOf(obj::obj_warpto_FishingVillage);
    EXPECT_EQ(GetVariable(exit->id, var::warp_lines).real(), 1);
    EXPECT_EQ(InstanceCount(obj::obj_warp_line), 0) << "the line marker is read and removed";
    // At 3840 the player is near the exit but has not crossed its line, so no fade may have begun.
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0);

    // Moves the player from 3840 to 3936, across the exit's line, and one step has to notice it.
    SetPlayer(3936, 1024, 0, 0);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    EXPECT_EQ(GetVariable(exit->id, var::warped).real(), 1);
    EXPECT_EQ(Script(scr_data_read, "level", "current", "", 2).text(), "FishingVillage");
    EXPECT_EQ(Script(scr_data_read, "level", "previous", "", 2).text(), "Shore");
    // Was listed by name before; crossing sets its own key to 1.
    EXPECT_EQ(Stored("Travel", "Shore-FishingVillage"), 1);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::current_level).text(), "FishingVillage");
    // The player still stands beyond the line, so a second fade would appear here if the exit
    // tested it again.
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1) << "a warp that has started tests no line";

    // The fade has to run out before the next loader exists, hence the long limit of 400 steps.
    for (int i = 0; i < 400 && Loader() == nullptr; ++i)
        Step();
    ASSERT_NE(Loader(), nullptr) << "not back to the menu: the next level loads";
    EXPECT_EQ(GetVariable(Loader()->id, var::current_level).text(), "FishingVillage")
        << "world_warps_test.cpp follows every exit further";
}

} // namespace
} // namespace vornak::game::testing
