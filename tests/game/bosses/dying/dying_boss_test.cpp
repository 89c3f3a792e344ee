/*
 * Steps two boss encounters through their closing scene: an idle pose, a dialogue box, a pending
 * hit, the death animation and the corpse. Each test names an encounter, Make creates its instance
 * and stores both in the fixture, and StepIt then calls that encounter's own Step event, so Make
 * has to come before any other helper. Progress is read back from instance variables, globals and
 * shared handler instances. Since those handlers outlive a single boss, tests that loop over both
 * encounters reset or remove what the previous round left.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/enemy_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

using StepEvent = void (*)(CInstance*, CInstance*);

/// What tells the two encounters apart in the tests.
struct Encounter {
    const char* name;
    int32_t object;
    // Called straight from StepIt with the boss as both self and other, so no other object's
    // events run in between.
    StepEvent step;
    int32_t idleSprite;
    int32_t deathSprite;
    // Whether a fall comes before the idle pose. Tests also branch on it where the two bosses
    // differ otherwise, as in the cut-scene check and the music fade.
    bool falls;
};

const Encounter kRezideze{
    "Rezideze", obj::obj_boss_putrus_rezideze, obj_boss_putrus_rezideze_Step_0, spr::spr_1582, spr::spr_1584,
    true};
const Encounter kRatKing{"rat king",    obj::obj_boss_rat_king, obj_boss_rat_king_Step_0,
                         spr::spr_1591, spr::spr_1592,          false};

class DyingBossTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        SetGlobal(var::delta, 1);
        // Handlers are made only where none exists, since the tests address them by object number
        // and a second instance would make such a read ambiguous.
        for (const int32_t handler : {obj::obj_levelup_handler, obj::obj_UI})
            if (InstanceCount(handler) == 0) Instance_CreateDepth(handler, 0, 0, 0);
        if (InstanceCount(obj::obj_dialog_handler) == 0)
            CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_dialog_handler);
        // Experience starts from zero so that a later reading is the payment itself and not a sum
        // with an earlier balance.
        SetVariable(obj::obj_levelup_handler, var::player_xp, 0);
        m_player = BoxedPlayerAt(100, 100);
    }
    int32_t Make(const Encounter& encounter) {
        // Kept as a copy because StepIt needs the matching Step event for whatever m_id now names.
        m_encounter = encounter;
        m_id = CallBuiltin("instance_create_layer", 400, 300, "Instances", encounter.object).int32();
        SetVariable(m_id, var::shadow_inview, 1);
        // The parent's alarm of the step after creation: the level's tuning and full health.
        CInstance* made = Instance_Find(nullptr, nullptr, m_id, 0);
        obj_enemy_parent_Alarm_9(made, made);
        return m_id;
    }
    bool Exists() const { return static_cast<bool>(CallBuiltin("instance_exists", m_id)); }
    void StepIt(int count = 1) const {
        // The instance is looked up afresh for each step and the loop ends once it is gone, as the
        // death destroys it part-way through a longer count.
        for (int i = 0; i < count && Exists(); ++i) {
            CInstance* instance = Instance_Find(nullptr, nullptr, m_id, 0);
            m_encounter.step(instance, instance);
        }
    }
    /// Steps until the dialogue box is open; the steps taken, -1 past `cap`.
    int StepUntilDialogue(int cap) const {
        // Counting starts at 1 and the flag is read after the step, so the result includes the
        // step that raised it. The flag is dialog_created, which can be set without a box on
        // screen, as the missing tree shows.
        for (int i = 1; i <= cap; ++i) {
            StepIt();
            if (GetVariable(m_id, var::dialog_created).real()) return i;
        }
        return -1;
    }
    void CloseDialogue() const { CallBuiltin("instance_destroy", obj::obj_active_dialog); }
    // Only marks a hit as pending; nothing happens until a Step event takes it up, which is why a
    // test can leave one waiting across several steps.
    void Hit() const {
        SetVariable(m_id, var::damaged, 1);
        SetVariable(m_id, var::damage_received, 5);
    }
    static double QuestTexts() {
        return CallBuiltin("ds_list_size", GetVariable(obj::obj_UI, var::quest_texts)).real();
    }

    Encounter m_encounter = kRatKing;
    int32_t m_id = -1;
    CInstance* m_player = nullptr;
};

TEST_F(DyingBossTest, TheDialogueWaitsSixtyStepsInTheIdlePoseScaledByDelta) {
    struct Case {
        const Encounter& encounter;
        double delta;
        int steps;
    };
    // The wait counts delta, so the steps are 60 divided by it, rounded up: 60 / 0.25 = 240, and
    // 60 / 1.75 = 34.3 gives 35. Rezideze has 59 because one of his sixty is spent in the fall
    // loop.
    for (const Case& c : {Case{kRatKing, 1, 60}, Case{kRatKing, 0.25, 240}, Case{kRatKing, 1.75, 35},
                          Case{kRezideze, 1, 59}}) {
        SCOPED_TRACE(std::string(c.encounter.name) + " at " + std::to_string(c.delta));
        SetGlobal(var::delta, c.delta);
        Make(c.encounter);
        EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
        int fall = 0;
        if (c.encounter.falls) {
            // The bound of 100 ends the loop if the idle sprite is never reached. Ten frames at
            // 0.25 a step take 40 steps, and the sprite is seen changed after the 41st.
            while (GetVariable(m_id, var::sprite_index).real() != c.encounter.idleSprite && fall < 100) {
                StepIt();
                ++fall;
                EXPECT_EQ(GetVariable(m_id, var::dialog_created).real(), 0) << "not during the fall";
            }
            EXPECT_EQ(fall, 41) << "ten frames at 0.25";
            EXPECT_EQ(GetVariable(m_id, var::animation_speed).real(), 0.1);
        }
        // The step that ends the fall counts the first of the sixty.
        EXPECT_EQ(StepUntilDialogue(400), c.steps);
        EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 1);
        // The box is closed before the next case, which expects to count exactly one.
        CloseDialogue();
        CallBuiltin("instance_destroy", m_id);
    }
}

TEST_F(DyingBossTest, AHitDuringTheDialogueWaitsForTheBoxAndThenStartsTheDeathFromTheIdleFrame) {
    for (const Encounter& encounter : {kRatKing, kRezideze}) {
        SCOPED_TRACE(encounter.name);
        Make(encounter);
        // Putting on the idle sprite skips the fall, so both bosses enter the wait at the same
        // point.
        SetVariable(m_id, var::sprite_index, encounter.idleSprite);
        ASSERT_GT(StepUntilDialogue(100), 0);
        Hit();
        StepIt(5);
        EXPECT_NE(GetVariable(m_id, var::sprite_index).real(), encounter.deathSprite)
            << "held back while the box is open";
        EXPECT_EQ(GetVariable(m_id, var::damaged).real(), 1) << "the hit stays pending";
        CloseDialogue();
        // A frame well into the idle pose is set by hand, so that a death starting again from
        // frame 0 would fail the range of 5 up to 6 below.
        SetVariable(m_id, var::image_index, 5);
        StepIt();
        EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::damage_resistance).real(), 0) << "vulnerable once the box has gone";
        // Read between the step that lifts the resistance and the step that takes up the hit, so
        // the title added by the second is the whole difference.
        const double titles = QuestTexts();
        StepIt();
        EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), encounter.deathSprite);
        EXPECT_GE(GetVariable(m_id, var::image_index).real(), 5)
            << "from the frame the idle pose had reached";
        EXPECT_LT(GetVariable(m_id, var::image_index).real(), 6);
        EXPECT_EQ(QuestTexts(), titles + 1) << "the victory title";
        Hit();
        StepIt();
        EXPECT_EQ(QuestTexts(), titles + 1) << "once";
        CallBuiltin("instance_destroy", m_id);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
    }
}

TEST_F(DyingBossTest, RezidezeHoldsAHitBackWhileAnotherCutSceneRunsTheRatKingDoesNot) {
    for (const Encounter& encounter : {kRezideze, kRatKing}) {
        SCOPED_TRACE(encounter.name);
        Make(encounter);
        SetVariable(m_id, var::sprite_index, encounter.idleSprite);
        // Resistance is cleared by hand because no dialogue has run here to clear it; the
        // cut-scene flag is then what separates the two bosses.
        SetVariable(m_id, var::damage_resistance, 0);
        SetGlobal(var::in_cutscene, 1);
        Hit();
        StepIt();
        // The death sprite is expected exactly when the boss has no fall: true for the rat king,
        // false for Rezideze.
        EXPECT_EQ(GetVariable(m_id, var::sprite_index).real() == encounter.deathSprite, !encounter.falls);
        CallBuiltin("instance_destroy", m_id);
    }
}

TEST_F(DyingBossTest, TheDeathLeavesOneCorpseOnItsLastFramePaysOnceAndTheRatKingMovesTheMusicOn) {
    for (const Encounter& encounter : {kRatKing, kRezideze}) {
        SCOPED_TRACE(encounter.name);
        SetVariable(obj::obj_levelup_handler, var::player_xp, 0);
        Make(encounter);
        SetVariable(m_id, var::sprite_index, encounter.idleSprite);
        SetVariable(m_id, var::damage_resistance, 0);
        SetGlobal(var::in_cutscene, 0);
        Hit();
        // A marker value: if it is still -7 at the end, the encounter did not touch the fade,
        // while the rat king must have replaced it with 0.75.
        SetVariable(obj::obj_audio_handler, var::fade_time, -7);
        // Read while the boss exists and after Make has run the tuning alarm, since the instance
        // is gone when the payment is checked.
        const double reward = GetVariable(m_id, var::give_xp).real();
        for (int i = 0; i < 100 && Exists(); ++i)
            StepIt();
        ASSERT_FALSE(Exists());
        ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
        const int32_t body = CallBuiltin("instance_find", obj::obj_enemy_body, 0).int32();
        EXPECT_EQ(GetVariable(body, var::sprite_index).real(), encounter.deathSprite);
        EXPECT_EQ(GetVariable(body, var::image_index).real(), 7) << "the last of eight frames";
        const double experience = GetVariable(obj::obj_levelup_handler, var::player_xp).real();
        EXPECT_GE(experience, reward)
            << "its 3000 as the level tunes it, raised by what the player has learned";
        // The bonus is left open, but a second payment would reach at least twice the reward and
        // fail here.
        EXPECT_LT(experience, 2 * reward) << "paid once";
        EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_time).real(), encounter.falls ? -7 : 0.75)
            << "the rat king fades its track out at its end";
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
    }
}

TEST_F(DyingBossTest, TheCameraClosesInAtItsOwnRates) {
    struct Case {
        const Encounter& encounter;
        double wantedShare, rate, zoomRate;
    };
    for (const Case& c : {Case{kRezideze, 1, 0.15, 0.05}, Case{kRatKing, 0.85, 0.08, 0.035}}) {
        SCOPED_TRACE(c.encounter.name);
        Make(c.encounter);
        // With the camera at zero, one step moves it by the wanted value times the rate: 400 *
        // 0.15 = 60 for Rezideze, 340 * 0.08 = 27.2 for the rat king.
        SetVariable(m_id, var::camerax, 0);
        SetVariable(m_id, var::cameray, 0);
        StepIt();
        const double wanted = 400 * c.wantedShare;
        EXPECT_NEAR(GetVariable(m_id, var::camera_need_x).real(), wanted, 1e-9);
        EXPECT_NEAR(GetVariable(m_id, var::camerax).real(), wanted * c.rate, 1e-9);
        // The zoom covers its share of the way from 1 to 0.5, so Rezideze's first step gives 1 -
        // 0.5 * 0.05 = 0.975.
        EXPECT_NEAR(GetVariable(m_id, var::camerazoom).real(), 1 - 0.5 * c.zoomRate, 1e-9) << "towards 0.5";
        EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 0)
            << "the player's camera held off";
        CallBuiltin("instance_destroy", m_id);
    }
}

TEST_F(DyingBossTest, TheFallSoundPlaysOnceEvenWhenItsFrameIsPassedAgain) {
    Make(kRezideze);
    const CallRecorder recorder({"audio_play_sound_on"});
    StepIt(41);
    // The 41 steps finish the fall. Setting the frame back to 6.9 makes the next steps cross frame
    // 7 once more, where a sound tied to the frame alone would start again.
    SetVariable(m_id, var::image_index, 6.9);
    StepIt(2);
    int falls = 0;
    // The second argument of audio_play_sound_on is the sound, so other sounds of the same steps
    // are not counted.
    for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
        falls += call.Numbers()[1] == snd::snd_50 ? 1 : 0;
    EXPECT_EQ(falls, 1);
}

TEST_F(DyingBossTest, AMissingTreeCountsAsADialogueOverSoTheLastBlowCanBeDealt) {
    // Removed before the boss is made, so no moment of his life sees the tree.
    CallBuiltin("ds_map_delete", GetGlobal(var::dialog_trees), 3);
    Make(kRatKing);
    // The wait still ends on step 60 with the flag raised, but no box exists, and the following
    // step treats that like a box that was closed.
    ASSERT_EQ(StepUntilDialogue(100), 60);
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 0);
    StepIt();
    EXPECT_EQ(GetVariable(m_id, var::damage_resistance).real(), 0);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0) << "no cut-scene left";
}

} // namespace
} // namespace vornak::game::testing
