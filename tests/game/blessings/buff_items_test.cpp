/*
 * Uses quick-use items through the real key press and item act, then checks the buff they start
 * and the player stat it changes. The fixture equips a weapon with known damage, so that a buff
 * scaled from it gives an exact number. Time is then stepped at delta 1, one thirtieth of a second
 * a step, to just before and just past the buff's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/game/player/actions_aim_test.h"

namespace vornak::game::testing {
namespace {

/// The player using a quick-use item from its up slot, with a melee weapon of 20 plain damage.
class BuffItemsTest : public ActionsAimTest {
  protected:
    void SetUp() override {
        ActionsAimTest::SetUp();
        const Value sword = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", sword, 1, 52);
        CallBuiltin("ds_map_set", sword, 28, 20);
        CallBuiltin("ds_list_add", GetGlobal(var::base_items), sword);
        Equip(1, Script(scr_item_create, sword));
        m_player = MakePlayer();
    }
    // Returns once the use act is over, so the buff has already run for some steps; the time
    // checks leave room for that.
    void Use(double quseId) {
        Equip(kUpSlot, QuseItem(quseId, 1));
        TapKey(static_cast<int32_t>(input::kKey3));
        StepWhileIn(m_player, kItemUseAct);
    }
    double Player(int32_t slot, int32_t index = kNoArrayIndex) const {
        return GetVariable(m_player, slot, index).real();
    }

    int32_t m_player = -1;
};

TEST_F(BuffItemsTest, TheFireShroomAddsAFifthOfTheWeaponsDamageAsFireForFortyFiveSeconds) {
    ASSERT_EQ(Player(var::melee_damage, 1), 0);
    Use(2);
    EXPECT_EQ(NewestBuff(), 0);
    EXPECT_EQ(Player(var::melee_damage, 0), 20);
    // 20 * 0.2 = 4, held in damage entry 1 while the plain damage in entry 0 stays 20.
    EXPECT_EQ(Player(var::melee_damage, 1), 4);
    StepAt(1, 1300);
    EXPECT_EQ(Player(var::melee_damage, 1), 4);
    // 45 seconds are 1350 steps: 1300 fall short of the end, 1360 pass it.
    StepAt(1, 60);
    EXPECT_EQ(NewestBuff(), -1);
    EXPECT_EQ(Player(var::melee_damage, 1), 0);
}

TEST_F(BuffItemsTest, ZudGivesUnlimitedStaminaForFifteenSeconds) {
    ASSERT_EQ(Player(var::unlimited_stamina), 0);
    Use(16);
    EXPECT_EQ(NewestBuff(), 37);
    EXPECT_EQ(Player(var::unlimited_stamina), 1);
    // 15 seconds are 450 steps, so 420 leave up to 30 for the use act, and 460 are past the end.
    StepAt(1, 420);
    EXPECT_EQ(Player(var::unlimited_stamina), 1);
    StepAt(1, 40);
    EXPECT_EQ(Player(var::unlimited_stamina), 0);
}

TEST_F(BuffItemsTest, TheGambleStartsOneOfItsNineteenBuffs) {
    const double drawn[] = {39, 40, 45, 41, 42, 46, 43, 44, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
    for (int seed = 1; seed <= 8; ++seed) {
        CallBuiltin("random_set_seed", seed);
        // An emptied list makes the newest buff the one this seed drew.
        CallBuiltin("ds_list_clear", GetGlobal(var::player_buffs));
        Use(17);
        EXPECT_NE(std::find(std::begin(drawn), std::end(drawn), NewestBuff()), std::end(drawn)) << seed;
    }
}

} // namespace
} // namespace vornak::game::testing
