/*
 * Checks the skull hive's cycle of looking, breeding and resting, and how its count of plants
 * follows their births and deaths. The hive keeps that count in spawn_tits, and each bred plant
 * names its hive in spawn_parent, so a dying plant can lower the count of the right one. Tests
 * either let the hive run from its first look or use Show to enter an act at a chosen frame. Exact
 * step numbers depend on delta, which is 0.5 unless a test sets it.
 */
#include <algorithm>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

/// A skull hive made by its own Create event, with a player 100 pixels to its right that the
/// parent's end step has found.
class SkullHiveTest : public SolyaTest {
  protected:
    static constexpr int32_t kIdle = 0, kSpawning = 1, kDying = 2;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeHive();
        Player(kX + 100, kY);
    }
    void MakeHive() {
        // Also called in mid-test, so that a second case starts from a hive with fresh timers and
        // counters.
        Remake(obj::obj_enemy_skullhive, obj_enemy_skullhive_Step_0);
        // The hive looks for a player only through this flag, which the parent's end step would
        // normally set; these tests run just the hive's own step.
        SetVariable(m_id, var::player_exists, 1);
    }
    static int32_t Plants() { return InstanceCount(obj::obj_enemy_fleshplant); }
    static int32_t Plant(int32_t n) {
        return CallBuiltin("instance_find", obj::obj_enemy_fleshplant, n).int32();
    }
    /// Steps the hive until it dies of a blow; the destroyed hive is not stepped again.
    void KillHive() {
        // One point of health lets a single blow kill, whatever act the hive is in.
        SetVariable(m_id, var::hp, 1);
        Blow(2);
        for (int i = 0; i < 200 && InstanceCount(obj::obj_enemy_skullhive) > 0; ++i)
            StepEnemy();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_skullhive), 0);
        // The pointer would otherwise still refer to the destroyed hive. m_id keeps its value, as
        // do the plants that name it as their parent.
        m_enemy = nullptr;
    }
    /// Runs the death of plant `plant` to its end.
    static void KillPlant(int32_t plant) {
        // Act, sprite and frame are set together so that one step finds the plant at the end of
        // its dying animation and removes it, without playing the frames before.
        SetVariable(plant, var::current_act, 2);
        SetVariable(plant, var::sprite_index, GetVariable(plant, var::sprite, 2).real());
        SetVariable(plant, var::image_index, 5);
        CInstance* instance = Instance_Find(nullptr, nullptr, plant, 0);
        // The step event is called directly because StepEnemy advances the hive, not its plants.
        obj_enemy_fleshplant_Step_0(instance, instance);
    }
};

TEST_F(SkullHiveTest, TheCreateEventGivesTheHivesValues) {
    const struct {
        int32_t slot;
        int32_t index;
        double value;
    } values[] = {{var::hp, kNoArrayIndex, 12},
                  {var::full_hp, kNoArrayIndex, 12},
                  {var::original_hp, kNoArrayIndex, 12},
                  {var::update_distance, kNoArrayIndex, 30},
                  {var::original_update_distance, kNoArrayIndex, 30},
                  {var::attack_distance, kNoArrayIndex, 160},
                  {var::view_size, kNoArrayIndex, 180},
                  {var::idle_timer, kNoArrayIndex, 30},
                  {var::give_xp, kNoArrayIndex, 25},
                  {var::uses_deactivation, kNoArrayIndex, 1},
                  {var::spawn_tits, kNoArrayIndex, 0},
                  {var::attack, kNoArrayIndex, 0},
                  {var::death_spawn, kNoArrayIndex, 0},
                  {var::canspawn, kNoArrayIndex, 1},
                  {var::sprite, 0, 1225},
                  {var::sprite, 1, 1228},
                  {var::sprite, 2, 1226},
                  {var::animation_speed, 0, 0.1},
                  {var::animation_speed, 1, 0.15},
                  {var::animation_speed, 2, 0.2}};
    for (const auto& v : values) {
        SCOPED_TRACE(::testing::Message() << "slot " << v.slot << " [" << v.index << "]");
        EXPECT_NEAR(GetVariable(m_id, v.slot, v.index).real(), v.value, 1e-9);
    }
    // real() would read the same from a double, so the stored kind is checked separately.
    EXPECT_EQ(GetVariable(m_id, var::current_act).kind(), static_cast<uint32_t>(KIND_INT64));
}

