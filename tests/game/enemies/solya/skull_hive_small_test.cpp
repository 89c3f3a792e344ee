/*
 * Runs the small skull hive step by step and checks its created values, its blindness while idle
 * and its course from zero health to the corpse. Each test starts from the hive that SetUp makes
 * and reads it through m_id. StepEnemy, CallsOfSteps and SoundsOfSteps each advance the game, the
 * last two also returning what was called or played, so any count to be compared has to be taken
 * before them.
 */
#include <algorithm>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

/// A small skull hive made by its own Create event.
class SmallSkullHiveTest : public SolyaTest {
  protected:
    // Values of current_act, which also index the sprite and anim_speed arrays; the Create test
    // therefore checks those arrays at 0 and 2.
    static constexpr int32_t kIdle = 0, kDying = 2;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_skullhive_small, obj_enemy_skullhive_small_Step_0);
    }
};

TEST_F(SmallSkullHiveTest, TheCreateEventGivesTheSporesValuesAndKeepsItOutOfTheDeactivation) {
    const struct {
        int32_t slot;
        int32_t index;
        double value;
    } values[] = {{var::hp, kNoArrayIndex, 10},
                  {var::full_hp, kNoArrayIndex, 10},
                  {var::update_distance, kNoArrayIndex, 0},
                  {var::attack_distance, kNoArrayIndex, 0},
                  {var::view_size, kNoArrayIndex, 0},
                  {var::uses_deactivation, kNoArrayIndex, 0},
                  {var::wandering_allowed, kNoArrayIndex, 1},
                  {var::give_xp, kNoArrayIndex, 10},
                  {var::spawn_sound, kNoArrayIndex, 1},
                  {var::created_blood, kNoArrayIndex, 0},
                  {var::idle_timer, kNoArrayIndex, 0},
                  {var::move_speed, kNoArrayIndex, 1},
                  {var::sprite, 0, 1237},
                  {var::sprite, 2, 1236},
                  {var::anim_speed, 0, 0.25},
                  {var::anim_speed, 2, 0.25}};
    for (const auto& v : values) {
        SCOPED_TRACE(::testing::Message() << "slot " << v.slot << " [" << v.index << "]");
        EXPECT_NEAR(GetVariable(m_id, v.slot, v.index).real(), v.value, 1e-9);
    }
    EXPECT_GE(GetVariable(m_id, var::image_index).real(), 0);
    EXPECT_LT(GetVariable(m_id, var::image_index).real(), 5) << "a random start frame of its six";
}

TEST_F(SmallSkullHiveTest, IdleItNeverLooksEvenWithThePlayerBeside) {
    Player(kX + 40, kY);
    SetVariable(m_id, var::player_exists, 1);
    // At the fixture's delta of 0.5 this is 50 units of time, well past the 30 after which the
    // larger hive takes its first look.
    StepEnemy(100);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), 0) << "no sight countdown";
}

// At delta 1 the quarter-frame animation shows frame 3 on steps 13 to 16 and frame 5 on 21 to 24.
TEST_F(SmallSkullHiveTest, ItsDeathSoundsOnFrameThreeBurstsOnFrameFiveAndLeavesACorpse) {
    SetGlobal(var::delta, 1);
    SetVariable(m_id, var::hp, 0);
    std::vector<int> soundSteps, sprayCalls, plantSteps;
    // The instance count ends the loop once the hive has removed itself, because a further step
    // would run on a destroyed instance. The limit of 40 stops a death that never finishes.
    for (int step = 1; step <= 40 && InstanceCount(obj::obj_enemy_skullhive_small) > 0; ++step) {
        // Taken before CallsOfSteps, which runs the step that may add the plant.
        const int32_t plants = InstanceCount(obj::obj_enemy_fleshplant);
        const std::vector<RecordedCall> calls = CallsOfSteps({"audio_play_sound_on", "random_range"});
        for (const RecordedCall& call : calls)
            if (call.name == "audio_play_sound_on" && call.Numbers()[1] == 276) soundSteps.push_back(step);
        if (InstanceCount(obj::obj_enemy_fleshplant) > plants) plantSteps.push_back(step);
        // Inserts the step number once per spray, so two sprays in step 21 give {21, 21} and the
        // list holds both time and number.
        sprayCalls.insert(sprayCalls.end(), SpraysOf(calls), step);
    }
    EXPECT_EQ(soundSteps, (std::vector<int>{13})) << "once, on the first step of frame 3";
    EXPECT_EQ(plantSteps, (std::vector<int>{21}));
    EXPECT_EQ(sprayCalls, (std::vector<int>{21, 21})) << "two sprays of a random speed";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_skullhive_small), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    // Reading through the object index is unambiguous here because the burst made a single plant.
    EXPECT_EQ(GetVariable(obj::obj_enemy_fleshplant, var::spawn_parent).real(), -1) << "no hive's brood";
}

TEST_F(SmallSkullHiveTest, AKillingHitBleedsAndSoundsAndTheDeathStartsOneStepLater) {
    SetVariable(m_id, var::hp, 5);
    Blow(2);
    const std::vector<double> sounds = SoundsOfSteps();
    // Either of the two hurt sounds may be picked, but exactly one must play.
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](double s) { return s == 268 || s == 269; }), 1);
    EXPECT_LE(GetVariable(m_id, var::hp).real(), 0);
    // The step tests for death before it applies the blow, so health is already spent while the
    // act is still idle.
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
