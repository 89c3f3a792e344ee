/*
 * Creates the ambience handler for named levels and checks the looping voice it starts, how its
 * gain follows a target, and when it goes away. Steps are run by calling the handler's event
 * directly, so each one counts as a delta of 1.
 */
#include <cmath>
#include <vector>

#include "engine/audio/sound_params.h"
#include "engine/audio/sound_voice.h"
#include "tests/game/audio/music_test_support.h"

namespace vornak::game::testing {
namespace {

class AmbianceTest : public MusicTest {
  protected:
    static double Gain() { return GetVariable(obj::obj_ambiance_handler, var::current_gain).real(); }
    static int32_t Voice() { return GetVariable(obj::obj_ambiance_handler, var::ambiance_sound).int32(); }
};

TEST_F(AmbianceTest, TheLevelsAmbiencePlaysLoopingAndSilent) {
    CreateForLevel(obj::obj_ambiance_handler, "Shore");
    ASSERT_EQ(InstanceCount(obj::obj_ambiance_handler), 1);
    const Value layer = GetVariable(obj::obj_ambiance_handler, var::ambiance_layer);
    EXPECT_EQ(CallBuiltin(builtin::audio_get_name, layer).text(), "snd_ambiance_Shore");
    EXPECT_TRUE(Audio_IsPlaying(Voice()));
    EXPECT_EQ(Audio_GetGain(Voice()), 0);
}

// The handler is created like the others but does not outlive its creation.
TEST_F(AmbianceTest, ALevelWithoutAnAmbienceHasNoHandler) {
    CreateForLevel(obj::obj_ambiance_handler, "Nowhere");
    EXPECT_EQ(InstanceCount(obj::obj_ambiance_handler), 0);
}

TEST_F(AmbianceTest, TheGainChasesTheVolumeToTheNearestHundredth) {
    CreateForLevel(obj::obj_ambiance_handler, "Shore");
    std::vector<double> series;
    for (int i = 0; i < 12; ++i) {
        // Recorded before the event runs, so the series begins with the silent start and leaves
        // out the result of the twelfth step.
        series.push_back(std::round(Gain() * 100) / 100);
        RunEvent(obj::obj_ambiance_handler, obj_ambiance_handler_Step_0);
    }
    // Each value fits a quarter of the way to 0.3, rounded to a hundredth: 0.08 + 0.22 / 4 = 0.135
    // gives 0.14. It rests at 0.29, since 0.2925 rounds back.
    EXPECT_EQ(series,
              (std::vector<double>{0, 0.08, 0.14, 0.18, 0.21, 0.23, 0.25, 0.26, 0.27, 0.28, 0.29, 0.29}));
    EXPECT_NEAR(Audio_GetGain(Voice()), 0.29, 1e-6) << "the voice lags one step behind";
}

TEST_F(AmbianceTest, TheLoadingScreenDoublesTheTarget) {
    CreateForLevel(obj::obj_ambiance_handler, "Shore");
    SetGlobal(var::in_loading_screen, Value(1));
    RunEvent(obj::obj_ambiance_handler, obj_ambiance_handler_Step_0);
    EXPECT_DOUBLE_EQ(GetVariable(obj::obj_ambiance_handler, var::target_gain).real(), 0.6);
    // One step from silence covers a quarter of the doubled target: 0.6 / 4 = 0.15.
    EXPECT_NEAR(Gain(), 0.15, 1e-9);
}

TEST_F(AmbianceTest, OnlyTheEndOfTheLevelRoomStopsTheAmbience) {
    CreateForLevel(obj::obj_ambiance_handler, "Shore");
    RunEvent(obj::obj_ambiance_handler, obj_ambiance_handler_Other_5);
    EXPECT_EQ(InstanceCount(obj::obj_ambiance_handler), 1) << "the boot room is not the level room";
    EXPECT_TRUE(Audio_IsPlaying(Voice()));
    CallBuiltin(builtin::room_goto, room::rm_level);
    // A room change requested by room_goto takes effect only when the step ends.
    Step();
    CreateForLevel(obj::obj_ambiance_handler, "Shore");
    // Read before the event, because afterwards no handler is left to ask for its voice.
    const int32_t voice = Voice();
    RunEvent(obj::obj_ambiance_handler, obj_ambiance_handler_Other_5);
    EXPECT_EQ(InstanceCount(obj::obj_ambiance_handler), 0);
    EXPECT_FALSE(Audio_IsPlaying(voice));
}

} // namespace
} // namespace vornak::game::testing