// The look comes when the first 30 steps have run down (60 at delta 0.5); each cycle of the
// spawning animation, at twice its speed, brings one plant on frame 4 and ends past frame 7.
TEST_F(SkullHiveTest, AWaveBreedsThreePlantsOnePerCycleThenRestsTwiceTheLookPeriod) {
    // At delta 1 a step adds 0.15 * 2 = 0.3 frames. From the look at step 30, 14 steps reach 4.2
    // and bring the plant at 44; 27 steps reach 8.1 and close the cycle, so the next plants come
    // at 71 and 98 and the wave ends at 30 + 3 * 27 = 111. At delta 0.5 a cycle takes 54 steps.
    const struct {
        double delta;
        int look, plant1, plant2, plant3, waveEnd;
    } cases[] = {{1, 30, 44, 71, 98, 111}, {0.5, 60, 87, 141, 195, 222}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta " << c.delta);
        MakeHive();
        // Removes every plant left by the previous case; they would otherwise be counted by Plants
        // and visited by the parent and position checks.
        CallBuiltin("instance_destroy", obj::obj_enemy_fleshplant);
        SetGlobal(var::delta, c.delta);
        std::vector<int> plantSteps, soundSteps;
        for (int step = 1; step <= c.waveEnd; ++step) {
            const int32_t before = Plants();
            const std::vector<double> sounds = SoundsOfSteps();
            if (Plants() > before) plantSteps.push_back(step);
            if (std::count(sounds.begin(), sounds.end(), 276) == 1) soundSteps.push_back(step);
            // The checks one step before and on the expected step fix the change of act to that
            // exact step.
            if (step == c.look - 1) {
                EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
            }
            if (step == c.look) {
                EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSpawning) << "it saw the player";
                EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
                EXPECT_EQ(GetVariable(m_id, var::spawn_tits).real(), 3) << "counted at the start of the wave";
                EXPECT_EQ(GetVariable(m_id, var::attack).real(), 3);
            }
            if (step == c.waveEnd - 1) {
                EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSpawning);
            }
        }
        EXPECT_EQ(plantSteps, (std::vector<int>{c.plant1, c.plant2, c.plant3}));
        EXPECT_EQ(soundSteps, plantSteps) << "sound 276 with each plant";
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
        // Twice the created 30. The timer holds units of delta, so it is 60 in both cases although
        // the steps needed to run it down differ.
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
        // The three were added when the wave began, so the births themselves must not add to the
        // count again.
        EXPECT_EQ(GetVariable(m_id, var::spawn_tits).real(), 3);
        for (int32_t n = 0; n < Plants(); ++n) {
            EXPECT_EQ(GetVariable(Plant(n), var::spawn_parent).real(), m_id);
            EXPECT_EQ(GetVariable(Plant(n), var::x).real(), kX + 4);
            EXPECT_EQ(GetVariable(Plant(n), var::y).real(), kY - 24);
        }
    }
}

TEST_F(SkullHiveTest, APlayerOutOfSightStartsNoWaveAndTheNextLookComesThirtyStepsLater) {
    SetGlobal(var::delta, 1);
    Player(kX + 300, kY);
    StepEnemy(30);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
}

TEST_F(SkullHiveTest, NineCountedPlantsStopTheWavesUntilOneDies) {
    SetGlobal(var::delta, 1);
    // Only the counter is raised, with no plants present, which shows that the limit reads
    // spawn_tits and not the instances.
    SetVariable(m_id, var::spawn_tits, 9);
    StepEnemy(30);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle) << "no look with nine counted";
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
    const int32_t plant =
        CallBuiltin("instance_create_layer", kX, kY, "Instances", obj::obj_enemy_fleshplant).int32();
    // Without this link the plant's death would not lower the hive's count.
    SetVariable(plant, var::spawn_parent, m_id);
    KillPlant(plant);
    EXPECT_EQ(GetVariable(m_id, var::spawn_tits).real(), 8);
    StepEnemy(30);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSpawning);
    // The limit is tested before a wave and not after it: 8 is under 9, so a full wave starts and
    // the count goes to 11.
    EXPECT_EQ(GetVariable(m_id, var::spawn_tits).real(), 11);
}

