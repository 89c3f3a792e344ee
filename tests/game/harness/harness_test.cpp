#include "tests/game/harness/game_harness.h"

#include "game/registry/game_variables.h"
#include "game_content.h"

namespace vornak::game::testing {
namespace {

class HarnessTest : public GameTest {};

TEST_F(HarnessTest, BootsThePackedGameIntoTheBootRoomAndCapturesItsLog) {
    EXPECT_FALSE(Logged("==== Game Starts Now ====")) << "nothing is logged before the game is loaded";
    Boot();
    EXPECT_EQ(InstanceCount(obj::obj_init), 1) << "room 0 holds the boot object";
    EXPECT_TRUE(Logged("==== Game Starts Now ===="));
    EXPECT_EQ(GetGlobal(var::localization_data).real(), -1);
}

TEST_F(HarnessTest, StepsUntilALineIsLoggedOrTheCapIsReached) {
    Boot();
    EXPECT_TRUE(StepUntilLogged("-> Init Phase: Trophy handler", 5));
    EXPECT_FALSE(StepUntilLogged("a line no game code logs", 3));
}

// Game code reads the sound (audio_is_playing, a voice's position) between the steps: it moves on
// in each step's audio tick by that step's time on the test's clock and never in between, so every
// run reads the same. The steps here are shorter than one mixer update of a sound card's pace.
TEST_F(HarnessTest, AVoiceMovesOnByEachStepsTimeAndEndsInTheStepItsLengthRunsOut) {
    constexpr int64_t kShortStep = 10000;
    constexpr double kSeconds = 1e-6 * kShortStep;
    // The position counts whole sample frames of the sound (44.1 kHz) resampled to the output's
    // rate: within a few of them, far below a mixer update (1600 frames).
    constexpr double kFewFrames = 3.0 / 44100;
    Boot();
    const int32_t voice = CallBuiltin("audio_play_sound", snd::snd_148, 0, false).int32();
    const double length = CallBuiltin("audio_sound_length", snd::snd_148).real();
    ASSERT_GT(length, 5 * kSeconds) << "a sound several steps long";
    // The tick of the first step starts the voice; each step's after it plays the step's time.
    int steps = 1;
    for (; (steps - 1) * kSeconds < length; ++steps) {
        Step(1, kShortStep);
        ASSERT_TRUE(CallBuiltin("audio_is_playing", voice).real()) << "step " << steps;
        ASSERT_NEAR(CallBuiltin("audio_sound_get_track_position", voice).real(), (steps - 1) * kSeconds,
                    kFewFrames)
            << "step " << steps;
    }
    Step(1, kShortStep);
    EXPECT_FALSE(CallBuiltin("audio_is_playing", voice).real()) << "the voice ended in step " << steps;
}

} // namespace
} // namespace vornak::game::testing
