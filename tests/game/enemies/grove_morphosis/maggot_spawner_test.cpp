/*
 * Checks when the spawner looks for a player, what a burst lays and where, and what its death
 * leaves behind. A look that finds the player in range turns idling into spawning; the spawning
 * animation lays a maggot at one frame, starts the cooldown and falls back to idling. Tests either
 * run that whole path with StepsUntil or jump to the step before the lay with BeforeTheLay.
 * Maggots outlive the spawner that laid them, so tests that count them more than once destroy them
 * in between.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// The maggot spawner: its looks, its bursts of maggots and its death burst.
namespace vornak::game::testing {
namespace {

class MaggotSpawnerTest : public GroveTest {
  protected:
    static constexpr int32_t kIdle = 0, kSpawning = 1, kDying = 2;

    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_maggotspawner, obj_enemy_maggotspawner_Step_0);
        // An odd heading that is easy to recognise: a maggot found with 123 can only have taken it
        // over from the spawner.
        SetVariable(m_id, var::direction, 123);
        SetGlobal(var::in_cutscene, 0);
    }
    /// A player `dx` to the right, whom the spawner can see at once.
    void PlayerInSight(double dx) {
        Player(kX + dx, kY);
        // Set on the spawner itself, so that it knows of the player and has no wait left on its
        // view timer; the next look then depends on idle_timer and distance alone.
        SetVariable(m_id, var::player_exists, 1);
        SetVariable(m_id, var::view_timer, 0);
    }
    /// The spawner on the step before its spawning animation reaches the laying frame.
    void BeforeTheLay() {
        // One step from 2.9 brings the animation to the laying frame. With remaining_spawns at 1
        // this loop is the last of its burst, and canspawn at 1 lets the lay happen.
        Show(kSpawning, 2.9);
        SetVariable(m_id, var::remaining_spawns, 1);
        SetVariable(m_id, var::canspawn, 1);
    }
    /// Steps until the spawner is in `act`; the number of steps, or -1 after `cap`.
    int StepsUntil(int32_t act, int cap) {
        // The act is read after each step, so the smallest answer is 1, even if the spawner was in
        // `act` beforehand. An answer of 60 therefore means 59 steps that ended in some other act.
        for (int step = 1; step <= cap; ++step) {
            StepEnemy();
            if (GetVariable(m_id, var::current_act).real() == act) return step;
        }
        return -1;
    }
};

TEST_F(MaggotSpawnerTest, ItFirstLooksOnTheSixtiethStepAfterItsCreation) {
    PlayerInSight(200);
    EXPECT_EQ(StepsUntil(kSpawning, 100), 60);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
}

// The distance is measured from its box, whose left edge is 32 pixels left of its origin.
TEST_F(MaggotSpawnerTest, ItSeesAPlayerWithinTwoHundredAndSixtyPixels) {
    for (const auto& [distance, act] : {std::pair{259.0, kSpawning}, std::pair{261.0, kIdle}}) {
        SCOPED_TRACE(distance);
        Remake(obj::obj_enemy_maggotspawner, obj_enemy_maggotspawner_Step_0);
        // The player stands to the left, so 32 is added to reach the box: for 259 the offset is
        // -291, which is 259 from the edge at -32. The two distances enclose the limit of 260 from
        // both sides.
        PlayerInSight(-32 - distance);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), act);
    }
}

TEST_F(MaggotSpawnerTest, ItLaysAMaggotInFrontOfItWithItsOwnHeading) {
    for (const double xscale : {1.0, -1.0}) {
        SCOPED_TRACE(xscale);
        Remake(obj::obj_enemy_maggotspawner, obj_enemy_maggotspawner_Step_0);
        SetVariable(m_id, var::direction, 123);
        SetVariable(m_id, var::image_xscale, xscale);
        BeforeTheLay();
        StepEnemy();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_maggot), 1);
        // A scale of 1 faces left and puts the maggot at kX - 50, a scale of -1 faces right and
        // puts it at kX + 50. The height does not depend on the facing.
        EXPECT_EQ(GetVariable(obj::obj_enemy_maggot, var::x).real(), kX - 50 * xscale);
        EXPECT_EQ(GetVariable(obj::obj_enemy_maggot, var::y).real(), kY + 20);
        EXPECT_EQ(GetVariable(obj::obj_enemy_maggot, var::image_xscale).real(), xscale);
        EXPECT_EQ(GetVariable(obj::obj_enemy_maggot, var::direction).real(), 123);
        EXPECT_EQ(GetVariable(m_id, var::attack_cooldown).real(), 150);
        // The next round expects exactly one maggot and reads it through its object, so this one
        // has to be gone first.
        CallBuiltin("instance_destroy", CallBuiltin("instance_find", obj::obj_enemy_maggot, 0));
    }
}

TEST_F(MaggotSpawnerTest, AMaggotLaidInAWallIsMovedOutOfIt) {
    // Grid cells are 4 pixels wide. Blocking two cells to each side of the laying spot makes a
    // wall of 5 by 5 cells, 20 pixels square, so that moving to a neighbouring cell is not enough
    // to get out.
    const int32_t column = static_cast<int32_t>((kX - 50) / 4), row = static_cast<int32_t>((kY + 20) / 4);
    for (int32_t c = column - 2; c <= column + 2; ++c)
        for (int32_t r = row - 2; r <= row + 2; ++r)
            Block(var::collision_grid, c, r);
    BeforeTheLay();
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_maggot), 1);
    const double x = GetVariable(obj::obj_enemy_maggot, var::x).real();
    const double y = GetVariable(obj::obj_enemy_maggot, var::y).real();
    EXPECT_FALSE(x == kX - 50 && y == kY + 20) << "moved";
    EXPECT_EQ(Cell(var::collision_grid, std::floor(x / 4), std::floor(y / 4)), 0) << "onto open ground";
}

TEST_F(MaggotSpawnerTest, ItsNextBurstComesNoSoonerThanThreeHundredStepsLater) {
    PlayerInSight(200);
    BeforeTheLay();
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_maggot), 1);
    CallBuiltin("instance_destroy", CallBuiltin("instance_find", obj::obj_enemy_maggot, 0));
    const int untilIdle = StepsUntil(kIdle, 100);
    ASSERT_GT(untilIdle, 0) << "the loop ends";
    const int next = StepsUntil(kSpawning, 600);
    ASSERT_GT(next, 0);
    // The cooldown of 150 begins with the lay and loses 0.5 a step, which makes 300 steps. Both
    // counts are added because the rest of the spawning loop already uses up part of it. The upper
    // bound allows 60 steps more, the wait for one look.
    EXPECT_GE(untilIdle + next, 300) << "150 steps of cooldown at delta 0.5";
    EXPECT_LE(untilIdle + next, 360) << "at the first look after the cooldown";
}

TEST_F(MaggotSpawnerTest, InACutSceneItLaysNoMaggotButItsLoopRunsOn) {
    SetGlobal(var::in_cutscene, 1);
    BeforeTheLay();
    // SoundsOfSteps runs the step and gives back the sounds played in it, so it stands in for
    // StepEnemy here. The lay's sound and cooldown come as usual; just the maggot and its count
    // are left out.
    const std::vector<double> sounds = SoundsOfSteps();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_maggot), 0);
    EXPECT_EQ(GetVariable(m_id, var::spawned_maggots).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_cooldown).real(), 150);
    EXPECT_EQ(sounds, std::vector<double>{snd::snd_276});
    EXPECT_GT(StepsUntil(kIdle, 100), 0);
    EXPECT_EQ(GetVariable(m_id, var::remaining_spawns).real(), 0);
    SetGlobal(var::in_cutscene, 0);
}

TEST_F(MaggotSpawnerTest, ABurstOfTwoLaysOnePerLoopAndOnlyFromNoRecentSpawn) {
    const struct {
        double burst, recent;
        int laid;
    } cases[] = {{2, 0, 2}, {2, 0.5, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.burst << " from " << c.recent);
        Remake(obj::obj_enemy_maggotspawner, obj_enemy_maggotspawner_Step_0);
        PlayerInSight(200);
        SetVariable(m_id, var::maggot_burst_num, c.burst);
        SetVariable(m_id, var::spawned_maggots, c.recent);
        // With no decay, the recent count stays at the value of the case instead of sinking
        // towards 0 while the test runs.
        SetVariable(m_id, var::spawned_magggots_decay_rate, 0);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
        StepsUntil(kIdle, 200);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_maggot), c.laid);
        // The list of instances closes up after each destroy, so index 0 is the right one to take
        // every time and the count is read just once.
        for (int i = InstanceCount(obj::obj_enemy_maggot); i > 0; --i)
            CallBuiltin("instance_destroy", CallBuiltin("instance_find", obj::obj_enemy_maggot, 0));
    }
}

TEST_F(MaggotSpawnerTest, ItsDeathBurstsOnceIntoThreePlantsThenLeavesItsCorpse) {
    Player(kX + 500, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 50); // no bonus nor cut of the experience
    SetVariable(m_id, var::hp, 5);
    Blow(0);
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    // Taken after the step of the hit, so the 25 points must come while it is dying and not with
    // the blow.
    const double xpBefore = GetVariable(obj::obj_levelup_handler, var::player_xp).real();
    std::vector<double> sounds;
    for (int i = 0; i < 100 && InstanceCount(obj::obj_enemy_maggotspawner) > 0; ++i)
        for (const double sound : SoundsOfSteps())
            sounds.push_back(sound);
    // The spawner has been destroyed by its own death, so the fixture must not keep a pointer to
    // it.
    m_enemy = nullptr;
    EXPECT_EQ(GetVariable(obj::obj_levelup_handler, var::player_xp).real() - xpBefore, 25);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::snd_275), 1);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t plant = CallBuiltin("instance_find", obj::obj_enemy_fleshplant, i).int32();
        EXPECT_EQ(GetVariable(plant, var::x).real(), kX);
        EXPECT_EQ(GetVariable(plant, var::y).real(), kY - 16);
    }
    EXPECT_EQ(InstanceCount(obj::obj_enemy_maggotspawner), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

TEST_F(MaggotSpawnerTest, AKillInTheStepOfALookStartsNoBurst) {
    PlayerInSight(200);
    // The timer would run out in the same step in which the blow kills it. Dying has to win:
    // seen_player staying 0 shows that the look did not take place at all.
    SetVariable(m_id, var::idle_timer, 0.25);
    SetVariable(m_id, var::hp, 5);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
}

TEST_F(MaggotSpawnerTest, WithoutAPlayerEveryStateRunsWithoutAnError) {
    for (const int32_t act : {kIdle, kSpawning, kDying}) {
        SCOPED_TRACE(act);
        Remake(obj::obj_enemy_maggotspawner, obj_enemy_maggotspawner_Step_0);
        SetVariable(m_id, var::current_act, act);
        EXPECT_EQ(ErrorOf([&] {
                      // Dying ends with the instance destroyed, so the loop stops there; stepping
                      // on would use an instance that is gone. The next round's Remake supplies a
                      // new one.
                      for (int i = 0; i < 300 && InstanceCount(obj::obj_enemy_maggotspawner) > 0; ++i)
                          StepEnemy();
                  }),
                  "");
        if (InstanceCount(obj::obj_enemy_maggotspawner) == 0) m_enemy = nullptr;
    }
}

TEST_F(MaggotSpawnerTest, ThePackedSpritesReachTheFramesTheSpawnerActs) {
    const struct {
        double sprite;
        double frames;
    } counts[] = {{1390, 8}, {1391, 6}, {1392, 6}};
    // Frames count from 0, so 6 frames end at index 5. If a sprite had fewer, a frame the spawner
    // waits for could lie beyond its end.
    for (const auto& c : counts)
        EXPECT_EQ(CallBuiltin("sprite_get_number", c.sprite).real(), c.frames) << "sprite " << c.sprite;
}

} // namespace
} // namespace vornak::game::testing