TEST_F(SkullHiveTest, ItsDeathBurstsOnceOnFrameFourIntoThreeParentlessPlantsThenLeavesACorpse) {
    SetGlobal(var::delta, 1);
    // The first step adds 0.2 * 2 = 0.4 and reaches 4.1, the second 4.5. Both lie in frame 4, so
    // the burst needs more than the frame number to happen once.
    Show(kDying, 3.7);
    std::vector<double> sounds = SoundsOfSteps();
    EXPECT_EQ(Plants(), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 275), 1);
    sounds = SoundsOfSteps();
    EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), 4.5, 1e-9) << "still frame 4";
    EXPECT_EQ(Plants(), 3) << "once";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 275), 0);
    for (int32_t n = 0; n < Plants(); ++n) {
        EXPECT_EQ(GetVariable(Plant(n), var::spawn_parent).real(), -1);
        EXPECT_EQ(GetVariable(Plant(n), var::y).real(), kY - 16);
    }
    // Six steps of 0.4 take 4.5 to 6.9; the seventh reaches 7.3 and removes the hive.
    StepEnemy(6);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_skullhive), 1) << "6.9: not yet the last frame";
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_skullhive), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

TEST_F(SkullHiveTest, AKillingHitStartsTheDeathInTheSameStepEvenInMidWave) {
    Show(kSpawning, 2);
    SetVariable(m_id, var::attack, 2);
    SetVariable(m_id, var::hp, 5);
    Blow(2);
    // The hive applies the blow before it tests for death, the reverse of the small hive, so one
    // step is enough.
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    // One step at delta 0.5 adds 0.2 * 2 * 0.5 = 0.2. Carrying on from the wave's frame 2 would
    // give about 2.2.
    EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), 0.2, 1e-6)
        << "the dying animation from its start";
}

TEST_F(SkullHiveTest, OutOfViewNothingHappensAndAPendingHitWaitsForTheView) {
    Place(m_enemy, 5000, 5000);
    // One unit would run out within the four steps below at delta 0.5, so an unchanged timer shows
    // that the hive stood still.
    SetVariable(m_id, var::idle_timer, 1);
    SetVariable(m_id, var::image_index, 1);
    Blow(2);
    StepEnemy(4);
    EXPECT_EQ(GetVariable(m_id, var::damaged).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 12);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 1);
    Place(m_enemy, kX, kY);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::damaged).real(), 0);
    EXPECT_LT(GetVariable(m_id, var::hp).real(), 12) << "hurt";
}

TEST_F(SkullHiveTest, ThePlantsOfAHiveKilledInMidWaveDieWithoutTouchingAnyone) {
    SetGlobal(var::delta, 1);
    // Step 44 is when the first plant of a wave appears at delta 1, which leaves the hive in the
    // middle of its wave.
    StepEnemy(44);
    ASSERT_EQ(Plants(), 1);
    const int32_t brood = Plant(0);
    KillHive();
    ASSERT_EQ(Plants(), 4) << "the brood and the burst";
    // The brood still names the destroyed hive, so this death has to cope with a parent that no
    // longer exists.
    KillPlant(brood);
    EXPECT_EQ(Plants(), 3);
    // An instance that is not a hive keeps its count, whatever a plant names.
    CInstance* other = EnemyAt(600, 600);
    // Has the same count variable as a hive, so a change here would show that the plant failed to
    // check what its parent is.
    SetVariable(IdOf(other), var::spawn_tits, 3);
    const int32_t plant = Plant(0);
    SetVariable(plant, var::spawn_parent, IdOf(other));
    KillPlant(plant);
    EXPECT_EQ(Plants(), 2);
    EXPECT_EQ(GetVariable(IdOf(other), var::spawn_tits).real(), 3);
}

} // namespace
} // namespace vornak::game::testing
