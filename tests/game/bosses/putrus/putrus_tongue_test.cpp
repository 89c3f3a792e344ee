/*
 * Checks the tongue Putrus lashes out with, stepping it by its own Step event while its owner
 * stands still. The tongue winds up, strikes once on reaching full length, retracts and removes
 * itself, moving the owner's animation on by one frame. The owner is never stepped here, so a
 * change in its animation comes from the tongue or from the parry it meets.
 */
#include <cmath>
#include <vector>

#include "tests/game/bosses/putrus/putrus_test.h"

namespace vornak::game::testing {
namespace {

// Row numbers in enemy_animations, turned into the animation itself by Animation(). The owner is
// put on the first; a parry must switch it to the second.
constexpr int32_t kStillAnimation = 35;
constexpr int32_t kParriedAnimation = 45;

class PutrusTongueTest : public PutrusAttackTest {
  protected:
    void SetUp() override {
        PutrusAttackTest::SetUp();
        // Made only when there is none yet, so the level never holds a second handler through this
        // setup.
        if (FirstOf(obj::obj_animation_handler) == nullptr)
            Instance_CreateDepth(obj::obj_animation_handler, 0, 0, 0);
        m_owner = Make(obj::obj_boss_putrus, 200, 300);
        RunAs(Instance_Find(nullptr, nullptr, m_owner, 0), scr_animation_start, Animation(kStillAnimation));
    }
    static Value Animation(int32_t row) { return GetVariable(kTargetGlobal, var::enemy_animations, row); }

    /// A tongue at the owner's mouth, aimed to the right, 128 px long at full reach.
    int32_t Tongue() const {
        const int32_t tongue = Make(obj::obj_boss_putrus_tongue, 200, 300);
        SetVariable(tongue, var::parent, m_owner);
        // The sprite is 64 pixels wide, so full reach means a horizontal scale of 2.
        SetVariable(tongue, var::target_length, 128);
        return tongue;
    }
    static void StepTongue(int32_t tongue, int count = 1) {
        StepOf(tongue, obj_boss_putrus_tongue_Step_0, count);
    }

    int32_t m_owner = -1;
};

TEST_F(PutrusTongueTest, TheCreateValuesAndTheOwnerAsTheObject) {
    const int32_t tongue = Make(obj::obj_boss_putrus_tongue, 0, 0);
    // Create sets the object index, not an instance id; Tongue() replaces it with the one owner
    // the test watches.
    EXPECT_EQ(GetVariable(tongue, var::parent).real(), obj::obj_boss_putrus);
    EXPECT_EQ(GetVariable(tongue, var::target_length).real(), 64) << "the sprite's own width";
    EXPECT_EQ(GetVariable(tongue, var::damage).real(), 20);
    EXPECT_EQ(GetVariable(tongue, var::animation_speed).real(), 0.8);
    EXPECT_EQ(GetVariable(tongue, var::image_speed).real(), 0);
}

TEST_F(PutrusTongueTest, ItWindsUpHoldsItsReachForThreeStepsAndRetracts) {
    const int32_t tongue = Tongue();
    // The frame grows by 0.8 per step, but only by 0.2 while it lies between 2 and 3. That holds
    // full reach for steps 3 to 5, at 2.4, 2.6 and 2.8; at 3.0 the scale is back to 1 and the
    // normal speed returns.
    const std::vector<double> frames{0.8, 1.6, 2.4, 2.6, 2.8, 3.0, 3.8, 4.6};
    const std::vector<double> scales{1, 1, 2, 2, 2, 1, 1, 1};
    for (size_t i = 0; i < frames.size(); ++i) {
        StepTongue(tongue);
        EXPECT_NEAR(GetVariable(tongue, var::image_index).real(), frames[i], 1e-5) << "step " << i + 1;
        EXPECT_EQ(GetVariable(tongue, var::image_xscale).real(), scales[i]) << "step " << i + 1;
        EXPECT_EQ(GetVariable(tongue, var::hit).real(), i >= 2 ? 1 : 0)
            << "struck in its first step at full reach";
    }
}

TEST_F(PutrusTongueTest, AMissStillSplatsOnceAndHurtsNobody) {
    // 400 pixels from the owner, well beyond the reach of 128.
    Player(600, 300);
    const int32_t tongue = Tongue();
    const CallRecorder recorder({"audio_play_sound_on"});
    StepTongue(tongue, 6);
    const std::vector<int32_t> sounds = Sounds(recorder);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::snd_47), 1) << "the whoosh, once";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::snd_48), 1) << "the splat, once";
    EXPECT_EQ(PlayerHurt(), 0);
}

