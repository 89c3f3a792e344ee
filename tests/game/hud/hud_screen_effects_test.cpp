/*
 * Covers the full-screen effects: brightness, the heartbeat and glow tied to sanity, and the
 * sparkles of loot. Tests put values straight into the display, a global or an icon, run GUI
 * frames and read the effect from the recorded draws and sounds or from the display's own
 * counters. They call RunGui but not RunStep, so the step's copying of player values does not
 * overwrite what they set.
 */
#include <gtest/gtest.h>

#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kMagenta = 16711935;

class HudScreenEffectsTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
    }
    double ApplicationSurface() const { return GetVariable(m_hud, var::application_surface).real(); }
    /// The alphas of the draws of the rendered world in `colour`.
    std::vector<double> WorldDraws(const CallRecorder& recorder, double colour) const {
        std::vector<double> alphas;
        for (const RecordedCall& call : recorder.CallsOf("draw_surface_ext")) {
            // Counted from 0, draw_surface_ext has the colour at 6 and the alpha at 7. Colour
            // tells the effects apart: white for brightness, magenta for the sanity glow.
            const std::vector<double> n = call.Numbers();
            if (n[0] == ApplicationSurface() && n[6] == colour) alphas.push_back(n[7]);
        }
        return alphas;
    }
};

TEST_F(HudScreenEffectsTest, BrightnessAddsTheWorldAboveFiftyAndDarkensItBelow) {
    // Above 50 the added alpha is (b - 50) / 50, so 75 gives 0.5. Below 50 the dark alpha is (50 -
    // b) / 50 * 0.75, so 25 gives 0.375. At 50 neither is drawn.
    const struct {
        double brightness;
        std::vector<double> added, darkened;
    } cases[] = {{50, {}, {}}, {75, {0.5}, {}}, {100, {1}, {}}, {25, {}, {0.375}}, {0, {}, {0.75}}};
    for (const auto& c : cases) {
        SetGlobal(var::brightness, c.brightness);
        const CallRecorder recorder({"draw_surface_ext", "draw_rectangle", "draw_set_alpha"});
        RunGui();
        EXPECT_EQ(WorldDraws(recorder, kWhite), c.added) << c.brightness;
        std::vector<double> darkened;
        const auto& calls = recorder.Calls();
        // draw_rectangle carries no alpha, so it is taken from the call recorded just before,
        // which has to be draw_set_alpha. Starting at 1 keeps i - 1 in range.
        for (size_t i = 1; i < calls.size(); ++i) {
            if (calls[i].name == "draw_rectangle") darkened.push_back(calls[i - 1].Numbers()[0]);
        }
        EXPECT_EQ(darkened, c.darkened) << c.brightness;
    }
}

TEST_F(HudScreenEffectsTest, AtFullStrengthTheSecondBeatFollowsAfterSixFramesAndACycleLastsTwentyThree) {
    // Sanity 0 gives the pulse its full strength; health has to be above 0 or the heart stands
    // still.
    SetHud(var::player_sanity, 0);
    SetHud(var::player_hp, 100);
    std::vector<int> first, second;
    for (int frame = 1; frame <= 50; ++frame) {
        const double phase = HudReal(var::sanity_pulse_phase);
        RunGui();
        // A change of phase is a beat, and the phase before the pass tells which one. Beats fall
        // on frames 1 and 7 and recur 23 later on 24 and 30; the second beat after 47 would be 53,
        // beyond the 50 passes.
        if (HudReal(var::sanity_pulse_phase) != phase) (phase == 0 ? first : second).push_back(frame);
    }
    EXPECT_EQ(first, (std::vector<int>{1, 24, 47}));
    EXPECT_EQ(second, (std::vector<int>{7, 30}));
}

