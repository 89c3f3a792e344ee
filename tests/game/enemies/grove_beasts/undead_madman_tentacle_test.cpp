/*
 * Follows a tentacle from its creation to its removal: the frames on which it hurts, the single
 * hit it has to spend, the shape it touches with, and its place in the shadow list. Tests write
 * the animation frame directly and then step, so each one begins at the moment it cares about. A
 * hit costs the player equal damage and sanity, and the attack flag decides whether a hit is still
 * left.
 */
#include <algorithm>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

namespace vornak::game::testing {
namespace {

/// A tentacle at (400, 400), unmirrored, and a player whose mask is the one pixel at its position.
class TentacleTest : public GroveTest {
  protected:
    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_undead_madmen_tentacle, obj_enemy_undead_madmen_tentacle_Step_0);
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin, kBoxOrigin, kBoxOrigin, kBoxOrigin);
        Player(kX, kY - 30);
    }
    double Sanity() const { return GetVariable(m_player, var::player_sanity).real(); }
    // Copies the ids out of the shadow handler's list, so a copy taken before a step can be
    // compared with one taken after it.
    static std::vector<double> ShadowCasters() {
        std::vector<double> ids;
        const Value list = GetVariable(obj::obj_shadow_handler, var::entity_list);
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", list).int32(); ++i)
            ids.push_back(CallBuiltin("ds_list_find_value", list, i).real());
        return ids;
    }
};

TEST_F(TentacleTest, ItsParentGivesItTheDamageFactorAndAStillAnimation) {
    EXPECT_EQ(GetVariable(m_id, var::damage_boost).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::image_speed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
    EXPECT_LE(GetVariable(m_id, var::image_index).real(), 2);
    EXPECT_EQ(GetVariable(obj::obj_enemy_undead_madmen_tentacle, var::sprite_index).real(), spr::spr_1352);
}

TEST_F(TentacleTest, ItStrikesFromFrameFourToFrameThirteen) {
    const struct {
        double frame;
        double damage;
    } cases[] = {{3.99, 0}, {4.0, 10}, {13.0, 10}, {13.25, 0}};
    // Frames 4 and 13 both belong to the striking span, and fractions count: 3.99 is still too
    // early and 13.25 is already too late.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // A touch spends the attack flag, so it is armed again for each case. Sanity is refilled
        // for the same reason: without it the hit at frame 13 would leave 80, not 90.
        SetVariable(m_id, var::attack, 1);
        SetVariable(m_id, var::image_index, c.frame);
        SetVariable(IdOf(m_player), var::player_sanity, 100);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), c.damage);
        EXPECT_EQ(Sanity(), 100 - c.damage);
    }
}

TEST_F(TentacleTest, ItHurtsOnceThroughABlockThoughThePlayerStaysInIt) {
    SetVariable(IdOf(m_player), var::block_state, 2);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    SetVariable(m_id, var::image_index, 4);
    StepEnemy();
    EXPECT_EQ(TakeDamage(), 10) << "the block does not stop it";
    EXPECT_EQ(Sanity(), 90);
    // The player has not moved, so twenty more steps would hurt again if the first touch had not
    // spent the hit.
    StepEnemy(20);
    EXPECT_EQ(TakeDamage(), 0);
    EXPECT_EQ(Sanity(), 90);
}

TEST_F(TentacleTest, ADodgedTouchStillSpendsItsHit) {
    Dodging();
    SetVariable(m_id, var::image_index, 5);
    StepEnemy();
    EXPECT_EQ(TakeDamage(), 0);
    // The flag is cleared by the touch itself, not by damage done, so a dodge leaves no second
    // chance in the same strike.
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
}

// Its mask is the drawn tentacle, not its box: the box's clear corner touches nothing.
TEST_F(TentacleTest, ItTouchesByItsDrawnMaskOnly) {
    const struct {
        double x, y;
        double damage;
    } cases[] = {{kX - 16, kY - 60, 0}, {kX + 15, kY - 60, 0}, {kX, kY - 30, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        Place(m_player, c.x, c.y);
        SetVariable(m_id, var::attack, 1);
        SetVariable(m_id, var::image_index, 6);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), c.damage);
    }
}

TEST_F(TentacleTest, AtItsLastFrameItGoesWithItsShadow) {
    Place(m_player, kX + 300, kY);
    SetVariable(m_id, var::image_index, 16);
    StepEnemy();
    // This stops the test if the tentacle is already gone, since the lines below still write to it
    // through its id.
    ASSERT_EQ(InstanceCount(obj::obj_enemy_undead_madmen_tentacle), 1);
    const std::vector<double> before = ShadowCasters();
    EXPECT_NE(std::find(before.begin(), before.end(), m_id), before.end()) << "a caster while in view";
    SetVariable(m_id, var::image_index, 16.9);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_undead_madmen_tentacle), 0);
    // The instance no longer exists, so the fixture's pointer to it is dropped. The id stays
    // usable as a plain number to search the list for.
    m_enemy = nullptr;
    const std::vector<double> after = ShadowCasters();
    EXPECT_EQ(std::find(after.begin(), after.end(), m_id), after.end());
}

} // namespace
} // namespace vornak::game::testing
