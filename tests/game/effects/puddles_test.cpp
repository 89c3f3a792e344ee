/*
 * Steps acid and poison puddles by hand and checks how they start, grow, hurt, smoke, bubble, draw
 * and fade. Both kinds run through the same tests, and a Kind supplies the step function and the
 * few values in which they differ. A puddle keeps its own timers; its step counts them down, grows
 * the scale towards full_scale while the duration lasts, and afterwards shrinks it until the
 * instance is gone. No pool pass is run, so smoke rows keep the values they were made with.
 */
#include <cmath>
#include <vector>

#include "tests/game/effects/effects_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

using namespace effect_rows;

/// One kind of puddle: its object, its step event, its smoke's colour and whether its bubbles
/// are the poison's.
struct Kind {
    int32_t object;
    void (*step)(CInstance*, CInstance*);
    double smokeColour;
    bool poisonBubbles;
};
const std::vector<Kind> kKinds{{obj::obj_acid_blood_puddle, obj_acid_blood_puddle_Step_0, 255, false},
                               {obj::obj_poison_puddle, obj_poison_puddle_Step_0, 32768, true}};

class PuddlesTest : public EffectsTest {
  protected:
    /// A puddle of `kind` at the player's feet, at `scale` growing to `fullScale`, that neither
    /// bubbles nor smokes unless a test asks.
    static CInstance* Puddle(const Kind& kind, double scale = 0.15, double fullScale = 0.9) {
        CInstance* puddle = Create(kind.object, 300, 300);
        SetVariable(puddle, var::scale, scale);
        SetVariable(puddle, var::full_scale, fullScale);
        // A timer of 1e9 never runs out within a test, which keeps stray bubbles and smoke out of
        // the counts.
        SetVariable(puddle, var::bubble_timer, 1e9);
        SetVariable(puddle, var::smoke_timer, 1e9);
        return puddle;
    }
    static double Scale(const CInstance* puddle) { return GetVariable(puddle, var::scale).real(); }
    /// Steps of `kind`'s puddle until it is gone, at most `cap`.
    static int StepsToEnd(const Kind& kind, CInstance* puddle, int cap) {
        // The id is taken first because the puddle destroys itself in its last step, and the
        // pointer must not be used after that. A result equal to cap can mean the puddle is still
        // there.
        const int32_t id = IdOf(puddle);
        int steps = 0;
        for (; Alive(id) && steps < cap; ++steps)
            StepAt(kind.step, puddle);
        return steps;
    }
    /// The steps, counted from 1, of `steps` steps of `puddle` in which the player was hurt.
    std::vector<int> HurtSteps(const Kind& kind, CInstance* puddle, int steps) const {
        std::vector<int> hurts;
        for (int step = 1; step <= steps; ++step) {
            // Both marks are cleared before every step. Without that, the player's own immunity
            // after a hurt would hide later ones, and an old damaged flag would be counted again.
            SetVariable(IdOf(m_player), var::damaged, 0);
            SetVariable(IdOf(m_player), var::eye_frames, 0);
            StepAt(kind.step, puddle);
            if (GetVariable(m_player, var::damaged).real() != 0) hurts.push_back(step);
        }
        return hurts;
    }
};

TEST_F(PuddlesTest, ANewPuddleTakesItsCreateValues) {
    for (const Kind& kind : kKinds) {
        const CInstance* puddle = Create(kind.object, 300, 300);
        EXPECT_EQ(GetVariable(puddle, var::image_speed).real(), 0);
        EXPECT_GE(Scale(puddle), 0.1);
        EXPECT_LT(Scale(puddle), 0.2);
        EXPECT_GE(GetVariable(puddle, var::full_scale).real(), 0.75);
        // xscale and yscale hold only a sign, which mirrors the picture; the size is kept apart in
        // scale.
        EXPECT_EQ(std::abs(GetVariable(puddle, var::xscale).real()), 1);
        EXPECT_EQ(std::abs(GetVariable(puddle, var::yscale).real()), 1);
        const double bubble = GetVariable(puddle, var::bubble_timer).real();
        EXPECT_EQ(bubble, std::floor(bubble));
        EXPECT_GE(bubble, 10);
        EXPECT_LE(bubble, 60);
        EXPECT_EQ(GetVariable(puddle, var::damage).real(), 5);
        EXPECT_EQ(GetVariable(puddle, var::damage_boost).real(), 1);
        EXPECT_EQ(GetVariable(puddle, var::duration).real(), 600);
        EXPECT_LT(GetVariable(puddle, var::smoke_timer).real(), 15);
        EXPECT_TRUE(GetVariable(BloodHandler(), var::update_drawables).real() != 0) << "the blood redraws";
    }
}

