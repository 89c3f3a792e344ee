/*
 * Tests the sounds tied to animation frames. scr_enemy_add_sound stores entries on the enemy, and
 * scr_enemy_sounds_step starts those whose frame has been reached and marks them as played. A mark
 * is lifted when the animation wraps round or the sprite changes, so the tests feed chosen sprites
 * and frames through Show() in a fixed order. Each result depends on the frames shown before it.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/enemy_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// These are sprite indices, not frame counts. The count matters because it decides whether a fall
// to a low frame is a wrap.
constexpr double kEightFrames = 1157;
constexpr double kTenFrames = 1533;

class EnemyFrameSoundsTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        m_enemy = EnemyAt(100, 100);
        // The animation stands still, so the frames are just those that Show() sets.
        SetVariable(IdOf(m_enemy), var::image_speed, 0);
    }
    std::vector<double> Entry(int32_t i) const {
        const Value entry = GetVariable(IdOf(m_enemy), var::animation_sounds, i);
        std::vector<double> numbers;
        for (int32_t j = 0; j < 6; ++j)
            numbers.push_back(Element(entry, j).real());
        return numbers;
    }
    /// Shows `frame` of `sprite` for one step of the game and runs the frame sounds; the sounds
    /// that started, in order.
    std::vector<double> Show(double sprite, double frame) {
        // The step comes first, so it can't alter the sprite and frame set below. It also makes
        // each call a new step, which matters because a sound starts once per step at most.
        Step();
        SetVariable(IdOf(m_enemy), var::sprite_index, sprite);
        SetVariable(IdOf(m_enemy), var::image_index, frame);
        CallRecorder recorder({"audio_play_sound_on"});
        RunAs(m_enemy, scr_enemy_sounds_step);
        std::vector<double> sounds;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
            sounds.push_back(call.Numbers()[1]);
        return sounds;
    }
    using Sounds = std::vector<double>;

    CInstance* m_enemy = nullptr;
};

TEST_F(EnemyFrameSoundsTest, EntriesKeepSpriteFrameSoundPlayedGainPitchInCallOrder) {
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_262, spr::spr_1497, 1);
    // The call takes sound, sprite, frame, gain and pitch, while the entry stores sprite, frame,
    // sound, played, gain and pitch. Gain and pitch are 1 when left out.
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_357, spr::spr_1494, 3, 1, 0.9);
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_287, spr::spr_1494, 0, 0.7);
    EXPECT_EQ(Entry(0), (std::vector<double>{spr::spr_1497, 1, snd::snd_262, 0, 1, 1}));
    EXPECT_EQ(Entry(1), (std::vector<double>{spr::spr_1494, 3, snd::snd_357, 0, 1, 0.9}));
    EXPECT_EQ(Entry(2), (std::vector<double>{spr::spr_1494, 0, snd::snd_287, 0, 0.7, 1}));
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::animation_sprite_previous).real(), -1);
}

TEST_F(EnemyFrameSoundsTest, ALoopSoundsOncePerPassAndAJumpBackIsNoWrap) {
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_262, kEightFrames, 3);
    const struct {
        double sprite, frame;
        Sounds sounds;
    } steps[] = {
        {kEightFrames, 0.2, {}},
        {kEightFrames, 3.1, {snd::snd_262}},
        {kEightFrames, 5, {}},
        {kEightFrames, 7.4, {}},
        {kEightFrames, 0.2, {}},
        {kEightFrames, 3, {snd::snd_262}},
        {kEightFrames, 5, {}},
        {kEightFrames, 0.5, {}},
        {kEightFrames, 4, {}},
        {kTenFrames, 4, {}},
        {kEightFrames, 6, {snd::snd_262}},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(Show(steps[i].sprite, steps[i].frame), steps[i].sounds) << "step " << i;
}

TEST_F(EnemyFrameSoundsTest, ATenFrameJumpFromFiveToZeroKeepsPlayedEntriesSilent) {
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_262, kTenFrames, 0);
    EXPECT_EQ(Show(kTenFrames, 0), Sounds{snd::snd_262}) << "frame 0 plays on the first step";
    EXPECT_EQ(Show(kTenFrames, 5), Sounds{});
    EXPECT_EQ(Show(kTenFrames, 0), Sounds{});
    EXPECT_EQ(Show(kTenFrames, 9), Sounds{});
    // The fall from 9, the last of ten frames, counts as a wrap, unlike the one from 5 above.
    EXPECT_EQ(Show(kTenFrames, 0.3), Sounds{snd::snd_262}) << "a real wrap";
}

TEST_F(EnemyFrameSoundsTest, AOneFrameSpriteRearmsEveryStepAndASoundStartsOncePerStep) {
    // Two entries ask for the same sound on the same frame, and it must still start once.
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_262, kBoxSprite, 0);
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_262, kBoxSprite, 0);
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_357, kBoxSprite, 0);
    // A sprite with one frame never reaches frame 4, so this entry stays unplayed.
    RunAs(m_enemy, scr_enemy_add_sound, snd::snd_287, kBoxSprite, 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Show(kBoxSprite, 0), (Sounds{snd::snd_262, snd::snd_357})) << "step " << i;
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Entry(i)[3], 1) << "both entries of one sound are marked played";
    EXPECT_EQ(Entry(3)[3], 0) << "a frame beyond the last never plays";
}

} // namespace
} // namespace vornak::game::testing
