/*
 * Takes a placed loot through its stages: preparation in its alarm, a hidden wait, the pop-up on
 * activation, the landing and the pick-up. The helpers build on each other: one places and
 * prepares the loot, one calls its activation event directly, and one lets it fall until its glow
 * exists and then puts a player on it. The order counts, since the preset has to be there before
 * the alarm runs and the pick-up is tried on a loot that has landed.
 */
#include <vector>

#include "tests/game/interactables/interactables_test.h"

namespace vornak::game::testing {
namespace {

/// Frames of 30 steps a second, in which delta is 1 (to the microsecond).
constexpr int64_t kDeltaOneFrame = 33333;

class EditorLootTest : public ItemInteractablesTest {
  protected:
    /// A loot placed with `preset`, as its record's holder makes it, prepared by its Alarm 0.
    CInstance* Placed(double preset, double x = 300, double y = 300) {
        // The preset is set between creation and the step, so the alarm that runs in that step
        // finds it. With a preset that has no item the loot is gone on return, and the pointer
        // must not be used.
        CInstance* loot = Make(obj::obj_editor_loot, x, y, "Asset_instances");
        SetVariable(loot, var::preset_id, preset);
        Step();
        return loot;
    }
    static void Activate(CInstance* loot, double x, double y) {
        // The event takes the position from these two variables, so they are written before it is
        // called.
        SetVariable(loot, var::activator_x, x);
        SetVariable(loot, var::activator_y, y);
        obj_editor_loot_Other_20(loot, loot);
    }
    /// Activated at (x, y), the loot lands with its glow; the player stands on it at the pick-up's
    /// frame `frame`.
    CInstance* LandedUnderThePlayer(CInstance* loot, double x, double y, double frame) {
        Activate(loot, x, y);
        // The wait is bounded at 120 steps, so a loot that never lands makes a test fail instead
        // of hanging it.
        for (int i = 0; i < 120 && GetVariable(loot, var::my_glow).real() == 0; ++i)
            Step();
        // The loot lies 2 pixels below its activator (600 becomes 602), so `y + 2` puts the player
        // exactly on it. 14 is the action in which a loot is picked up.
        return PlayerAt(x, y + 2, 14, frame);
    }
};

TEST_F(EditorLootTest, ALootWithNoItemToCarryRemovesItselfInItsAlarm) {
    for (const double preset : {-1.0, 9999.0}) {
        Placed(preset);
        EXPECT_EQ(InstanceCount(obj::obj_editor_loot), 0) << "preset " << preset;
    }
}

TEST_F(EditorLootTest, APreparedLootShowsTheItemsIconButWaitsHiddenForItsActivation) {
    CInstance* loot = Placed(kSwordId);
    ASSERT_TRUE(Exists(loot->id));
    const Value item = GetVariable(loot, var::item);
    EXPECT_EQ(GetVariable(loot, var::setup).real(), 1);
    EXPECT_EQ(GetVariable(loot, var::draw_item).real(), 0);
    EXPECT_EQ(GetVariable(loot, var::unlock_id).real(), kSwordId);
    EXPECT_EQ(GetVariable(loot, var::sprite_index).real(), Script(scr_item_get_icon, item).real());
    EXPECT_EQ(GetVariable(loot, var::item_name).text(), Script(scr_item_get_name, item).text());
    Step(10);
    EXPECT_EQ(GetVariable(loot, var::z).real(), 24) << "a dormant loot does not fall";
    EXPECT_EQ(GetVariable(loot, var::my_glow).real(), 0);
}

TEST_F(EditorLootTest, AnActivatedLootPopsUpAtTheActivatorAndPeaksInItsFifthStep) {
    CInstance* loot = Placed(kSwordId);
    Activate(loot, 500, 600);
    EXPECT_EQ(GetVariable(loot, var::x).real(), 500);
    EXPECT_EQ(GetVariable(loot, var::y).real(), 602);
    // Each speed is 0.9 times the last plus 0.6: 0.9 * -3 + 0.6 = -2.1. The height changes by the
    // negated speed: 4 + 2.1 = 6.1. In the fifth step the speed turns positive and the height
    // falls, 7.951 - 0.0951 = 7.8559.
    const std::vector<double> zspeeds{-3, -2.1, -1.29, -0.561, 0.0951};
    const std::vector<double> heights{4, 6.1, 7.39, 7.951, 7.8559};
    for (size_t i = 0; i < heights.size(); ++i) {
        // The tables hold for a delta of 1, so each step is given that frame time explicitly.
        Step(1, kDeltaOneFrame);
        EXPECT_NEAR(GetVariable(loot, var::zspeed).real(), zspeeds[i], 1e-3) << i;
        EXPECT_NEAR(GetVariable(loot, var::z).real(), heights[i], 1e-3) << i;
    }
    for (int i = 0; i < 60 && GetVariable(loot, var::z).real() > 0; ++i)
        Step(1, kDeltaOneFrame);
    // The loop ends as soon as the height is no longer above 0; the resting height and the glow
    // are checked one step later.
    Step(1, kDeltaOneFrame);
    EXPECT_EQ(GetVariable(loot, var::z).real(), 0);
    EXPECT_EQ(GetVariable(loot, var::my_glow).real(), 1);
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), 1);
}

TEST_F(EditorLootTest, TheLandedLootGoesIntoTheInventoryAtTheFifthFrameOfThePickUp) {
    CInstance* loot = Placed(kSwordId);
    const Value inventory = GetGlobal(var::player_inventory);
    // The count is compared with its value before the pick-up, so the test does not depend on what
    // the inventory starts with.
    const double before = Script(scr_inventory_item_count, inventory).real();
    CInstance* player = LandedUnderThePlayer(loot, 500, 600, 4);
    const int32_t lootId = loot->id;
    Step();
    EXPECT_TRUE(Exists(lootId)) << "not before frame 5";
    // Frame 5.5 is past the threshold of 5, while the step before ran with the player set to frame
    // 4.
    Act(player, 14, 5.5);
    Step();
    EXPECT_FALSE(Exists(lootId));
    EXPECT_EQ(Script(scr_inventory_item_count, inventory).real(), before + 1);
    EXPECT_EQ(Script(scr_data_read, "bestiary", "ID2", 0, 2).real(), 2);
}

TEST_F(EditorLootTest, TakingTheLootDiscoversItsPage) {
    const struct {
        double item;
        // Some items share a page with their kind, as 19 does with "Runes"; others have a page
        // named by their id, as 69 has "ID69".
        const char* key;
    } table[] = {{19, "Runes"}, {1, "shotguns"}, {38, "rifles"}, {86, "crossbows"}, {69, "ID69"}};
    double x = 200;
    for (const auto& row : table) {
        CInstance* player = LandedUnderThePlayer(Placed(row.item, x, 300), x, 300, 5.5);
        Step();
        EXPECT_EQ(Script(scr_data_read, "bestiary", row.key, 0, 2).real(), 2) << row.key;
        // The player is removed before the next row, so each loot meets just the one player made
        // for it.
        CallBuiltin("instance_destroy", player->id);
        x += 150;
    }
    EXPECT_EQ(Script(scr_data_read, "bestiary", "ID19", 0, 2).real(), 0) << "a rune has no page of its own";
    EXPECT_TRUE(Logged("New Bestiary entry! New bestiary entry: " +
                       Script(scr_localization_get_text, "BATCH3", "runes_title").text()));
}

} // namespace
} // namespace vornak::game::testing
