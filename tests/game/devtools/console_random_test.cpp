/*
 * Submits the random command repeatedly and checks that the rolled player values and quick-use
 * slots stay within their ranges.
 */
#include "game/facade/array_element.h"
#include "tests/game/devtools/console_test.h"
#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

/// A console over a fixture player and heads-up display.
class ConsoleRandomTest : public ConsoleOn<HudTest> {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeConsole();
    }
};

TEST_F(ConsoleRandomTest, RandomRollsThePlayersValuesAndTheQuickUseSlotsWithinTheirBounds) {
    // A maximum of 40 makes the upper bound of the hp roll known; the roll must not go below 10
    // either.
    SetVariable(m_player, var::player_hp_max, 40);
    const int32_t images = CallBuiltin("sprite_get_number", spr::spr_consumable_icons).int32();
    Open();
    // One roll would seldom come near a bound, so the command is repeated; a wrong range has
    // twenty chances to show.
    for (int round = 0; round < 20; ++round) {
        Submit("random");
        const double hp = GetVariable(m_player, var::player_hp).real();
        EXPECT_TRUE(hp >= 10 && hp <= 40) << hp;
        const double sanity = GetVariable(m_player, var::player_sanity).real();
        EXPECT_TRUE(sanity >= 0 && sanity <= 100) << sanity;
        const double gas = GetVariable(m_player, var::gas_tanks).real();
        EXPECT_TRUE(gas >= 0 && gas <= 12) << gas;
        // Columns 0, 1 and 2 of a slot row hold the sprite, the image and the count.
        for (int32_t row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(GetVariable(m_hud, var::item_slot, ElementIndex(row, 0)).real(),
                      spr::spr_consumable_icons);
            const double image = GetVariable(m_hud, var::item_slot, ElementIndex(row, 1)).real();
            // Images count from 0, so the last is images - 1; -1 is allowed as well and names no
            // image.
            EXPECT_TRUE(image >= -1 && image <= images - 1) << image;
            const double count = GetVariable(m_hud, var::item_slot, ElementIndex(row, 2)).real();
            EXPECT_TRUE(count >= 0 && count <= 10) << count;
        }
    }
}

} // namespace
} // namespace vornak::game::testing
