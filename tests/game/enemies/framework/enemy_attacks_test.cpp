/*
 * Lets a fixed attacker strike at a fixed player with the enemy attack scripts and reads the
 * outcome from the script's answer, the player's damage variables and the attacker's debug box or
 * animation. The attack box is centred the given distance ahead of the attacker, so the tests set
 * distance and width to place its edge exactly against the hitbox. Damage stays on the player
 * until Heal clears it.
 */
#include <string>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// An attacker at (200, 200) heading right and the player at (300, 200), whose hitbox begins
/// 10 px left of it, at x 290.
class EnemyAttackTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        m_attacker = EnemyAt(200, 200);
        SetVariable(IdOf(m_attacker), var::direction, 0);
        // Starts as a plain number, so a test can tell that no debug box was written over it.
        SetVariable(IdOf(m_attacker), var::attack_mask, 0);
        m_player = PlayerAt(300, 200);
    }
    double Hurt() const { return GetVariable(m_player, var::damaged_amount).real(); }
    void Heal() const {
        SetVariable(IdOf(m_player), var::damaged, 0);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
    }
    double MaskEntry(int32_t entry) const {
        return GetVariable(IdOf(m_attacker), var::attack_mask, entry).real();
    }

    CInstance* m_attacker = nullptr;
    CInstance* m_player = nullptr;
};

TEST_F(EnemyAttackTest, ABoxWhoseEdgeTouchesTheHitboxHits) {
    // The box reaches half its width past its centre. Distance 70 and width 40 end at 200 + 70 +
    // 20 = 290, right on the hitbox; width 38 ends at 289 and misses.
    const struct {
        std::string what;
        double distance, width;
        bool hits;
    } cases[] = {
        {"edge on edge", 70, 40, true},
        {"one pixel short", 70, 38, false},
        {"overlapping", 90, 20, true},
    };
    for (const auto& c : cases) {
        // Without this, the damage of the first case would still be there when the second one
        // expects a miss.
        Heal();
        EXPECT_EQ(
            RunAs(m_attacker, scr_enemy_attack_with_offset, 7, 1, 0, c.distance, c.width, 30, 0, 0).real(),
            c.hits ? 1 : 0)
            << "a blow that lands answers 1";
        EXPECT_DOUBLE_EQ(GetVariable(m_player, var::damaged).real(), c.hits ? 1 : 0) << c.what;
        EXPECT_DOUBLE_EQ(Hurt(), c.hits ? 7 : 0) << c.what;
    }
    EXPECT_DOUBLE_EQ(MaskEntry(kNoArrayIndex), 0) << "no debug box without show_mask";
}

TEST_F(EnemyAttackTest, TheOffsetFollowsTheFacingAndTheDebugBoxRecordsIt) {
    SetGlobal(var::show_mask, 1);
    // The distance of 50 follows the direction and is not mirrored; only the offset of 40 and 6
    // flips with the scales. Facing left, the left edge is 200 + 50 - 40 - 10 = 200.
    const struct {
        double xscale, yscale, left, top;
    } cases[] = {
        {1, 1, 200 + 50 + 40 - 10, 200 + 6 - 5}, {-1, 1, 200 + 50 - 40 - 10, 201}, {1, -1, 280, 200 - 6 - 5}};
    for (const auto& c : cases) {
        SetVariable(IdOf(m_attacker), var::image_xscale, c.xscale);
        SetVariable(IdOf(m_attacker), var::image_yscale, c.yscale);
        RunAs(m_attacker, scr_enemy_attack_with_offset, 5, 1, 0, 50, 20, 10, 40, 6);
        EXPECT_DOUBLE_EQ(MaskEntry(0), 30);
        EXPECT_DOUBLE_EQ(MaskEntry(1), c.left) << c.xscale << " " << c.yscale;
        EXPECT_DOUBLE_EQ(MaskEntry(2), c.top) << c.xscale << " " << c.yscale;
        // Entries 1 to 4 are left, top, right and bottom, so the far edges follow from the width
        // of 20 and the height of 10.
        EXPECT_DOUBLE_EQ(MaskEntry(3), c.left + 20);
        EXPECT_DOUBLE_EQ(MaskEntry(4), c.top + 10);
        EXPECT_DOUBLE_EQ(MaskEntry(5), 0);
    }
}

TEST_F(EnemyAttackTest, TheSeventhArgumentAlsoHitsPropsAFullWidthToEachSide) {
    Place(m_player, 310, 200); // hitbox from x 300: 0.75 of the width right of the centre (270)
    CInstance* prop = Instance_CreateDepth(obj::obj_breakable_asset, 307, 200, 0);
    // The box reaches 7 px from the origin because EnemyAt, called in SetUp, set that reach on the
    // shared sprite. Another reach there would move this prop's edge too.
    SetVariable(IdOf(prop), var::mask_index, kBoxSprite); // its box begins at x 300
    SetVariable(IdOf(prop), var::damaged, 0);
    SetVariable(IdOf(prop), var::damage_received, 3);
    RunAs(m_attacker, scr_enemy_attack, 9, 1, 0, 70, 40, 30);
    EXPECT_DOUBLE_EQ(GetVariable(prop, var::damaged).real(), 0) << "six arguments leave props alone";
    // For props the box reaches a full width from its centre, 270 + 40 = 310, and so covers the
    // prop at 300. For the player it ends at 290.
    RunAs(m_attacker, scr_enemy_attack, 9, 1, 0, 70, 40, 30, 1);
    EXPECT_DOUBLE_EQ(GetVariable(prop, var::damaged).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(prop, var::damage_received).real(), 9) << "set, not added";
    EXPECT_DOUBLE_EQ(GetVariable(m_player, var::damaged).real(), 0)
        << "the player's box test is the narrower one";
}

TEST_F(EnemyAttackTest, AParriedBlowStaggersTheEnemyAndAnUnblockableOneIsNeverParried) {
    const Value stagger = Script(scr_animation_create, kCornerSprite, 0.2);
    SetVariable(IdOf(m_attacker), var::animation_stagger, stagger);
    // A value that is not the stagger animation, so a change can only come from a parry.
    SetVariable(IdOf(m_attacker), var::current_animation, -1);
    EXPECT_EQ(RunAs(m_attacker, scr_enemy_attack_simple, 4, 0, 90, 20, 20).real(), 1) << "landed";
    RunAs(m_attacker, scr_enemy_attack_parryable, 4, 90, 20, 20);
    EXPECT_DOUBLE_EQ(GetVariable(m_attacker, var::current_animation).real(), -1)
        << "a landed blow does not stagger";
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, -1); // facing the attacker
    // The guard is already up here, yet the blow lands, because its second argument is 0. The
    // parryable script takes no such argument, and the same guard turns its blow into a stagger.
    EXPECT_EQ(RunAs(m_attacker, scr_enemy_attack_simple, 4, 0, 90, 20, 20).real(), 1) << "unblockable";
    RunAs(m_attacker, scr_enemy_attack_parryable, 4, 90, 20, 20);
    EXPECT_DOUBLE_EQ(GetVariable(m_attacker, var::current_animation).real(), stagger.real());
    EXPECT_DOUBLE_EQ(GetVariable(m_attacker, var::sprite_index).real(), kCornerSprite);
}

} // namespace
} // namespace vornak::game::testing
