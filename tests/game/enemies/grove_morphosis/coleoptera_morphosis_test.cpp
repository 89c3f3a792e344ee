/*
 * Drives one enemy step by step and checks its variables, the instances it makes and the damage it
 * deals. The fixture builds an enemy that has already seen the player, so the spit on first sight
 * stays out of the way unless a test sets seen_player back to 0. A test then places the player,
 * puts the enemy into an act at a chosen frame with Show, adjusts its timers and runs StepEnemy.
 * Table tests call Fresh for each case, so that no counter, timer or act carries over; the
 * approach test relies on the opposite.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// The coleoptera morphosis: the spit on first sight, its strike and what follows it, the spits
// its approaches count towards, the puddles of its legs and its head that breaks once.
namespace vornak::game::testing {
namespace {

class ColeopteraTest : public GroveTest {
  protected:
    static constexpr int32_t kStand = 0, kWalk = 1, kStrike = 2, kDying = 3, kRising = 4, kSpit = 5;

    void SetUp() override {
        GroveTest::SetUp();
        Fresh();
    }
    void Fresh() {
        // Remake gets both the object and its step function, and the tests then act on the new
        // instance through m_id and m_enemy. seen_player has to be set after it, as the variable
        // belongs to the instance just made.
        Remake(obj::obj_enemy_coleoptera_morphosis, obj_enemy_coleoptera_morphosis_Step_0);
        SetVariable(m_id, var::seen_player, 1);
    }
    /// Lets it decide from standing on this step.
    void DecideFromStanding() {
        Show(kStand, 0);
        // A quarter is less than the 0.5 that one step takes off at delta 0.5, so the pause runs
        // out in this very step and the decision falls in it. It also runs out at once at delta 1.
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
    }
};

TEST_F(ColeopteraTest, AtFirstSightItSpitsALeechAtOnceAtWhereThePlayerStood) {
    SetVariable(m_id, var::seen_player, 0);
    const double px = kX - 250, py = kY + 40;
    Player(px, py);
    SetVariable(m_id, var::direction, 180);
    SetVariable(m_id, var::player_exists, 1);
    SetVariable(m_id, var::view_timer, 0);
    SetVariable(m_id, var::update_distance, 0.5);
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSpit) << "in the same step";
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1388);
    // The aim is taken before the player moves. From 250 to the right of the player and 40 above,
    // it is about 189 degrees, while the player's new place lies at 0, so a leech that followed
    // the player would miss the expected heading by far.
    const double aim = CallBuiltin("point_direction", kX, kY, px, py).real();
    Player(kX + 200, kY);
    // The cap of 60 steps ends the loop if no leech comes, and the count below then fails instead
    // of the test hanging. Stopping on the first step with a leech is what lets the frame be held
    // between 7 and 7.25.
    for (int i = 0; i < 60 && InstanceCount(obj::obj_enemy_leech_projectile) == 0; ++i)
        StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 1);
    EXPECT_GE(GetVariable(m_id, var::image_index).real(), 7) << "thrown on frame 7";
    EXPECT_LT(GetVariable(m_id, var::image_index).real(), 7.25) << "the step it turned 7";
    EXPECT_NEAR(GetVariable(obj::obj_enemy_leech_projectile, var::direction).real(), aim, 1e-9);
}

TEST_F(ColeopteraTest, ItStrikesAPlayerWithinSeventyAcrossAndThirtyTwoUpOrDown) {
    const struct {
        std::string what;
        double dx, dy;
        // Both limits count as in reach: exactly 70 across with exactly 32 up or down still
        // strikes, on either side, and a tenth of a pixel more across makes it walk.
        int32_t act;
    } cases[] = {{"70 across, 32 up", -70, -32, kStrike},
                 {"70 across, 32 down", 70, 32, kStrike},
                 {"70.1 across", -70.1, 0, kWalk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Player(kX + c.dx, kY + c.dy);
        DecideFromStanding();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

TEST_F(ColeopteraTest, AfterItsStrikeItPausesForAPlayerInReachAndSpitsAtOneWhoSteppedBack) {
    for (const bool steppedBack : {false, true}) {
        SCOPED_TRACE(steppedBack ? "stepped back" : "in reach");
        Fresh();
        // 60 is inside the strike's reach of 70 and 140 is well outside it, so the same last frame
        // of the strike leads to a pause of 10 in one case and to a spit in the other.
        Player(kX - (steppedBack ? 140 : 60), kY);
        Show(kStrike, 9);
        SetVariable(m_id, var::attack, 0);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), steppedBack ? kSpit : kStand);
        if (!steppedBack) {
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
        }
    }
}

TEST_F(ColeopteraTest, TheFifthApproachDecisionSpitsAndThenEveryThirtieth) {
    SetGlobal(var::delta, 1);
    Player(kX - 300, kY);
    std::vector<int> spits;
    // One enemy goes through all 40 decisions without a Fresh, since the count of approaches has
    // to survive from one to the next. The first spit comes at 5 and the next at 5 + 30 = 35;
    // another 30 would be 65, past the end of the loop.
    for (int decision = 1; decision <= 40; ++decision) {
        DecideFromStanding();
        if (GetVariable(m_id, var::current_act).real() == kSpit) spits.push_back(decision);
        // Puts it back after a step that may have moved it, so the player is 300 away at each
        // decision and neither a strike nor a changed distance disturbs the count.
        Place(m_enemy, kX, kY);
    }
    EXPECT_EQ(spits, (std::vector<int>{5, 35}));
}

TEST_F(ColeopteraTest, EachWalkingLegEndsInOneSmallAcidPuddle) {
    Player(kX - 300, kY);
    Show(kWalk, 0);
    SetVariable(m_id, var::direction, 90);
    SetVariable(m_id, var::idle_timer, 10);
    // An idle_timer of 10 lasts 20 steps at 0.5 a step. After 19 there must be no puddle yet, and
    // the 20th, which ends the leg, leaves exactly one.
    for (int i = 0; i < 19; ++i)
        StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 0);
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
    const int32_t puddle = CallBuiltin("instance_find", obj::obj_acid_blood_puddle, 0).int32();
    EXPECT_EQ(GetVariable(puddle, var::duration).real(), 50);
    EXPECT_EQ(GetVariable(puddle, var::damage).real(), 3);
    EXPECT_EQ(GetVariable(puddle, var::x).real(), GetVariable(m_id, var::x).real());
}

TEST_F(ColeopteraTest, ItsStrikeBoxSpansFortyFivePixelsToTheSideItFacesAndUp) {
    const struct {
        std::string what;
        double facing, px, py;
        double damage;
    } cases[] = {{"left, inside", 1, kX - 45, kY - 31, 15},
                 {"right, inside", -1, kX + 45, kY - 31, 15},
                 {"left, behind", 1, kX + 45, kY - 31, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Player(c.px, c.py);
        Show(kStrike, 7);
        SetVariable(m_id, var::image_xscale, c.facing);
        SetVariable(m_id, var::attack, 1);
        StepEnemy();
        // The two angles mirror each other about straight up: 180 - 145 = 35. Both point upwards,
        // to the left and to the right.
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), c.facing == 1 ? 145 : 35);
        EXPECT_EQ(TakeDamage(), c.damage);
    }
}

// Poison does it no harm; bleeding, which takes no health from anything, bleeds it twice as much.
TEST_F(ColeopteraTest, PoisonLeavesItsHealthAndItBleedsDouble) {
    Player(kX + 300, kY);
    SetVariable(IdOf(m_player), var::show_damage_values, 0);
    const struct {
        std::string what;
        int32_t type;
        double loss, bleedFactor;
    } cases[] = {{"physical", 0, 10, -1}, {"poison", 2, 0, -1}, {"bleed", 5, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Value damage = CallBuiltin("array_create", 6, 0);
        damage.set(c.type, Value(10));
        const Value targets = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_add", targets, m_id);
        // The bleed factor is not stored anywhere the test reads, so it is worked out from the
        // arguments of the clamp call that sets the loudness. A factor of 2 arrives as 1, and
        // doubling it gives 2 back; -1 means that no such call was made.
        CallRecorder recorder({"clamp"});
        ASSERT_EQ(RunAs(m_player, scr_player_damage_enemy, damage, 1, targets, 30, 1).real(), 1);
        CallBuiltin("ds_list_destroy", targets);
        // The bleed's sound is as loud as half its factor, from 0.3 up to 0.75.
        double bleedFactor = -1;
        for (const RecordedCall& call : recorder.Calls()) {
            const std::vector<double> args = call.Numbers();
            if (args.size() == 3 && args[1] == 0.3 && args[2] == 0.75) bleedFactor = args[0] * 2;
        }
        EXPECT_EQ(bleedFactor, c.bleedFactor);
        // Read after the player's script and before the enemy's step, so the difference is the
        // health the enemy's own step takes off for the blow.
        const double hp = GetVariable(m_id, var::hp).real();
        StepEnemy();
        EXPECT_EQ(hp - GetVariable(m_id, var::hp).real(), c.loss);
    }
}

TEST_F(ColeopteraTest, ItsHeadBreaksOnceAtFrameTwoOfItsFirstDeathOnly) {
    Player(kX + 300, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 1);
    // Just short of frame 2, so that one step passes with the head still whole and the next one
    // breaks it.
    Show(kDying, 1.9);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 0);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 4) << "one piece a frame of the head";
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 8);
    EXPECT_EQ(GetVariable(m_id, var::have_head).real(), 0);
    for (int i = 0; i < 60 && GetVariable(m_id, var::current_act).real() == kDying; ++i)
        StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 687.5);
    // Plays the breaking frame again on the same instance. The four pieces of the first break are
    // still counted, so a total that stays at 4 shows that have_head at 0 held back a second
    // break.
    Show(kDying, 2);
    SetVariable(m_id, var::current_act, kDying);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 4) << "no second head";
}

} // namespace
} // namespace vornak::game::testing
