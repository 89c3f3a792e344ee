/*
 * Checks the description text that the inventory's data panel builds for an item. Each test makes
 * an item from numbered record properties, passes it to Body(), which runs the panel's draw event
 * once, and compares the resulting text with its markup. Labels are read from the panel's own
 * variables, so most wording is free to change while the layout is fixed.
 */
#include "tests/game/inventory/inventory_window_test.h"

namespace vornak::game::testing {
namespace {

class ItemDataPanelTest : public InventoryWindowTest {
  protected:
    void SetUp() override {
        InventoryWindowTest::SetUp();
        MakeWindow();
    }
    /// The body the panel builds for `item` compared with nothing.
    std::string Body(const Value& item) {
        SetVariable(Panel(), var::current_item, item);
        SetVariable(Panel(), var::compare_item, -1);
        GameCode code("test", nullptr, nullptr);
        // Event 8 is the draw event. It is performed directly with the panel as self, so the text
        // is ready without a Step().
        code.With(Panel(), [&] { code.Call(builtin::event_perform, 8, 0); });
        return GetVariable(Panel(), var::text).text();
    }
    std::string Label(int32_t slot) const { return GetVariable(Panel(), slot).text(); }
};

TEST_F(ItemDataPanelTest, ARuneListsItsNonZeroBonusesUnderTheHeading) {
    // Property 19 is a fraction that the panel shows as a percentage: 0.05 becomes "+5%".
    const Value rune = Item({{1, Value(1)}, {10, Value(7)}, {19, Value(0.05)}});
    EXPECT_EQ(Body(rune), "\n" + Label(var::text_runes_general) + "\n #reset!#icon22 +5% " +
                              Label(var::text_rune_bonus_attack_speed));
}

TEST_F(ItemDataPanelTest, ARangedWeaponsTotalCountsEveryBulletOfAShot) {
    const Value gun = Item({{1, Value(2)}, {10, Value(3)}, {28, Value(20)}, {54, Value(4)}});
    // The first number is the product, 20 x 4 = 80, and the second the 20 of a single bullet.
    EXPECT_EQ(Body(gun), "\n #reset!#icon21 80\n     #reset!#icon23 20");
}

TEST_F(ItemDataPanelTest, ARelicWithStaminaShowsOnlyTheStaminaLine) {
    const Value relic = Item({{1, Value(3)}, {10, Value(5)}, {23, Value(10)}});
    EXPECT_EQ(Body(relic), "\n #reset!Stamina:  10%");
}

TEST_F(ItemDataPanelTest, AConsumableShowsWhatFollowsItsLastHyphen) {
    struct Case {
        const char* description;
        const char* shown;
    };
    // "Ice-cold - numbs" has two hyphens and shows that the cut is made at the last. Text without
    // a hyphen is shown whole.
    for (const Case& c : {Case{"A bitter brew - restores health", "\n restores health"},
                          Case{"Ice-cold - numbs", "\n numbs"}, Case{"Plain words", "\n Plain words"}}) {
        const Value potion = Item({{1, Value(4)}, {10, Value(6)}, {3, Value(c.description)}});
        EXPECT_EQ(Body(potion), c.shown) << c.description;
    }
}

TEST_F(ItemDataPanelTest, NoItemDrawsNothing) {
    SetVariable(Panel(), var::text, "before");
    // Body() returns whatever `text` holds after the event, so the marker coming back means that
    // it was not rewritten.
    EXPECT_EQ(Body(Value(-1)), "before");
}

} // namespace
} // namespace vornak::game::testing
