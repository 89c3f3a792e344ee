/*
 * Follows a shortcut gate from a link's request through its opening to its removal, and a rising
 * gate to its idle loop. Request calls the gate's user event, Tick advances it, and the sprite
 * tells which state it is in: idle, opening or rising. A CallRecorder counts sounds and the random
 * calls behind the blood, which shows that each happens once. The camera matters too, since a gate
 * out of view holds its idle frame and opens more slowly.
 */
#include <cmath>

#include "tests/game/interactables/spikes_test.h"

// The shortcut spike gate: a link's request, taken up at the end of the current animation, opens
// it with one sound and one spill of blood; a gate that rises settles on its idle loop.
namespace vornak::game::testing {
namespace {

constexpr double kOpeningSprite = spr::spr_1738;
// Far outside the camera's view on either axis.
constexpr double kFarAway = 20000;

class SpikeGateTest : public SpikesTest {
  protected:
    static void Request(CInstance* gate) { obj_shortcut_spikes_Other_20(gate, gate); }
    static double Frame(const CInstance* gate) { return GetVariable(gate, var::image_index).real(); }
};

TEST_F(SpikeGateTest, ARequestInViewOpensTheGateWithOneSoundAndOneSpillOfBlood) {
    CInstance* gate = Gate();
    // The id is used for the later reads, because the gate destroys itself at the end of the
    // opening.
    const int32_t id = gate->id;
    EXPECT_TRUE(KeptActive(gate)) << "kept awake wherever the camera is";
    EXPECT_TRUE(static_cast<bool>(GetVariable(gate, var::solid)));
    // Set up before the request, so the opening sound falls within what it records.
    const CallRecorder recorder({"audio_play_sound_on", "random_range"});
    Request(gate);
    int steps = 0;
    // The limit of 40 keeps a gate that never opens from hanging the test; the stricter limit of
    // 29 is checked afterwards.
    while (GetVariable(id, var::sprite_index).real() != kOpeningSprite && steps < 40) {
        Tick();
        ++steps;
    }
    ASSERT_EQ(GetVariable(id, var::sprite_index).real(), kOpeningSprite);
    EXPECT_LE(steps, 29) << "no later than one pass of the idle loop";
    EXPECT_EQ(Played(recorder, snd::snd_294), 1);
    EXPECT_FALSE(static_cast<bool>(GetVariable(id, var::solid))) << "passable from the first opening step";
    EXPECT_EQ(Bursts(recorder), 0);
    // The count runs on from the first loop, so 80 covers waiting and opening together.
    while (WorldObjects::Exists(id) && steps < 80) {
        Tick();
        ++steps;
    }
    EXPECT_FALSE(WorldObjects::Exists(id)) << "gone after the last frame of the opening";
    EXPECT_EQ(Bursts(recorder), 8) << "eight bursts, once, at frame 3";
    EXPECT_EQ(Played(recorder, snd::snd_294), 1);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_index, ActiveList(), id).real(), -1);
}

TEST_F(SpikeGateTest, ARequestOutOfViewWaitsUntilTheGateIsInViewAndAtTheEndOfItsLoop) {
    CInstance* gate = Gate(kFarAway, kFarAway);
    const int32_t id = gate->id;
    Request(gate);
    Tick(40);
    EXPECT_EQ(GetVariable(id, var::sprite_index).real(), spr::spr_1733);
    EXPECT_EQ(Frame(gate), 0) << "out of view the closed gate keeps its frame";
    // Moving the gate into view is enough; the request made earlier is still pending and is not
    // sent again.
    SetVariable(gate, var::x, 300);
    SetVariable(gate, var::y, 200);
    Tick(29);
    EXPECT_EQ(GetVariable(id, var::sprite_index).real(), kOpeningSprite);
}

// One case of the speed test: a position and the frames one step must add there.
struct OpeningSpeedRow {
    const char* where;
    double x;
    double advance;
};

TEST_F(SpikeGateTest, TheOpeningAdvancesFasterInViewThanOutOfView) {
    for (const OpeningSpeedRow& row :
         {OpeningSpeedRow{"in view", 300, 0.35}, OpeningSpeedRow{"out of view", kFarAway, 0.1}}) {
        // Made with the opening sprite already set, so no request or wait comes before the step
        // being measured.
        CInstance* gate = Gate(row.x, 200, kOpeningSprite);
        Tick();
        // The opening starts at frame 0, so after one step the frame equals the advance itself:
        // 0.35 or 0.1.
        EXPECT_NEAR(Frame(gate), row.advance, 1e-4) << row.where;
    }
}

TEST_F(SpikeGateTest, ASecondRequestDuringTheOpeningStartsItAgainWithTheSoundButNoMoreBlood) {
    CInstance* gate = Gate();
    const int32_t id = gate->id;
    const CallRecorder recorder({"audio_play_sound_on", "random_range"});
    Request(gate);
    Tick(29);
    ASSERT_EQ(GetVariable(id, var::sprite_index).real(), kOpeningSprite);
    // Twelve steps at 0.35 add about 4.2 frames, which passes frame 3 where the blood is spilled
    // but does not end the opening.
    Tick(12);
    ASSERT_EQ(Bursts(recorder), 8);
    // The request comes while the last frame is one idle advance away, so the step that reaches
    // it takes the request up before it would end the opening.
    Request(gate);
    SetVariable(gate, var::image_index, 6.9);
    Tick();
    ASSERT_TRUE(WorldObjects::Exists(id)) << "the opening begins again instead of ending";
    // A frame below 1 shows the restart; without it the frame would be about 7 or the gate gone.
    EXPECT_LT(Frame(gate), 1);
    EXPECT_EQ(Played(recorder, snd::snd_294), 2);
    // 25 steps at 0.35 come to 8.75 frames, enough to run the whole opening again. The blood count
    // stays at 8 although frame 3 is passed a second time.
    Tick(25);
    EXPECT_FALSE(WorldObjects::Exists(id));
    EXPECT_EQ(Bursts(recorder), 8);
}

TEST_F(SpikeGateTest, ARisingGateSettlesOnAWholeFrameOfItsIdleLoop) {
    CInstance* gate = Gate(300, 200, spr::spr_1742);
    int steps = 0;
    while (GetVariable(gate, var::sprite_index).real() == spr::spr_1742 && steps < 30) {
        Tick();
        ++steps;
    }
    ASSERT_EQ(GetVariable(gate, var::sprite_index).real(), spr::spr_1733);
    // The step that changes the sprite also advances the idle loop by 0.2, so that much is taken
    // off to get the frame it settled on: 3.2 would mean 3.
    const double settled = Frame(gate) - 0.2;
    EXPECT_NEAR(settled, std::round(settled), 1e-4) << Frame(gate);
    // The frame it settles on is not fixed, so whole numbers from 0 to 8 are accepted.
    EXPECT_GE(settled, 0);
    EXPECT_LE(settled, 8);
}

} // namespace
} // namespace vornak::game::testing