TEST_F(PuddlesTest, APuddleClosesHalfTheGapToItsFullSizeEachStep) {
    for (const Kind& kind : kKinds) {
        CInstance* puddle = Puddle(kind, 0.2, 1);
        // The gap from 0.2 to 1 is 0.8, and half of it gives 0.6; the gap is then 0.4, and half of
        // that gives 0.8.
        StepAt(kind.step, puddle);
        EXPECT_DOUBLE_EQ(Scale(puddle), 0.6);
        StepAt(kind.step, puddle);
        EXPECT_DOUBLE_EQ(Scale(puddle), 0.8);
        EXPECT_NEAR(GetVariable(puddle, var::image_xscale).real(),
                    0.8 * GetVariable(puddle, var::xscale).real(), 1e-6);
    }
}

TEST_F(PuddlesTest, APuddleWhoseFullSizeIsBelowItsStartNeverGrows) {
    for (const Kind& kind : kKinds) {
        // Closing half of a negative gap would shrink the puddle from 0.15 to 0.13 in the first
        // step, so growth has to be skipped here.
        CInstance* puddle = Puddle(kind, 0.15, 0.11);
        for (int i = 0; i < 20; ++i)
            StepAt(kind.step, puddle);
        EXPECT_EQ(Scale(puddle), 0.15);
    }
}

TEST_F(PuddlesTest, AnExpiredPuddleFadesAwayInAboutTheStepsItsSizeGives) {
    for (const Kind& kind : kKinds) {
        // The counts fit a loss of a twentieth per step down to a scale near 0.05: 0.95^58 is
        // about 0.051, and 0.35 x 0.95^38 about 0.050. A smaller puddle is therefore gone sooner.
        for (const auto& [scale, steps] : {std::pair{1.0, 58}, {0.35, 38}}) {
            CInstance* puddle = Puddle(kind, scale, scale);
            SetVariable(puddle, var::duration, 1);
            EXPECT_NEAR(StepsToEnd(kind, puddle, 200), steps, 1) << "from " << scale;
        }
    }
}

TEST_F(PuddlesTest, APuddleMadeWithoutDurationFadesAtOnce) {
    for (const Kind& kind : kKinds) {
        CInstance* puddle = Puddle(kind, 0.5, 1);
        // With no duration left the puddle doesn't grow first, although its full size is 1: the
        // very first step takes 0.5 to 0.5 x 0.95 = 0.475.
        SetVariable(puddle, var::duration, 0);
        StepAt(kind.step, puddle);
        EXPECT_DOUBLE_EQ(Scale(puddle), 0.475);
    }
}

TEST_F(PuddlesTest, ThePlayerStandingInAPuddleIsHurtAtOnceAndThenEveryTenSteps) {
    for (const Kind& kind : kKinds) {
        CInstance* puddle = Create(kind.object, 300, 300);
        // The hurt sets the wait to 10 and the same step already takes 1 off. Step 1 thus ends at
        // 9, step 10 at 0, and step 11 hurts again.
        EXPECT_EQ(HurtSteps(kind, puddle, 35), (std::vector<int>{1, 11, 21, 31}));
    }
}

TEST_F(PuddlesTest, AContactTheHurtDoesNotLandStillWaitsTenSteps) {
    for (const Kind& kind : kKinds) {
        for (const int32_t defence : {var::eye_frames, var::block_state}) {
            CInstance* puddle = Puddle(kind, 0.8, 0.9);
            SetVariable(IdOf(m_player), defence, 3); // immune, or parrying the puddle it faces
            SetVariable(IdOf(m_player), var::damaged, 0);
            StepAt(kind.step, puddle);
            EXPECT_EQ(GetVariable(m_player, var::damaged).real(), 0);
            // The wait starts with the contact, not with the damage, so a player whose immunity or
            // parry ends right after is still spared for the rest of the ten steps.
            EXPECT_EQ(GetVariable(puddle, var::hurt_timer).real(), 9);
            SetVariable(IdOf(m_player), defence, 0);
            // The block case leaves eye_frames untouched above, so it is cleared here too before
            // the next puddle is tried.
            SetVariable(IdOf(m_player), var::eye_frames, 0);
            CallBuiltin("instance_destroy", IdOf(puddle));
        }
    }
}

TEST_F(PuddlesTest, APuddleWithoutDamageNeverHurts) {
    for (const Kind& kind : kKinds) {
        CInstance* puddle = Puddle(kind, 0.8, 0.9);
        SetVariable(puddle, var::damage, 0);
        EXPECT_TRUE(HurtSteps(kind, puddle, 30).empty());
        // Without damage not even the wait is started, so the timer keeps its 0.
        EXPECT_EQ(GetVariable(puddle, var::hurt_timer).real(), 0);
    }
}

TEST_F(PuddlesTest, APuddleDrawsUnderEverythingFromItsQueuedValues) {
    for (const Kind& kind : kKinds) {
        CInstance* puddle = Puddle(kind, 0.5, 0.5);
        ClearDraws();
        StepAt(kind.step, puddle);
        EXPECT_EQ(QueuedDraws(), 1);
        // Requests are ordered by their key, and 0 puts the puddle before anything with a larger
        // one.
        EXPECT_EQ(OnlyDrawKey(), 0);
        CallBuiltin("instance_destroy", IdOf(puddle));
    }
}

