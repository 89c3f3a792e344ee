#include "tests/game/items/item_database_fixture.h"

namespace vornak::game::testing {
namespace {

constexpr double kSpot = 200;
/// A sprite of many frames, so the stand-in player can stand at any frame of its pick-up action.
constexpr int32_t kManyFrames = 1816;
constexpr int32_t kPickUpSprite = spr::spr_1763;

/// The item database built, and a stand-in for the player standing at one spot, whose action
/// and animation frame the test sets as the player object would.
class PickupsTest : public ItemDatabaseTest {
  protected:
    void SetUp() override {
        ItemDatabaseTest::SetUp();
        m_player = Create(obj::obj_player, kSpot, kSpot);
        SetVariable(m_player, var::sprite_index, kManyFrames);
        Act(0, 0);
        SetVariable(m_player, var::new_action_ready, 1); // free, also when the profile's intro started
        SetVariable(m_player, var::health_potions, 9);
        SetVariable(m_player, var::gas_tanks, 0);
    }
    void Act(double act, double frame) const {
        SetVariable(m_player, var::current_act, act);
        SetVariable(m_player, var::image_index, frame);
    }
    /// A pick-up of `object` lying under the player.
    static int32_t PickUp(int32_t object) {
        const int32_t instance = Create(object, kSpot, kSpot);
        SetVariable(instance, var::sprite_index, kPickUpSprite);
        return instance;
    }
    static bool Exists(int32_t instance) {
        return static_cast<bool>(CallBuiltin("instance_exists", instance));
    }

    int32_t m_player = -1;
};

// The offer lasts one step: the player shows it as the display's prompt and clears it.
TEST_F(PickupsTest, OverlappingWithoutThePickUpActionOnlyLetsThePlayerLoot) {
    const int32_t potion = PickUp(obj::obj_item_health);
    const int32_t display = Create(obj::obj_UI, 0, 0);
    SetVariable(display, var::visible, Value::Bool(false)); // only its prompt target is looked at
    Step();
    EXPECT_EQ(GetVariable(display, var::button_prompt_alpha_target).real(), 1);
    EXPECT_TRUE(Exists(potion));
    EXPECT_EQ(GetVariable(potion, var::picked).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::health_potions).real(), 9);
}

TEST_F(PickupsTest, OneActionTakesEveryPickUpUnderThePlayerWithNoUpperLimit) {
    const int32_t potion = PickUp(obj::obj_item_health);
    const int32_t tank = PickUp(obj::obj_item_gas);
    Act(14, 5);
    Step();
    EXPECT_FALSE(Exists(potion));
    EXPECT_FALSE(Exists(tank));
    EXPECT_EQ(GetVariable(m_player, var::health_potions).real(), 10);
    EXPECT_EQ(GetVariable(m_player, var::gas_tanks).real(), 1);
}

TEST_F(PickupsTest, AnActionInterruptedBeforeFrameFiveLeavesThePickUpToBeDrawnAgain) {
    const int32_t tank = PickUp(obj::obj_item_gas);
    Act(14, 2);
    Step();
    EXPECT_EQ(GetVariable(tank, var::picked).real(), 1) << "hidden while being taken";
    Act(0, 0);
    Step();
    EXPECT_TRUE(Exists(tank));
    EXPECT_EQ(GetVariable(tank, var::picked).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::gas_tanks).real(), 0);
}

TEST_F(PickupsTest, APickUpAwayFromThePlayerIsLeftAlone) {
    const int32_t potion = Create(obj::obj_item_health, kSpot + 300, kSpot);
    SetVariable(potion, var::sprite_index, kPickUpSprite);
    Act(14, 6);
    Step();
    EXPECT_TRUE(Exists(potion));
    EXPECT_EQ(GetVariable(m_player, var::health_potions).real(), 9);
}

} // namespace
} // namespace vornak::game::testing
