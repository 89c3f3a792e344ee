/*
 * Drives the player through the acts that a key press opens: the inventory, looting, praying and
 * talking. World objects are played by the test itself, which writes their offers straight into
 * the player's variables before the key goes down. The press runs the game on, so the act, the
 * free flag new_action_ready and any quest change can be read right after it. Longer acts are then
 * stepped until they end by themselves or are released.
 */
#include "tests/game/player/actions_aim_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kLootAct = 14;
constexpr double kPrayAct = 15;
constexpr double kInventoryAct = 18;
constexpr double kTalkAct = 19;

class ActionsAimInteractTest : public ActionsAimTest {
  protected:
    /// Offers made by world objects in range during this step, as they make them in their own step.
    static void Offer(int32_t player, double loot, double pray, double interact) {
        SetVariable(player, var::can_loot, loot);
        SetVariable(player, var::can_pray, pray);
        SetVariable(player, var::can_interact, interact);
    }
    // The offers must be in place before the tap, since the step that sees the key also reads them
    // to choose the act.
    void PressInteract(int32_t player, double loot, double pray, double interact) {
        Offer(player, loot, pray, interact);
        TapKey(static_cast<int32_t>(input::kKeyE));
    }
    static bool WindowVisible(const Value& window) {
        return GetVariable(window.int32(), var::visible).real() > 0.5;
    }
    // Reads the same "Quest" entry that the tests write, so a change made by the prayer shows
    // here.
    static double QuestPhase() { return Script(scr_data_read, "Quest", "1", 0, 2).real(); }
};

TEST_F(ActionsAimInteractTest, TheInventoryInputOpensAndFreesWithoutReopening) {
    const int32_t player = MakePlayer();
    const Value window = CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_inventory_window);
    // The player reaches the window through this variable, so it is set before the first step.
    SetVariable(player, var::inventory_window, window);
    StepAt(1);
    EXPECT_FALSE(WindowVisible(window)) << "hidden while the player is not in the inventory act";
    TapKey(static_cast<int32_t>(input::kKeyTab));
    EXPECT_EQ(GetVariable(player, var::current_act).real(), kInventoryAct);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 0);
    EXPECT_TRUE(WindowVisible(window));
    // Three steps without a press show that the opening press is not taken a second time as the
    // closing one.
    StepAt(1, 3);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), kInventoryAct);
    TapKey(static_cast<int32_t>(input::kKeyTab));
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1)
        << "the press frees the player and is used up";
    EXPECT_NE(GetVariable(player, var::current_act).real(), kInventoryAct)
        << "standing replaces the act in the same step";
    EXPECT_TRUE(WindowVisible(window)) << "the window follows the act from the next step";
    StepAt(1);
    EXPECT_FALSE(WindowVisible(window));
}

TEST_F(ActionsAimInteractTest, TheMenuBackInputClosesTheInventory) {
    const int32_t player = MakePlayer();
    TapKey(static_cast<int32_t>(input::kKeyTab));
    ASSERT_EQ(GetVariable(player, var::current_act).real(), kInventoryAct);
    TapKey(static_cast<int32_t>(input::kKeyEscape));
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
}

TEST_F(ActionsAimInteractTest, LootingBeatsPrayingAndEndsOnItsLastFrame) {
    // Phase 1 is the one phase here that a prayer would move on, to 2, so finding it still at 1
    // proves that no prayer ran.
    Script(scr_data_write, "Quest", "1", 1, 2);
    const int32_t player = MakePlayer();
    // Shown in a sprite of several frames: on the step looting starts, its end is tested against
    // the sprite shown before (a one-frame sprite would end the looting at once).
    SetVariable(player, var::sprite_index, spr::spr_1137);
    // All three offers stand at once, so the act that starts shows which one has priority.
    PressInteract(player, 1, 1, 1);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), kLootAct);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 0);
    EXPECT_EQ(GetVariable(player, var::acceleration).real(), 0);
    EXPECT_EQ(QuestPhase(), 1) << "no prayer, so the quest stays";
    // StepWhileIn gives back its cap of 200 when the act does not end, so a smaller number means
    // the looting ended by itself.
    EXPECT_LT(StepWhileIn(player, kLootAct), 200);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
}

TEST_F(ActionsAimInteractTest, PrayingAdvancesTheShrineQuestOnceFromPhaseOne) {
    // Each pair is the quest phase before and after the prayer: 1 becomes 2, while 0 and 3 stay as
    // they are.
    const double cases[][2] = {{1, 2}, {0, 0}, {3, 3}};
    for (const auto& c : cases) {
        Script(scr_data_write, "Quest", "1", c[0], 2);
        const int32_t player = MakePlayer();
        PressInteract(player, 0, 1, 0);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), kPrayAct) << c[0];
        EXPECT_EQ(QuestPhase(), c[1]) << c[0];
        // The key tap names no player, so the old one is removed before the next case makes its
        // own.
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(ActionsAimInteractTest, ThePrayerHoldsFrameNineUntilTheShrineMenuReleasesIt) {
    const int32_t player = MakePlayer();
    PressInteract(player, 0, 1, 0);
    // Far more steps than the prayer needs to reach frame 9 at 0.25 a step, so a missing hold
    // would show as a later frame or another act.
    StepAt(1, 60);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), kPrayAct);
    EXPECT_NEAR(GetVariable(player, var::image_index).real(), 9.25, kDeltaTolerance)
        << "held on 9, then this step's advance";
    // The shrine menu, closing, moves the player's frame on by one.
    SetVariable(player, var::image_index, GetVariable(player, var::image_index).real() + 1);
    // From 9.25 the frame is now 10.25, past the hold, and the rest of the prayer runs out well
    // before the default cap.
    EXPECT_LT(StepWhileIn(player, kPrayAct), 20);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
}

TEST_F(ActionsAimInteractTest, TalkingStartsOnlyWhileFreeAndHoldsTheCamera) {
    const int32_t busy = MakePlayer();
    // With the free flag at 0 and another act running, the same offer and key must not start a
    // talk.
    SetVariable(busy, var::new_action_ready, 0);
    SetVariable(busy, var::current_act, 13);
    PressInteract(busy, 0, 0, 1);
    EXPECT_NE(GetVariable(busy, var::current_act).real(), kTalkAct);
    CallBuiltin("instance_destroy", busy);

    const int32_t player = MakePlayer();
    PressInteract(player, 0, 0, 1);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), kTalkAct);
    // The conversation owns the camera: it no longer follows the player.
    const double cameraX = GetGlobal(var::camera_unlimited_x).real();
    // A following camera would move with this jump, so an unchanged camera position after five
    // steps shows that it is held.
    SetVariable(player, var::x, 400);
    Offer(player, 0, 0, 1);
    StepAt(1, 5);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), kTalkAct);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_x).real(), cameraX);
}

} // namespace
} // namespace vornak::game::testing
