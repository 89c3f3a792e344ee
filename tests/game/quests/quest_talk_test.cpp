/*
 * Tests the two scripts behind a talk: scr_quest_interact decides whether one may start, and
 * scr_quest_interact_step follows an open one to its end. Both run as the talker and share its
 * pause timer, while the step script also uses its dialogue handle. The tests open the box
 * themselves, then change the player's act or destroy the box and look at what the next step does.
 * That step returns true on the call that ends the talk, whether it was broken off or read to the
 * end.
 */
#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

/// A talker (Thalas, whose sprite gives it a body-sized box) and the fixture player beside it.
class QuestTalkTest : public QuestTest {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        m_talker = Make(obj::obj_quest_thalas, 400, 400, "Instances");
        // Needs the talker made above, whose box it measures from.
        PlayerRightOfBox(10, kTalkAct);
    }
    /// The player `gap` pixels right of the talker's box, in act `act`.
    void PlayerRightOfBox(double gap, double act) const {
        // Measured from the box's right edge and not from the talker's x; with y equal, the gap is
        // the whole distance.
        SetVariable(m_player, var::x, GetVariable(m_talker, var::bbox_right).real() + gap);
        SetVariable(m_player, var::y, GetVariable(m_talker, var::y));
        SetVariable(m_player, var::current_act, Value::Int64(static_cast<int64_t>(act)));
        // Cleared so that a 1 afterwards shows an offer made by the call under test.
        SetVariable(m_player, var::can_interact, 0);
    }
    bool Interact() const { return static_cast<bool>(RunAs(m_talker, scr_quest_interact)); }
    // An empty pack passes no argument at all, which lets the script use its own default zoom.
    template <typename... Zoom> bool InteractStep(const Zoom&... zoom) const {
        return static_cast<bool>(RunAs(m_talker, scr_quest_interact_step, zoom...));
    }
    // Within this class the name hides the base fixture's Talker struct.
    template <typename Variable> double Talker(const Variable& slot) const {
        return GetVariable(m_talker, slot).real();
    }
    /// A talk opened as a giver opens it.
    int32_t Open() const {
        const int32_t box = Script(scr_dialog_active_initiate, At(Find(QuestData(), "1Dialog"), 1)).int32();
        SetVariable(m_talker, var::my_dialogue, box);
        return box;
    }
    CInstance* m_talker = nullptr;
};

TEST_F(QuestTalkTest, TheReachEndsTwentyFourPixelsFromTheBox) {
    const struct {
        double gap;
        bool offered;
    } cases[] = {{24, false}, {23.9, true}, {0, true}};
    // The limit is exclusive: a gap of 24 gives no offer, 23.9 does.
    for (const auto& c : cases) {
        PlayerRightOfBox(c.gap, kTalkAct);
        EXPECT_EQ(Interact(), c.offered) << c.gap;
        EXPECT_EQ(GetVariable(m_player, var::can_interact).real(), c.offered ? 1 : 0) << c.gap;
    }
}

TEST_F(QuestTalkTest, APauseRunOutToZeroAllowsATalkAndOutsideTheTalkActOnlyTheOfferIsMade) {
    SetVariable(m_talker, var::interact_timer, 0.5);
    EXPECT_FALSE(Interact());
    SetVariable(m_talker, var::interact_timer, 0);
    PlayerRightOfBox(10, 0);
    // Act 0 is not the talk act, so the result is false although the player is in reach and gets
    // the offer.
    EXPECT_FALSE(Interact());
    EXPECT_EQ(GetVariable(m_player, var::can_interact).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_UI, var::ui_alpha_target).real(), 1) << "nothing else changes";
    PlayerRightOfBox(10, kTalkAct);
    EXPECT_TRUE(Interact());
    EXPECT_EQ(GetVariable(obj::obj_UI, var::ui_alpha_target).real(), 0);
}

TEST_F(QuestTalkTest, ABreakOffDestroysTheBoxReturnsTheHudAndPausesSixty) {
    const int32_t box = Open();
    // Open bypasses scr_quest_interact, which would have lowered the display; without this line
    // the 1 expected below could be left over from before.
    SetVariable(obj::obj_UI, var::ui_alpha_target, 0);
    // Act 3 breaks the talk off. Not every other act does: in the normal-end test, act 0 leaves an
    // open box alone.
    PlayerRightOfBox(10, 3);
    EXPECT_TRUE(InteractStep());
    EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::instance_exists, box)));
    EXPECT_EQ(GetVariable(obj::obj_UI, var::ui_alpha_target).real(), 1);
    EXPECT_EQ(Talker(var::interact_timer), 60);
    EXPECT_EQ(Talker(var::my_dialogue), -1);
    EXPECT_FALSE(InteractStep());
    EXPECT_EQ(Talker(var::interact_timer), 59) << "the pause runs down by delta";
}

TEST_F(QuestTalkTest, ANormalEndHandsThePlayerBackOnlyFromTheTalkAct) {
    for (const double act : {kTalkAct, 0.0}) {
        SCOPED_TRACE(act);
        const int32_t box = Open();
        PlayerRightOfBox(10, act);
        SetVariable(m_player, var::new_action_ready, 0);
        // Both values are the opposite of what a hand-back writes, so an untouched player can be
        // told from a reset one. This has to follow PlayerRightOfBox, which clears can_interact.
        SetVariable(m_player, var::can_interact, 1);
        EXPECT_FALSE(InteractStep()) << "the box is still open";
        CallBuiltin(builtin::instance_destroy, box);
        EXPECT_TRUE(InteractStep());
        // Half the pause of a break-off, and the same whichever act the player is in.
        EXPECT_EQ(Talker(var::interact_timer), 30);
        EXPECT_EQ(GetVariable(m_player, var::new_action_ready).real(), act == kTalkAct ? 1 : 0);
        EXPECT_EQ(GetVariable(m_player, var::can_interact).real(), act == kTalkAct ? 0 : 1);
    }
}

TEST_F(QuestTalkTest, TheCameraTurnsToTheTalkerAtTheZoomGiven) {
    constexpr int32_t kRowStride = 32000;
    RunAs(m_talker, scr_camera_create, 0, 0, 0, 640, 360, 0, 1, 1, 0, 0, 4000, 4000);
    const auto record = [&](int32_t column) {
        return GetVariable(obj::obj_camera, var::cam_mem, column % kRowStride).real();
    };
    Open();
    InteractStep();
    EXPECT_EQ(record(7), 0.75) << "the default zoom";
    // The box is still open, so this second step overwrites the default 0.75 with the zoom passed.
    InteractStep(1);
    EXPECT_EQ(record(7), 1);
    // The talker's own x; the player stands further right, so a camera turned to the player would
    // record a larger value.
    EXPECT_EQ(record(1), 400);
    EXPECT_EQ(record(2), 400);
}

TEST_F(QuestTalkTest, WithoutAPlayerNoTalkStartsAndOnlyThePauseCounts) {
    CallBuiltin(builtin::instance_destroy, m_player);
    // With no pause left, the missing player is the remaining reason for the refusal.
    SetVariable(m_talker, var::interact_timer, 0);
    EXPECT_FALSE(Interact());
    Open();
    // The step without a player still takes one off the pause, from 5 to 4, but neither ends the
    // talk nor clears its handle.
    SetVariable(m_talker, var::interact_timer, 5);
    EXPECT_FALSE(InteractStep());
    EXPECT_EQ(Talker(var::interact_timer), 4);
    EXPECT_NE(Talker(var::my_dialogue), -1) << "the open talk stays";
}

} // namespace
} // namespace vornak::game::testing
