#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

class PlayerPromptsTest : public PlayerObjectTest {
  protected:
    void SetUp() override {
        PlayerObjectTest::SetUp();
        m_display = MakeDisplay();
        SetVariable(m_display, var::ui_alpha_target, 0);
        SetVariable(m_display, var::button_prompt_alpha_target, -1);
    }

    int32_t m_display = -1;
};

// Praying ends in the step in which the act leaves 15 (here by the free movement taking over).
// The player's step runs alone: the menu closes itself in its own end step.
TEST_F(PlayerPromptsTest, TheEndOfPrayerBringsTheDisplayBackAndClosesThePauseMenu) {
    const int32_t menu = CallBuiltin("instance_create_depth", 0, 0, 0, obj::obj_pause_menu).int32();
    struct Case {
        double pauseAllowed, ready, display;
        bool closing;
    };
    for (const Case& c : {Case{1, 1, 1, true}, Case{0, 1, 0, false}, Case{1, 0, 0, false}}) {
        SetVariable(menu, var::force_close, Value::Bool(false));
        SetVariable(m_display, var::ui_alpha_target, 0);
        SetGlobal(var::pause_allowed, c.pauseAllowed);
        const int32_t player = MakePlayer();
        SetVariable(player, var::current_act, 15);
        SetVariable(player, var::new_action_ready, c.ready);
        RunStepEvent(player);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), c.ready == 1 ? 0 : 15);
        EXPECT_EQ(GetVariable(m_display, var::ui_alpha_target).real(), c.display)
            << c.pauseAllowed << c.ready;
        EXPECT_EQ(static_cast<bool>(GetVariable(menu, var::force_close)), c.closing)
            << c.pauseAllowed << c.ready;
        CallBuiltin("instance_destroy", player);
    }
    SetVariable(menu, var::force_close, Value::Bool(false));
}

// The prompt shows while anything is offered (capped at 1), and never for a dead or busy player.
TEST_F(PlayerPromptsTest, TheInteractionPromptFollowsTheOffersOfTheStep) {
    struct Case {
        double loot, pray, interact, ready, health, target;
    };
    for (const Case& c : {Case{1, 0, 1, 1, 100, 1}, Case{0, 1, 0, 1, 100, 1}, Case{0, 0, 0, 1, 100, 0},
                          Case{0, 1, 0, 0, 100, 0}, Case{1, 0, 0, 1, 0, 0}}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::can_loot, c.loot);
        SetVariable(player, var::can_pray, c.pray);
        SetVariable(player, var::can_interact, c.interact);
        SetVariable(player, var::new_action_ready, c.ready);
        SetVariable(player, var::player_hp, c.health);
        StepAt(1);
        EXPECT_EQ(GetVariable(m_display, var::button_prompt_alpha_target).real(), c.target)
            << c.loot << c.pray << c.interact << " ready " << c.ready << " health " << c.health;
        CallBuiltin("instance_destroy", player);
    }
}

} // namespace
} // namespace vornak::game::testing
