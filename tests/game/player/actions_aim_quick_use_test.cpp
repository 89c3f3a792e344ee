/*
 * Checks what happens when the player uses an item from a quick slot, the potion key or the
 * inventory. A request is either refused on the spot, leaving the stack alone, or starts the use
 * act. The effect and the loss of one piece come later, when the use animation reaches frame 3 or
 * its last frame if it is shorter. Tests therefore look at the stack and the player twice, right
 * after the request and again once the act has ended. Items are built as fresh records and put
 * into the shared equipment list or the inventory.
 */
#include <algorithm>
#include <iterator>

#include "tests/game/player/actions_aim_test.h"

namespace vornak::game::testing {
namespace {

class ActionsAimQuickUseTest : public ActionsAimTest {
  protected:
    /// A player below full health and sanity, carrying `item` in the up slot.
    int32_t PlayerWithUpSlotItem(const Value& item) {
        // Health, sanity and gas are all short of their limits, so no item is refused for having
        // nothing to restore. A test that wants a refusal overwrites one of these values
        // afterwards.
        const int32_t player = MakePlayer();
        SetVariable(player, var::player_hp, 60);
        SetVariable(player, var::player_sanity, 50);
        SetVariable(player, var::gas_tanks, 3);
        Equip(kUpSlot, item);
        return player;
    }
};

TEST_F(ActionsAimQuickUseTest, TheTwentyItemsRefuseOrTakeEffect) {
    // What each quick-use id does at frame 3 when the player is at 60 health, 50 sanity and 3 of
    // 12 gas tanks; the buff is the record's (-1 for the items with an effect of their own).
    struct Case {
        double quseId, buff;
    };
    // Id 17 is left out because its result varies from use to use; the gamble test covers it.
    const Case cases[] = {{1, -1},  {2, 0},   {3, 1},   {4, 2},   {5, 3},   {6, 4},
                          {7, -1},  {8, 28},  {9, 29},  {10, 31}, {11, 32}, {12, 33},
                          {13, 34}, {14, 36}, {15, 35}, {16, 37}, {18, 6},  {19, 7}};
    for (const Case& c : cases) {
        // Two pieces, so that one is left after the use and the loss of exactly one can be seen.
        const Value item = QuseItem(c.quseId, 2);
        const int32_t player = PlayerWithUpSlotItem(item);
        TapKey(static_cast<int32_t>(input::kKey3));
        EXPECT_EQ(GetVariable(player, var::current_act).real(), kItemUseAct) << c.quseId;
        EXPECT_EQ(GetVariable(player, var::item_used).real(), kUpSlot) << c.quseId;
        EXPECT_EQ(Amount(item), 2) << "nothing is taken before frame 3 " << c.quseId;
        StepWhileIn(player, kItemUseAct);
        EXPECT_EQ(Amount(item), 1) << c.quseId;
        EXPECT_EQ(GetVariable(player, var::item_used).real(), -1) << c.quseId;
        EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1) << c.quseId;
        if (c.buff >= 0) {
            EXPECT_EQ(NewestBuff(), c.buff) << c.quseId;
        }
        // The missing sanity is 100 - 50 = 50, and a fifth of it is 10, which gives 60.
        if (c.quseId == 1) {
            EXPECT_NEAR(GetVariable(player, var::player_sanity).real(), 60, 0.01);
        }
        // The tanks go from 3 straight to the stored maximum of 12.
        if (c.quseId == 7) {
            EXPECT_EQ(GetVariable(player, var::gas_tanks).real(), kStoredMaxGas);
        }
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(ActionsAimQuickUseTest, UsesThatWouldDoNothingAreRefused) {
    struct Case {
        double quseId, hp, sanity, gas, amount;
    };
    // Full sanity, full gas, an empty stack, and an item without a record. The sanity drift
    // toward 80 runs first in the step: 101 is brought down to exactly 100.
    const Case cases[] = {
        {1, 60, 101, 3, 2}, {7, 60, 50, kStoredMaxGas, 2}, {2, 60, 50, 3, 0}, {-1, 60, 50, 3, 2}};
    for (const Case& c : cases) {
        const Value item = QuseItem(c.quseId, c.amount);
        const int32_t player = PlayerWithUpSlotItem(item);
        // These replace the 50 and 3 set by the helper, and must do so before the key is tapped.
        SetVariable(player, var::player_sanity, c.sanity);
        SetVariable(player, var::gas_tanks, c.gas);
        TapKey(static_cast<int32_t>(input::kKey3));
        EXPECT_NE(GetVariable(player, var::current_act).real(), kItemUseAct) << c.quseId;
        EXPECT_EQ(GetVariable(player, var::item_used).real(), -1) << c.quseId;
        // A use takes its piece after about 13 steps, so 30 steps would reveal a refused item
        // being taken late.
        StepAt(1, 30);
        EXPECT_EQ(Amount(item), c.amount) << c.quseId;
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(ActionsAimQuickUseTest, APotionHealsFortyAtFrameThreeAndNothingAtFullHealth) {
    // A new player is at full health, so the potion is turned down and the count stays at 3.
    const int32_t full = MakePlayer();
    SetVariable(full, var::health_potions, 3);
    TapKey(static_cast<int32_t>(input::kKey1));
    EXPECT_NE(GetVariable(full, var::current_act).real(), kItemUseAct);
    EXPECT_EQ(GetVariable(full, var::health_potions).real(), 3);
    CallBuiltin("instance_destroy", full);

    const int32_t player = MakePlayer();
    SetVariable(player, var::health_potions, 3);
    SetVariable(player, var::player_hp, 50);
    // A heal already under way, there to tell replacing from adding: adding 40 to it would give
    // 65.
    SetVariable(player, var::health_taken, 25);
    TapKey(static_cast<int32_t>(input::kKey1));
    ASSERT_EQ(GetVariable(player, var::current_act).real(), kItemUseAct);
    int steps = 0;
    while (GetVariable(player, var::health_potions).real() == 3 && steps < 40) {
        StepAt(1);
        ++steps;
    }
    // 0.25 frames a step from the step after the start, when the use sprite is first shown.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(GetVariable(player, var::health_potions).real(), 2);
    // Part of the new heal may already have drained into health on this step, so the value is only
    // known to lie above 25 and at most 40.
    EXPECT_GT(GetVariable(player, var::health_taken).real(), 25)
        << "the pending heal is replaced by 40, not added to";
    EXPECT_LE(GetVariable(player, var::health_taken).real(), 40);
}

TEST_F(ActionsAimQuickUseTest, TheHealerCardRaisesThePotion) {
    // The blessing entries are stored before the player is made, so they hold from its first step.
    Script(scr_data_write, "blessing", "healerslot", 0, 2);
    Script(scr_data_write, "blessing", "healerlvl", 2, 2);
    const int32_t player = MakePlayer();
    SetVariable(player, var::player_hp, 10);
    TapKey(static_cast<int32_t>(input::kKey1));
    // One step short of the thirteen a potion needs, so both potions are still there. The next
    // step takes one.
    StepAt(1, 12);
    EXPECT_EQ(GetVariable(player, var::health_potions).real(), 2);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::health_potions).real(), 1);
    // Health rises by what the pending heal loses, so their sum less the starting 10 is the whole
    // heal. It comes to 52, which is 12 more than the plain 40.
    EXPECT_NEAR(GetVariable(player, var::health_taken).real() + GetVariable(player, var::player_hp).real() -
                    10,
                52, 0.01)
        << "what is drained so far plus what is pending";
}

TEST_F(ActionsAimQuickUseTest, TheSanityPotionGivesAFifthOfTheMissingSanityBetweenFiveAndTwenty) {
    // Each pair is sanity before and after. At 90 a fifth of the missing 10 is 2, raised to the
    // minimum of 5. At 0 a fifth of 100 is 20, and at 50 it is 10.
    const double cases[][2] = {{90, 95}, {0, 20}, {50, 60}};
    for (const auto& c : cases) {
        const int32_t player = MakePlayer();
        const Value potion = QuseItem(1, 1);
        Equip(kLeftSlot, potion);
        SetVariable(player, var::player_sanity, c[0]);
        TapKey(static_cast<int32_t>(input::kKey2));
        StepWhileIn(player, kItemUseAct);
        EXPECT_NEAR(GetVariable(player, var::player_sanity).real(), c[1], 0.5)
            << "give or take the drift " << c[0];
        EXPECT_EQ(Amount(potion), 0) << "an emptied slot keeps its item";
        TapKey(static_cast<int32_t>(input::kKey2));
        EXPECT_NE(GetVariable(player, var::current_act).real(), kItemUseAct) << "an empty stack is refused";
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(ActionsAimQuickUseTest, TheGambleNeverTakesSanityBelowZero) {
    // The outcome is drawn anew for each use, so the limits are tried on twelve players.
    for (int i = 0; i < 12; ++i) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::player_sanity, 10);
        // Without this the sanity drift would blur the limits. From 10, the highest accepted
        // result is 50, a gain of 40, and the lowest is 0.
        SetVariable(player, var::sanity_regen, 0);
        Equip(kUpSlot, QuseItem(17, 1));
        TapKey(static_cast<int32_t>(input::kKey3));
        StepWhileIn(player, kItemUseAct);
        EXPECT_GE(GetVariable(player, var::player_sanity).real(), 0);
        EXPECT_LE(GetVariable(player, var::player_sanity).real(), 50.01);
        CallBuiltin("instance_destroy", player);
    }
    // Buffs that a gamble may start. Only the newest one after the last round is looked up, and
    // since -1 is not in the list, having no buff at all fails too.
    const double drawn[] = {39, 40, 45, 41, 42, 46, 43, 44, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
    EXPECT_NE(std::find(std::begin(drawn), std::end(drawn), NewestBuff()), std::end(drawn));
}

TEST_F(ActionsAimQuickUseTest, AnInventoryItemLeavesTheInventoryWithItsLastPiece) {
    const int32_t player = MakePlayer();
    const Value inventory = Script(scr_inventory_create, 6, 4);
    SetGlobal(var::player_inventory, inventory);
    const Value item = QuseItem(2, 1);
    Script(scr_inventory_item_add, inventory, item);
    // Confirms that the item really is in the inventory, so the empty list at the end can only
    // come from the use.
    ASSERT_EQ(CallBuiltin("ds_list_size", Script(scr_inventory_get_property, inventory, 2)).real(), 1);
    // An inventory use is asked for through these two variables, without a key: the request number
    // and the item it is for. Both must be set before the step that reads them.
    SetVariable(player, var::use_item, 4);
    SetVariable(player, var::inventory_quse_item, item);
    StepAt(1);
    ASSERT_EQ(GetVariable(player, var::current_act).real(), kItemUseAct);
    StepWhileIn(player, kItemUseAct);
    // The chosen item is cleared along with the stack, so a later request cannot use the item that
    // is gone.
    EXPECT_EQ(GetVariable(player, var::inventory_quse_item).real(), -1);
    EXPECT_EQ(CallBuiltin("ds_list_size", Script(scr_inventory_get_property, inventory, 2)).real(), 0);
}

TEST_F(ActionsAimQuickUseTest, AnInventoryRequestWithNothingChosenDoesNothing) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::use_item, 4);
    // The request number alone is not enough: with no item chosen, no act starts and item_used
    // keeps its -1.
    StepAt(1);
    EXPECT_NE(GetVariable(player, var::current_act).real(), kItemUseAct);
    EXPECT_EQ(GetVariable(player, var::item_used).real(), -1);
}

TEST_F(ActionsAimQuickUseTest, AShortUseSpriteAppliesTheEffectOnItsLastFrame) {
    // A use sprite of a single frame never shows frame 3.
    constexpr double kOneFrameSprite = 1227;
    ASSERT_EQ(CallBuiltin("sprite_get_number", kOneFrameSprite).real(), 1);
    // Gives item 2 the one-frame sprite before the player uses it. Its only frame is 0, so waiting
    // for frame 3 itself would not end.
    Script(scr_quse_item_add, Script(scr_quse_item_get, 2), 5, kOneFrameSprite);
    const int32_t player = MakePlayer();
    const Value mushroom = QuseItem(2, 1);
    Equip(kUpSlot, mushroom);
    TapKey(static_cast<int32_t>(input::kKey3));
    // The cap of 5 is far below the 13 steps of a normal use, so the effect has to come on the
    // short sprite's own last frame.
    StepWhileIn(player, kItemUseAct, 5);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(Amount(mushroom), 0);
    EXPECT_EQ(NewestBuff(), 0);
}

} // namespace
} // namespace vornak::game::testing
