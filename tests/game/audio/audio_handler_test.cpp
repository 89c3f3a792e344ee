#include <set>
#include <string>

#include "tests/game/audio/audio_test_support.h"

namespace vornak::game::testing {
namespace {

/// A voice id that names no playing voice: an effect that has ended.
constexpr double kEndedVoice = 9999999;
constexpr int32_t kRows = 51;

using AudioHandlerTest = AudioTest;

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

TEST_F(AudioHandlerTest, WithNoFreeRowTheAllocationRestartsAtZeroWithAWarning) {
    for (int32_t row = 0; row < 50; ++row)
        SetRowVoice(row, kEndedVoice);
    SetHandler(var::sfx_reset_count, Value(50));
    SetHandler(var::sfx_count, Value(50));
    Step();
    EXPECT_EQ(Handler(var::sfx_count).real(), 0);
    EXPECT_TRUE(Logged("[Warning] SFX Limit too low ! (50)"));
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