TEST_F(PuddlesTest, APuddleSmokesEveryFifteenStepsInItsColourWithAFrameCountedOnTheGhostPuff) {
    const double smokeFrames = CallBuiltin(builtin::sprite_get_number, spr::spr_1649).real();
    for (const Kind& kind : kKinds) {
        CallBuiltin("instance_destroy", kind.object);
        // The pool is emptied between the kinds, so that each one's smoke starts at row 0 and a
        // life of 0 in row 4 proves there was no fifth puff.
        CallBuiltin("ds_grid_set_region", Grid(), 0, 0, kColumns - 1, kMaxEffects - 1, 0);
        SetVariable(Pool(), var::current_effects, 0);
        CInstance* puddle = Puddle(kind, 0.8, 0.8);
        // A timer of 1 runs out in the first step and is then set to 15, which gives steps 1, 16,
        // 31 and 46; the 46 steps below end exactly on the fourth puff.
        SetVariable(puddle, var::smoke_timer, 1);
        CallRecorder frames{"sprite_get_number"};
        for (int i = 0; i < 46; ++i)
            StepAt(kind.step, puddle);
        ASSERT_EQ(frames.Calls().size(), 4u) << "steps 1, 16, 31 and 46";
        for (const RecordedCall& call : frames.Calls())
            EXPECT_EQ(call.Numbers()[0], spr::spr_1649) << "the ghost puff's frames, not the smoke's";
        for (double row = 0; row < 4; ++row) {
            EXPECT_EQ(Cell(kSprite, row), spr::spr_1650);
            EXPECT_EQ(Cell(kColour, row), kind.smokeColour);
            EXPECT_EQ(Cell(kLife, row), 60);
            EXPECT_LT(Cell(kFrame, row), smokeFrames);
            EXPECT_EQ(Cell(kFrame, row), std::floor(Cell(kFrame, row)));
            EXPECT_GE(Cell(kDirection, row), 35);
            EXPECT_LT(Cell(kDirection, row), 55);
            EXPECT_EQ(Cell(kFade, row), 0.05);
            EXPECT_EQ(Cell(kGrow, row), 0.035);
        }
        EXPECT_EQ(Cell(kLife, 4), 0) << "nothing more";
    }
}

TEST_F(PuddlesTest, OnlyThePoisonsBubblesAreThePoisonBubbleAndOnlyTheAcidsGrowWithIt) {
    for (const Kind& kind : kKinds) {
        // Both kinds make the same bubble object, so those of the kind before must go or the count
        // of 40 would be wrong.
        CallBuiltin("instance_destroy", obj::obj_fx_acid_blood_bubble);
        CInstance* puddle = Puddle(kind, 0.2, 0.2);
        for (int i = 0; i < 40; ++i) {
            // 0.1 is less than one step takes off the timer even at this small scale, so every
            // step makes exactly one bubble.
            SetVariable(puddle, var::bubble_timer, 0.1);
            StepAt(kind.step, puddle);
        }
        ASSERT_EQ(InstanceCount(obj::obj_fx_acid_blood_bubble), 40);
        // The spread follows the puddle's scale: at 0.2 a bubble lies at most 5.76 from the centre
        // across and 3.84 up or down.
        const double spreadX = 96 * 0.2 * 0.3, spreadY = 64 * 0.2 * 0.3;
        for (int32_t i = 0; i < 40; ++i) {
            const CInstance* bubble = Instance_Find(nullptr, nullptr, obj::obj_fx_acid_blood_bubble, i);
            const double scale = GetVariable(bubble, var::scale).real();
            EXPECT_EQ(GetVariable(bubble, var::sprite_index).real() == spr::spr_1579, kind.poisonBubbles);
            // Poison bubbles have a scale from 0.5 up to 1 whatever the puddle's size. For acid
            // that range is multiplied by the puddle's 0.2, which gives 0.1 up to 0.2.
            EXPECT_GE(scale, kind.poisonBubbles ? 0.5 : 0.1);
            EXPECT_LT(scale, kind.poisonBubbles ? 1 : 0.2);
            EXPECT_LE(std::abs(GetVariable(bubble, var::x).real() - 300), spreadX);
            EXPECT_LE(std::abs(GetVariable(bubble, var::y).real() - 300), spreadY);
        }
        const double timer = GetVariable(puddle, var::bubble_timer).real();
        EXPECT_GE(timer, 10) << "the next in 10 to 60";
        EXPECT_LE(timer, 60);
    }
}

TEST_F(PuddlesTest, ASmallPuddleBubblesSlower) {
    for (const Kind& kind : kKinds) {
        CInstance* puddle = Puddle(kind, 0.25, 0.25);
        SetVariable(puddle, var::bubble_timer, 10);
        StepAt(kind.step, puddle, 2);
        // The timer loses delta times scale, 2 x 0.25 = 0.5, instead of the full delta of 2.
        EXPECT_DOUBLE_EQ(GetVariable(puddle, var::bubble_timer).real(), 9.5);
    }
}

} // namespace
} // namespace vornak::game::testing
