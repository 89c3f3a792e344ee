#include <set>
#include <string>

#include "tests/game/audio/audio_test_support.h"

namespace vornak::game::testing {
namespace {

/// A voice id that names no playing voice: an effect that has ended.
constexpr double kEndedVoice = 9999999;
constexpr int32_t kRows = 51;

class AudioHandlerTest : public AudioTest {
  protected:
    /// Rows 0 to 49 each hold an effect started in one stretch, still playing, and the allocation
    /// row has run to the end; the recycler waits on row `recyclerRow`.
    static void FillEveryRow(int32_t recyclerRow) {
        for (int32_t row = 0; row < 50; ++row)
            Script(scr_audio_sfx_play, kEffects[row], 0, 0, 1, 1);
        SetHandler(var::sfx_reset_count, Value(recyclerRow));
    }
};

TEST_F(AudioHandlerTest, CreatesFiftyOneFreeRowsEachWithItsOwnFalloffEmitter) {
    EXPECT_EQ(Handler(var::sfx_max).real(), 50);
    std::set<int32_t> emitters;
    for (int32_t row = 0; row < kRows; ++row) {
        EXPECT_EQ(RowVoice(row).real(), -1) << row;
        const CAudioEmitter& emitter = Emitter(RowEmitter(row));
        EXPECT_TRUE(emitter.active) << row;
        EXPECT_FLOAT_EQ(emitter.falloffReference, 240);
        EXPECT_FLOAT_EQ(emitter.falloffMaximum, 640);
        EXPECT_FLOAT_EQ(emitter.falloffFactor, 3.5);
        emitters.insert(RowEmitter(row));
    }
    EXPECT_EQ(emitters.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(GetGlobal(var::gain_music).real(), 1);
    EXPECT_EQ(GetGlobal(var::gain_sfx).real(), 1);
    EXPECT_DOUBLE_EQ(GetGlobal(var::gain_ambiance).real(), 0.3);
}

TEST_F(AudioHandlerTest, TheRecyclerWaitsOnAFreeRowUntilAnEffectEndedThere) {
    Step(3);
    EXPECT_EQ(Handler(var::sfx_reset_count).real(), 0);
    CallBuiltin(builtin::audio_emitter_position, RowEmitter(0), 5, 7, 0);
    SetRowVoice(0, kEndedVoice);
    Step();
    EXPECT_EQ(Handler(var::sfx_reset_count).real(), 1);
    EXPECT_EQ(RowVoice(0).real(), -1);
    EXPECT_FLOAT_EQ(Emitter(RowEmitter(0)).x, 0) << "a fresh emitter";
    EXPECT_FLOAT_EQ(Emitter(RowEmitter(0)).falloffFactor, 3.5);
}

TEST_F(AudioHandlerTest, TheRecyclerWrapsAfterRow49) {
    SetHandler(var::sfx_reset_count, Value(49));
    SetRowVoice(49, kEndedVoice);
    Step();
    EXPECT_EQ(Handler(var::sfx_reset_count).real(), 0);
    EXPECT_EQ(RowVoice(49).real(), -1);
}

TEST_F(AudioHandlerTest, AFullAllocationRowMovesToTheFirstFreeRow) {
    for (int32_t row = 0; row < 3; ++row)
        SetRowVoice(row, kEndedVoice);
    SetHandler(var::sfx_reset_count, Value(50)); // a row the recycler leaves alone
    SetHandler(var::sfx_count, Value(50));
    Step();
    EXPECT_EQ(Handler(var::sfx_count).real(), 3);
    EXPECT_TRUE(LogStartingWith("[Warning] SFX Limit too low").empty());
}

TEST_F(AudioHandlerTest, WithEveryRowsVoicePlayingTheAllocationRestartsAtZeroWithAWarning) {
    FillEveryRow(0);
    Step();
    EXPECT_EQ(Handler(var::sfx_count).real(), 0);
    EXPECT_TRUE(Logged("[Warning] SFX Limit too low ! (50)"));
}

// A burst outran the recycler, which waits on a row still playing: the rows behind it hold voices
// that have ended, and the first of them is freed and taken.
TEST_F(AudioHandlerTest, WithNoFreeRowTheAllocationTakesTheFirstRowWhoseVoiceHasEnded) {
    FillEveryRow(44);
    for (int32_t row = 2; row < 44; ++row)
        CallBuiltin(builtin::audio_stop_sound, RowVoice(row));
    CallBuiltin(builtin::audio_emitter_position, RowEmitter(2), 5, 7, 0);
    Step();
    EXPECT_EQ(Handler(var::sfx_count).real(), 2);
    EXPECT_EQ(RowVoice(2).real(), -1);
    EXPECT_FLOAT_EQ(Emitter(RowEmitter(2)).x, 0) << "a fresh emitter";
    EXPECT_FLOAT_EQ(Emitter(RowEmitter(2)).falloffFactor, 3.5);
    EXPECT_NE(RowVoice(3).real(), -1) << "one row is taken";
    EXPECT_EQ(Handler(var::sfx_reset_count).real(), 44);
    EXPECT_TRUE(LogStartingWith("[Warning] SFX Limit too low").empty());
}

struct FadeCase {
    double fadeTime;
    int64_t frameMicroseconds; // sets delta
    double expected;
};

class AudioHandlerFadeTest : public AudioTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AudioHandlerFadeTest, FadeCurrentMovesTowardTheTargetWithinZeroToOne) {
    SetHandler(var::fade_target, Value(0));
    SetHandler(var::fade_time, Value(GetParam().fadeTime));
    Step(1, GetParam().frameMicroseconds);
    EXPECT_NEAR(Handler(var::fade_current).real(), GetParam().expected,
                1e-4); // delta is the measured frame time
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioHandlerFadeTest,
                         ::testing::Values(FadeCase{1, 100000, 0},      // overshoots to -0.75, clamped
                                           FadeCase{0, 33333, 1},       // frozen
                                           FadeCase{0.1, 33333, 0.9})); // a tenth of what remains

TEST_F(AudioHandlerTest, TheBeginStepOpensANewOncePerStepWindow) {
    Script(scr_audio_sfx_play, snd::snd_42, 0, 0, 1, 1);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_size, Handler(var::in_step_sfx)).real(), 2);
    Step();
    EXPECT_EQ(CallBuiltin(builtin::ds_list_size, Handler(var::in_step_sfx)).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
