/*
 * Follows a maggot from emerging through crawling to its burst or its death by a hit, and checks
 * how a burst spreads to others. Time is measured in steps and tested at a delta of 0.5 and of 1,
 * where timers and animations run twice as fast. StepEnemy moves only the fixture's own maggot;
 * further ones come from MaggotAt and advance when a test calls their step function directly,
 * which lets it choose who acts first. Starting a burst at frame 10 skips its build-up, so that
 * the next step is the one that takes effect. A maggot that has ended destroys itself, and m_enemy
 * must then be cleared.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// The maggot: emerging, crawling, bursting into acid and setting off its neighbours, or dying of
// a hit.
namespace vornak::game::testing {
namespace {

class MaggotTest : public GroveTest {
  protected:
    static constexpr int32_t kCrawl = 1, kEmerge = 2, kBurst = 3, kDying = 4;

    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_maggot, obj_enemy_maggot_Step_0);
    }
    /// Another maggot at (x, y), as a creator leaves it.
    static CInstance* MaggotAt(double x, double y) {
        // Nothing but the create event has run on it, so it starts out emerging. The fixture does
        // not keep track of it: the test holds the pointer and has to destroy the maggot where it
        // would disturb the next case.
        return Instance_CreateDepth(obj::obj_enemy_maggot, static_cast<float>(x), static_cast<float>(y), 0);
    }
    /// Puts `maggot` into its burst from the start, as a neighbour's burst or the trigger does.
    static void SetBursting(CInstance* maggot) { SetVariable(IdOf(maggot), var::current_act, kBurst); }
    /// Steps the maggot until its burst has taken effect; the number of bursting steps it took.
    int StepsUntilExploded(int cap) {
        for (int step = 1; step <= cap; ++step) {
            StepEnemy();
            // Read after the step, so the step in which the burst takes effect is included in the
            // count. -1 stands for a burst that did not happen within `cap` steps.
            if (GetVariable(m_id, var::exploded).real() == 1) return step;
        }
        return -1;
    }
    static double Act(CInstance* maggot) { return GetVariable(maggot, var::current_act).real(); }
};

TEST_F(MaggotTest, BesideThePlayerItEmergesUnhurtThenBurstsOnItsFirstCrawlingStep) {
    Player(kX + 20, kY);
    int emergingSteps = 0;
    while (GetVariable(m_id, var::current_act).real() == kEmerge && emergingSteps < 200) {
        StepEnemy();
        ++emergingSteps;
        // The step that ends the emerging is left out of the check, since from crawling on the
        // maggot may be hurt.
        if (GetVariable(m_id, var::current_act).real() == kEmerge) {
            EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
        }
    }
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kCrawl);
    // After 36 steps the animation has moved on by 36 * 0.2 = 7.2, just past index 7, the last of
    // its 8 frames. The player stood within reach all along, yet the burst waits for the first
    // crawling step.
    EXPECT_EQ(emergingSteps, 36) << "8 frames at 0.2 a step, to the last";
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBurst);
}

TEST_F(MaggotTest, ItsBurstTakesEffectOnItsFiftyFirstBurstingStepOrTwentySixthAtDeltaOne) {
    // The burst takes effect at frame 10. At 0.2 a step that frame is reached after 50 steps and
    // acted on in the 51st; at delta 1 the advance is 0.4, which gives 25 steps and the 26th.
    for (const auto& [delta, steps] : {std::pair{0.5, 51}, std::pair{1.0, 26}}) {
        SCOPED_TRACE(delta);
        Remake(obj::obj_enemy_maggot, obj_enemy_maggot_Step_0);
        SetGlobal(var::delta, delta);
        SetBursting(m_enemy);
        EXPECT_EQ(StepsUntilExploded(200), steps);
    }
}

TEST_F(MaggotTest, TheBurstLeavesAPuddleAndTenAcidDropsBoundToLeaveSmallPuddles) {
    Show(kBurst, 10);
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
    const int32_t puddle = CallBuiltin("instance_find", obj::obj_acid_blood_puddle, 0).int32();
    EXPECT_EQ(GetVariable(puddle, var::x).real(), kX);
    EXPECT_EQ(GetVariable(puddle, var::y).real(), kY);
    ASSERT_EQ(InstanceCount(obj::obj_blood_drop_particle), 10);
    // Height, size and place of a drop vary, so they are held to ranges, while its sprite, its
    // puddle and the multiplier are fixed. Each of the ten is checked, as one drop with a wrong
    // puddle would be hidden by the rest.
    for (int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int32_t drop = CallBuiltin("instance_find", obj::obj_blood_drop_particle, i).int32();
        EXPECT_EQ(GetVariable(drop, var::sprite_index).real(), spr::spr_1561);
        EXPECT_EQ(GetVariable(drop, var::puddle_object).real(), obj::obj_acid_blood_puddle);
        EXPECT_EQ(GetVariable(drop, var::puddle_duration_multiplier).real(), 0.2);
        EXPECT_GE(GetVariable(drop, var::z).real(), 4);
        EXPECT_LE(GetVariable(drop, var::z).real(), 10);
        EXPECT_GE(GetVariable(drop, var::puddle_scale).real(), 0.3);
        EXPECT_LE(GetVariable(drop, var::puddle_scale).real(), 0.4);
        EXPECT_NEAR(GetVariable(drop, var::x).real(), kX, 6);
    }
}

TEST_F(MaggotTest, TheBurstHurtsThePlayerWithinItsRadiusThroughBlockAndRoll) {
    const struct {
        std::string what;
        double dx;
        double blockState, dodging;
        double damage;
    } cases[] = {{"45 away, standing", 45, 0, 0, 20},
                 {"45 away, blocking", 45, 2, 0, 20},
                 {"45 away, rolling", 45, 0, 1, 20},
                 {"60 away", 60, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remake(obj::obj_enemy_maggot, obj_enemy_maggot_Step_0);
        Player(kX - c.dx, kY);
        SetVariable(IdOf(m_player), var::block_state, c.blockState);
        SetVariable(IdOf(m_player), var::image_xscale, -1);
        SetVariable(IdOf(m_player), var::dodging, c.dodging);
        Show(kBurst, 10);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), c.damage);
    }
}

TEST_F(MaggotTest, AfterItsBurstItIsGoneWithNoCorpse) {
    Show(kBurst, 10);
    // The burst animation still runs on for a while after it has taken effect, so the maggot is
    // stepped until it is gone, for at most 30 steps.
    for (int i = 0; i < 30 && InstanceCount(obj::obj_enemy_maggot) > 0; ++i)
        StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_maggot), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
    m_enemy = nullptr;
}

TEST_F(MaggotTest, KilledWhileCrawlingItDiesAtOnceAndLeavesItsLastDyingFrame) {
    Player(kX + 300, kY);
    Show(kCrawl, 1);
    SetVariable(m_id, var::hp, 5);
    Blow(0);
    // This call runs the step in which the blow lands, so both the change to dying and its sound
    // have to come in that one step.
    const std::vector<double> sounds = SoundsOfSteps();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), snd::snd_284), sounds.end())
        << "in the step of the hit";
    for (int i = 0; i < 60 && InstanceCount(obj::obj_enemy_maggot) > 0; ++i)
        StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    m_enemy = nullptr;
    EXPECT_EQ(GetVariable(obj::obj_enemy_body, var::sprite_index).real(), spr::spr_1375);
    // The corpse keeps the dying sprite at index 7, the last frame, so the body lies as the
    // animation left it.
    EXPECT_NEAR(GetVariable(obj::obj_enemy_body, var::image_index).real(), 7, 1e-3) << "the last of 8 frames";
}

TEST_F(MaggotTest, ABurstSetsOffTheMaggotsWithinItsRadiusWhateverTheyAreDoing) {
    const struct {
        std::string what;
        int32_t act;
        double dx;
        bool setOff;
    } cases[] = {{"crawling at 50", kCrawl, 50, true},
                 {"emerging at 50", kEmerge, 50, true},
                 {"dying at 50", kDying, 50, true},
                 {"crawling at 100", kCrawl, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Remake(obj::obj_enemy_maggot, obj_enemy_maggot_Step_0);
        CInstance* neighbour = MaggotAt(kX + c.dx, kY);
        SetVariable(IdOf(neighbour), var::current_act, c.act);
        Show(kBurst, 10);
        StepEnemy();
        EXPECT_EQ(Act(neighbour), c.setOff ? kBurst : c.act);
        // Remake replaces the fixture's maggot but not this one, which would otherwise still be
        // standing there in the next case.
        CallBuiltin("instance_destroy", IdOf(neighbour));
    }
}

TEST_F(MaggotTest, AChainGoesOnFromMaggotToMaggotAndLeavesNoCorpses) {
    CInstance* second = MaggotAt(kX + 50, kY);
    CInstance* third = MaggotAt(kX + 100, kY);
    SetVariable(IdOf(third), var::current_act, kCrawl);
    // The second starts out dying, which would normally end in a corpse. Being set off has to
    // replace that death, and the count of bodies at the end checks that it did.
    SetVariable(IdOf(second), var::current_act, kDying);
    Show(kBurst, 10);
    StepEnemy();
    ASSERT_EQ(Act(second), kBurst);
    EXPECT_EQ(Act(third), kCrawl) << "100 pixels from the first";
    // Only the second is stepped from here on, so nothing but its burst can reach the third, 50
    // pixels further. It goes through its burst from the start, 51 steps at delta 0.5, which fits
    // under the cap of 60.
    for (int i = 0; i < 60 && GetVariable(m_id, var::exploded).real() == 1 && Act(third) != kBurst; ++i)
        obj_enemy_maggot_Step_0(second, second);
    EXPECT_EQ(Act(third), kBurst) << "set off by the second";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
}

TEST_F(MaggotTest, SetOffWhileEmergingItStaysUnhurtThroughItsBurst) {
    Show(kBurst, 10);
    CInstance* emerging = MaggotAt(kX + 40, kY);
    // The emerging maggot takes one step of its own before the burst, so that its protection is in
    // place when it is set off. Stepping it afterwards would have it burst without having emerged
    // for a single step.
    obj_enemy_maggot_Step_0(emerging, emerging);
    ASSERT_EQ(GetVariable(emerging, var::can_be_damaged).real(), 0);
    StepEnemy();
    ASSERT_EQ(Act(emerging), kBurst);
    // Forty steps stay short of the 51st, in which the burst takes effect, so the maggot exists
    // throughout and each step looks at the build-up.
    for (int i = 0; i < 40; ++i) {
        obj_enemy_maggot_Step_0(emerging, emerging);
        ASSERT_EQ(GetVariable(emerging, var::can_be_damaged).real(), 0);
    }
}

// As a boss clears them all in one pass: no error, no corpse.
TEST_F(MaggotTest, AChainDestroyedFromOutsideLeavesNothing) {
    CInstance* neighbour = MaggotAt(kX + 50, kY);
    Show(kBurst, 10);
    StepEnemy();
    ASSERT_EQ(Act(neighbour), kBurst);
    for (CInstance* maggot : {m_enemy, neighbour})
        CallBuiltin("instance_destroy", IdOf(maggot));
    m_enemy = nullptr;
    // Two more steps give anything left over from the chain the chance to act, such as a body made
    // late or an access to a maggot that is gone.
    Step(2);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_maggot), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
}

TEST_F(MaggotTest, CrawlingItReAimsAtThePlayerEveryTwentyStepsOrTenAtDeltaOne) {
    // The timer of 10 sets the period: 10 / 0.5 = 20 steps, or 10 / 1 = 10.
    for (const auto& [delta, period] : {std::pair{0.5, 20}, std::pair{1.0, 10}}) {
        SCOPED_TRACE(delta);
        Remake(obj::obj_enemy_maggot, obj_enemy_maggot_Step_0);
        SetGlobal(var::delta, delta);
        Player(kX, kY - 300);
        Show(kCrawl, 0);
        SetVariable(m_id, var::idle_timer, 10);
        SetVariable(m_id, var::direction, 0);
        // One step short of the period the heading must still be the 0 it was given, although the
        // player stands straight above.
        StepEnemy(period - 1);
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), 0);
        // The position is read before the deciding step because the maggot aims from where it
        // stands and may move in the same step; the angle from its later place would be slightly
        // off.
        const double x = GetVariable(m_id, var::x).real(), y = GetVariable(m_id, var::y).real();
        StepEnemy();
        const double towards = CallBuiltin("point_direction", x, y, kX, kY - 300).real();
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(), towards, 1e-3) << "towards the player above";
        // Guards the comparison above: the maggot really has turned upwards from 0, and the two
        // angles do not merely agree on some other value.
        EXPECT_GT(GetVariable(m_id, var::direction).real(), 85);
    }
}

TEST_F(MaggotTest, WithoutAPlayerItKeepsItsHeadingAndNeverBursts) {
    Show(kCrawl, 0);
    SetVariable(m_id, var::direction, 30);
    // 300 steps hold 15 periods of re-aiming at delta 0.5, so the heading has to come through many
    // decisions, not just one.
    StepEnemy(300);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kCrawl);
}

TEST_F(MaggotTest, HemmedInItNeitherMovesNorTurnsItsFacing) {
    // Three cells to each side close in a square of 7 by 7 cells, 28 pixels wide, with the maggot
    // in the middle. No small step in any direction ends on open ground.
    for (int32_t column = -3; column <= 3; ++column)
        for (int32_t row = -3; row <= 3; ++row)
            Block(var::collision_grid, static_cast<int32_t>(kX / 4) + column,
                  static_cast<int32_t>(kY / 4) + row);
    Player(kX - 300, kY);
    Show(kCrawl, 0);
    SetVariable(m_id, var::direction, 180);
    SetVariable(m_id, var::image_xscale, -1);
    StepEnemy(10);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY);
    // The heading is 180 throughout, but as it does not get anywhere the facing must stay at the
    // -1 it was given.
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1);
}

TEST_F(MaggotTest, ItsCrawlSoundsOnItsFirstCrawlingStepThenEveryFortySteps) {
    // Far enough away that the maggot does not come near and burst, which would end the crawling
    // before the 90 steps are over.
    Player(kX + 500, kY + 500);
    Show(kCrawl, 0);
    std::vector<int> soundSteps;
    for (int step = 1; step <= 90; ++step) {
        // Any of the three sounds counts as the crawl. A step that played two of them would be
        // listed twice, so the comparison also shows that they come one at a time.
        for (const double sound : SoundsOfSteps())
            if (sound == snd::snd_281 || sound == snd::snd_282 || sound == snd::snd_283)
                soundSteps.push_back(step);
    }
    EXPECT_EQ(soundSteps, (std::vector<int>{1, 41, 81}));
}

// No state reads a missing player: each runs 300 steps without one.
TEST_F(MaggotTest, WithoutAPlayerEveryStateRunsWithoutAnError) {
    for (const int32_t act : {kEmerge, kCrawl, kBurst, kDying}) {
        SCOPED_TRACE(act);
        Remake(obj::obj_enemy_maggot, obj_enemy_maggot_Step_0);
        SetVariable(m_id, var::current_act, act);
        EXPECT_EQ(ErrorOf([&] {
                      for (int i = 0; i < 300 && InstanceCount(obj::obj_enemy_maggot) > 0; ++i)
                          StepEnemy();
                  }),
                  "");
        // Bursting and dying both end with the maggot destroyed, and the pointer to it must not
        // outlast it. The next round makes a new one.
        if (InstanceCount(obj::obj_enemy_maggot) == 0) m_enemy = nullptr;
    }
}

TEST_F(MaggotTest, ThePackedSpritesReachTheFramesTheMaggotActs) {
    const struct {
        double sprite;
        double frames;
    } counts[] = {{1372, 8}, {1373, 6}, {1374, 14}, {1375, 8}};
    for (const auto& c : counts)
        EXPECT_EQ(CallBuiltin("sprite_get_number", c.sprite).real(), c.frames) << "sprite " << c.sprite;
    // The burst takes effect at index 10, and counting from 0 that needs at least 11 frames. With
    // fewer, the animation would end before the burst did anything.
    EXPECT_GE(CallBuiltin("sprite_get_number", spr::spr_1374).real(), 11)
        << "the burst frame comes before the end";
}

TEST_F(MaggotTest, ItsCreateEventMakesItEmergingAwareAndWorthNothing) {
    const struct {
        int32_t slot;
        // Several of these carry other tests: the radius of 60 and the damage of 20, the burst at
        // frame 10 and the re-aiming timer of 10. seen_player at 1 means that it needs no first
        // look, and the loot table of -1 and experience of 0 go with a kill that earns nothing.
        double value;
    } values[] = {{var::hp, 50},
                  {var::update_distance, 10},
                  {var::attack_distance, 0},
                  {var::go_home_distance, 0},
                  {var::view_size, 180},
                  {var::give_xp, 0},
                  {var::idle_timer, 10},
                  {var::current_act, kEmerge},
                  {var::move_speed, 0},
                  {var::walk_speed, 2},
                  {var::explosion_radius, 60},
                  {var::attack_damage, 20},
                  {var::blood_amount, 10},
                  {var::explosion_frame, 10},
                  {var::exploded, 0},
                  {var::loot_table, -1},
                  {var::seen_player, 1},
                  {var::use_paths, 0}};
    for (const auto& v : values)
        EXPECT_EQ(GetVariable(m_id, v.slot).real(), v.value) << "slot " << v.slot;
    EXPECT_EQ(GetVariable(m_id, var::sprite, 0).real(), 1371);
    // The array is indexed by act: slot 4 is kDying, and 1375 is the sprite that the corpse of a
    // killed maggot shows.
    EXPECT_EQ(GetVariable(m_id, var::sprite, 4).real(), 1375);
}

} // namespace
} // namespace vornak::game::testing
