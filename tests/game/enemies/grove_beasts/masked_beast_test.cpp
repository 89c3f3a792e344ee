/*
 * Checks single decisions and attack frames of one enemy by placing it directly in the middle of
 * an action. The fixture makes the enemy already aware of the player; a test then positions the
 * player, picks an action and frame with Show, arms the attack flag where a blow is due, and
 * steps. The outcome is read back from the player's damage and sanity and from the enemy's current
 * action.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "tests/game/enemies/grove_beasts/grove_test.h"

namespace vornak::game::testing {
namespace {

class MaskedBeastTest : public GroveTest {
  protected:
    static constexpr int32_t kStand = 0, kApproach = 1, kCombo = 2, kBurst = 3, kFlinch = 6;

    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_maskedbeast, obj_enemy_maskedbeast_Step_0);
        // Awareness is set by hand so that a step goes on with the action shown instead of
        // depending on a first sighting.
        SetVariable(m_id, var::seen_player, 1);
    }
    double Sanity() const { return GetVariable(m_player, var::player_sanity).real(); }
};

TEST_F(MaskedBeastTest, EachClawBlowStrikesItsBoxWithItsDamageAndBlock) {
    const struct {
        std::string what;
        double frame, direction, distance, damage, blockable;
    } blows[] = {{"A", 7, 157.5, 80, 30, 1},
                 {"B", 8, 171, 70, 30, 1},
                 {"C", 24, 112.5, 110, 20, 0},
                 {"D", 25, 157.5, 110, 20, 0},
                 {"E", 26, 180, 96, 20, 0}};
    for (const auto& b : blows) {
        for (const double blockState : {0.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << "blow " << b.what << " block " << blockState);
            const double radians = b.direction * std::numbers::pi / 180;
            // Room y grows downwards while the angles turn anticlockwise, so the sine is
            // subtracted. Blow A, at 157.5 degrees and 80 pixels, puts the player about 73.9 left
            // and 30.6 up.
            Player(kX + b.distance * std::cos(radians), kY - b.distance * std::sin(radians));
            SetVariable(IdOf(m_player), var::block_state, blockState);
            SetVariable(IdOf(m_player), var::image_xscale, 1);
            Show(kCombo, b.frame);
            SetVariable(m_id, var::attack, 1);
            StepEnemy();
            // A block cancels the damage of A and B, while C, D and E still deal their 20 through
            // it.
            EXPECT_EQ(TakeDamage(), blockState == 0 || b.blockable == 0 ? b.damage : 0);
            EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0)
                << "a blow that reaches the player, or its block, ends the blows";
        }
    }
}

TEST_F(MaskedBeastTest, APlayerOutOfTheComboWindowAtFrameFourteenGetsTheBurst) {
    const struct {
        std::string what;
        double dx, dy;
        int32_t act;
    } cases[] = {{"in the window", -60, -10, kCombo},
                 {"too far across", -145, -10, kBurst},
                 {"too near across", -23, -10, kBurst},
                 {"nearly level", -60, -3, kBurst}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(kX + c.dx, kY + c.dy);
        Show(kCombo, 14);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

TEST_F(MaskedBeastTest, AHitBeforeTheBurstFiresMakesItFlinchAndSparesTheSanity) {
    Player(kX + 100, kY);
    // Frame 6.9 is just short of frame 7, where the next test sees the burst drain sanity, so the
    // hit has to win within this step.
    Show(kBurst, 6.9);
    SetVariable(m_id, var::attack, 1);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kFlinch);
    StepEnemy(4);
    EXPECT_EQ(Sanity(), 100);
}

TEST_F(MaskedBeastTest, TheBurstDrainsAPlayerInsideItsSquareOnly) {
    const struct {
        double dx;
        double sanity;
    } cases[] = {{200, 80}, {400, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        Player(kX + c.dx, kY);
        // Sanity is refilled for each case; the first leaves 80, which would spoil the 100
        // expected of the second.
        SetVariable(IdOf(m_player), var::player_sanity, 100);
        Show(kBurst, 7);
        SetVariable(m_id, var::attack, 1);
        StepEnemy();
        // The burst uses up its attack even at 400 pixels, where it drains nothing.
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
        EXPECT_NEAR(Sanity(), c.sanity, 1e-9);
    }
}

TEST_F(MaskedBeastTest, ItsReachIsARingWithInnerBoundsOfFourteenPointFourAndThreePointTwo) {
    const struct {
        double dx, dy;
        int32_t act;
    } cases[] = {{-14.4, 3.2, kCombo},
                 {-14, 3.2, kApproach},
                 {-50, 3, kApproach},
                 {-96, -32, kCombo},
                 {-97, -20, kApproach}};
    Player(kX, kY);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        // Both axes must lie in the ring: 14 across fails although 3.2 down is enough, and 50
        // across fails because 3 down is too little. At the far side 96 across still counts and 97
        // does not.
        Place(m_player, kX + c.dx, kY + c.dy);
        Show(kStand, 0);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

} // namespace
} // namespace vornak::game::testing