TEST_F(HudScreenEffectsTest, TheHeartbeatSoundPlaysOnTheSecondBeatOnlyBelowSanityTwenty) {
    const struct {
        double sanity;
        size_t sounds;
    } cases[] = {{10, 1}, {25, 0}};
    for (const auto& c : cases) {
        SetHud(var::player_sanity, c.sanity);
        // Starts just before the second beat, so one pass triggers it. The pulse reaching 1.6 in
        // both cases shows that sanity 25 has the beat too, without its sound.
        SetHud(var::sanity_pulse_phase, 1);
        SetHud(var::sanity_pulse, 0.46);
        const CallRecorder recorder({"audio_play_sound_on"});
        RunGui();
        size_t heartbeats = 0;
        for (const RecordedCall& call : recorder.Calls()) {
            // The emitter comes first in audio_play_sound_on, so the sound is argument 1.
            heartbeats += call.Numbers()[1] == 445 ? 1 : 0;
        }
        EXPECT_EQ(heartbeats, c.sounds) << c.sanity;
        EXPECT_EQ(HudReal(var::sanity_pulse), 1.6) << c.sanity;
    }
}

TEST_F(HudScreenEffectsTest, SanityDamageEasesBeforeTheGlowAndOverlayAreDrawn) {
    SetHud(var::sanity_damage_taken, 1);
    const CallRecorder recorder({"draw_surface_ext", "draw_sprite_ext"});
    RunGui();
    // Both effects use the eased value: the glow is 0.85 * 0.75 = 0.6375, the overlay 0.85 * 0.5 =
    // 0.425. Drawn before the easing they would be 0.75 and 0.5.
    EXPECT_DOUBLE_EQ(HudReal(var::sanity_damage_taken), 0.85);
    const std::vector<double> glow = WorldDraws(recorder, kMagenta);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_DOUBLE_EQ(glow[0], 0.6375);
    bool overlay = false;
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        const std::vector<double> n = call.Numbers();
        if (n[0] != 1688) continue;
        overlay = true;
        EXPECT_DOUBLE_EQ(n[8], 0.425);
    }
    // Without this flag a frame with no overlay would pass, as the loop would have checked
    // nothing.
    EXPECT_TRUE(overlay);
}

TEST_F(HudScreenEffectsTest, WithoutHealthTheHeartStandsStillAndDrawsNothing) {
    SetHud(var::player_hp, 0);
    SetHud(var::sanity_damage_taken, 1);
    const CallRecorder recorder({"draw_surface_ext"});
    RunGui();
    EXPECT_EQ(HudReal(var::sanity_damage_taken), 1);
    EXPECT_TRUE(WorldDraws(recorder, kMagenta).empty());
}

TEST_F(HudScreenEffectsTest, SparklesAreDrawnPerRowAtTheirWorldPlaceButNotWhilePaused) {
    const int32_t icon = Instance_CreateDepth(obj::obj_interactable_icon, 0, 0, 0)->id;
    SetVariable(icon, var::glow_amount, 2);
    SetVariable(icon, var::sprite_index, Value(1679));
    for (int32_t row = 0; row < 2; ++row) {
        // The rows differ in column 0 alone. Column 5 comes back as the sub-image drawn and column
        // 6 as the rotation.
        const double cells[] = {10.0 + row, 20, 0.5, 1, 0, 3, 45, 1.5};
        for (int32_t column = 0; column < 8; ++column) {
            SetVariable(icon, var::loot_effect, cells[column], ElementIndex(row, column));
        }
    }
    const double sprite = GetVariable(icon, var::sprite_index).real();
    for (const bool paused : {false, true}) {
        SetGlobal(var::pause, paused);
        const CallRecorder recorder({"draw_sprite_ext"});
        RunGui();
        size_t sparkles = 0;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            const std::vector<double> n = call.Numbers();
            // Sprite 1679 is also the backdrop of prompts, drawn with sub-image 1, so the
            // sub-image has to match as well.
            if (n[0] != sprite || n[1] != 3) continue;
            EXPECT_DOUBLE_EQ(n[8], 0.3);
            EXPECT_DOUBLE_EQ(n[6], 45);
            ++sparkles;
        }
        EXPECT_EQ(sparkles, paused ? 0u : 2u);
    }
}

} // namespace
} // namespace vornak::game::testing