TEST_F(PutrusTongueTest, AStrikeTakenOrBlockedLetsItRetractAndMovesTheOwnerOnAtTheEnd) {
    for (const bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "blocked" : "taken");
        const int32_t player = Player(300, 300);
        // The second round uses the same player, so the damage, the guard and the eye frames of
        // the first must be cleared.
        SetVariable(player, var::damaged_amount, 0);
        SetVariable(player, var::block_state, 0);
        if (blocking) Blocks();
        Ready();
        SetVariable(m_owner, var::animation_progress, 3);
        const int32_t tongue = Tongue();
        // The third step is the first at full reach, so the blow has landed or been blocked by
        // now.
        StepTongue(tongue, 3);
        EXPECT_EQ(PlayerHurt() > 0, !blocking);
        int steps = 3;
        // The limit ends the loop even if the tongue never goes away, and the check below then
        // fails.
        while (Exists(tongue) && steps < 40) {
            StepTongue(tongue);
            ++steps;
        }
        EXPECT_FALSE(Exists(tongue));
        // One frame is added when the tongue ends, whether or not the blow was blocked; the
        // owner's animation stays the same.
        EXPECT_EQ(GetVariable(m_owner, var::animation_progress).real(), 4)
            << "one frame on, after " << steps << " steps";
        EXPECT_EQ(GetVariable(m_owner, var::current_animation).real(), Animation(kStillAnimation).real());
    }
}

TEST_F(PutrusTongueTest, AParryKnocksTheOwnerIntoItsParriedAnimationAndEndsTheTongueAtOnce) {
    Player(300, 300);
    Parries();
    SetVariable(m_owner, var::animation_progress, 3);
    const int32_t tongue = Tongue();
    // Two steps of wind-up leave it alive; the third is the strike, which the parry must end at
    // once.
    StepTongue(tongue, 2);
    ASSERT_TRUE(Exists(tongue));
    StepTongue(tongue);
    EXPECT_FALSE(Exists(tongue)) << "gone in the step of the strike";
    // The new animation starts from 0. The usual step of one frame at the tongue's end would leave
    // 1 here and skip its beginning.
    EXPECT_EQ(GetVariable(m_owner, var::current_animation).real(), Animation(kParriedAnimation).real());
    EXPECT_EQ(GetVariable(m_owner, var::animation_progress).real(), 0)
        << "no frame jump on the new animation";
}

TEST_F(PutrusTongueTest, AShortReachShrinksTheTongue) {
    const int32_t tongue = Tongue();
    SetVariable(tongue, var::target_length, 32);
    StepTongue(tongue, 3);
    // 32 of the sprite's 64 pixels, read in the third step, at full reach.
    EXPECT_EQ(GetVariable(tongue, var::image_xscale).real(), 0.5);
}

TEST_F(PutrusTongueTest, ItEndsOnlyPastTheFrameCountAndWithoutAnOwnerCallsNothing) {
    for (const bool ownerGone : {false, true}) {
        SCOPED_TRACE(ownerGone ? "owner gone" : "owner there");
        const int32_t tongue = Tongue();
        // Marked as having struck already, so that just the ending is tested.
        SetVariable(tongue, var::hit, 1);
        // One step of 0.8 brings 5.2 to 6.0, where it still exists; the next reaches 6.8 and
        // removes it.
        SetVariable(tongue, var::image_index, 5.2);
        SetVariable(m_owner, var::animation_progress, 1);
        // -4 means no instance. The tongue must still remove itself, and the former owner's
        // progress stays at 1.
        if (ownerGone) SetVariable(tongue, var::parent, -4);
        StepTongue(tongue);
        EXPECT_TRUE(Exists(tongue)) << "exactly at the frame count it lives on";
        StepTongue(tongue);
        EXPECT_FALSE(Exists(tongue));
        EXPECT_EQ(GetVariable(m_owner, var::animation_progress).real(), ownerGone ? 1 : 2);
    }
}

} // namespace
} // namespace vornak::game::testing
