#include <string>

#include "engine/world/rooms/room_requests.h"
#include "game/render/camera_record.h"
#include "tests/game/player/actions_melee_test.h"

// The death at delta 1, the pace the game's numbers are given at.
namespace vornak::game::testing {
namespace {

class MeleeDeathTest : public MeleeActionsTest {
  protected:
    static constexpr double kDeathSprite = spr::spr_1134;
    static constexpr double kLastDeathFrame = 9;

    void SetUp() override {
        MeleeActionsTest::SetUp();
        m_player = MakePlayer();
    }
    /// The player dead since the last step, its fall at `frame`.
    void DeadAt(double frame) {
        SetVariable(m_player, var::player_hp, 0);
        StepAt(1);
        ASSERT_EQ(GetVariable(m_player, var::current_act).real(), 11);
        SetVariable(m_player, var::image_index, frame);
    }
    /// The menu's confirm pressed for one step.
    void Confirm() {
        KeyDown(input::kKeyEnter);
        StepAt(1);
        KeyUp(input::kKeyEnter);
    }
    size_t DeathTrophyLines() const {
        size_t count = 0;
        for (const std::string& line : LogStartingWith("->Trophy "))
            count += line.find("(4)") != std::string::npos ? 1 : 0;
        return count;
    }

    int32_t m_player = -1;
};

TEST_F(MeleeDeathTest, HealthAtOrBelowZeroKillsThePlayer) {
    for (const double hp : {0.0, -4.0}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::player_hp, hp);
        StepAt(1);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 11) << hp;
        EXPECT_EQ(GetVariable(player, var::player_hp).real(), 0) << hp;
        EXPECT_EQ(GetVariable(player, var::sprite_index).real(), kDeathSprite) << hp;
        EXPECT_EQ(GetVariable(player, var::image_index).real(), 0) << hp;
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(MeleeDeathTest, DeathHidesTheInventoryWindow) {
    const int32_t window =
        CallBuiltin("instance_create_layer", 336, 0, "important_instances", obj::obj_inventory_window)
            .int32();
    SetVariable(window, var::visible, 1);
    SetVariable(m_player, var::player_hp, 0);
    StepAt(1);
    EXPECT_EQ(GetVariable(window, var::visible).real(), 0);
}

TEST_F(MeleeDeathTest, AFatalBlowKillsInTheStepThatTakesIt) {
    SetVariable(m_player, var::player_hp, 10);
    ASSERT_EQ(Hit(Attacker(360, 240), 14), 1);
    StepAt(1);
    EXPECT_EQ(GetVariable(m_player, var::current_act).real(), 11);
    EXPECT_EQ(GetVariable(m_player, var::player_hp).real(), 0);
}

// A tenth of a frame a step while it bleeds, below frame 4, then a fifth, up to the last frame;
// at 60 steps a second (delta 0.5) it takes twice the steps.
TEST_F(MeleeDeathTest, TheFallSlowsWhileItBleedsAndStopsOnItsLastFrame) {
    struct Mark {
        int steps;
        double frame;
    };
    for (const double delta : {1.0, 0.5}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::player_hp, 0);
        StepAt(delta);
        ASSERT_EQ(GetVariable(player, var::image_index).real(), 0);
        const int scale = delta < 0.75 ? 2 : 1;
        int stepped = 0;
        for (const Mark& mark : {Mark{20, 2}, Mark{40, 4}, Mark{45, 5}, Mark{65, 9}, Mark{75, 9}}) {
            StepAt(delta, (mark.steps - stepped) * scale);
            stepped = mark.steps;
            EXPECT_NEAR(GetVariable(player, var::image_index).real(), mark.frame, 0.01)
                << mark.steps << " at " << delta;
        }
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 11);
        EXPECT_EQ(GetVariable(player, var::sprite_index).real(), kDeathSprite);
        CallBuiltin("instance_destroy", player);
    }
}

// The zoom follows the frame reached in the step: 0.75 + 0.25 x (10 - 0.1) / 10 after the first.
TEST_F(MeleeDeathTest, TheCameraSettlesOnTheBodyAndZoomsInAsItFalls) {
    DeadAt(0);
    StepAt(1);
    const auto cell = [](int32_t column) {
        return GetVariable(obj::obj_camera, var::cam_mem, camera_record::kRowStride * 0 + column).real();
    };
    EXPECT_NEAR(cell(camera_record::kTargetX), GetVariable(m_player, var::x).real(), kDeltaTolerance);
    EXPECT_NEAR(cell(camera_record::kTargetY), GetVariable(m_player, var::y).real() - 16, kDeltaTolerance);
    EXPECT_NEAR(cell(camera_record::kTargetZoom), 0.9975, kDeltaTolerance);
}

// The heads-up display shows the prompt with death_button as its fade; the fade object fades it out.
TEST_F(MeleeDeathTest, ThePromptFadesInPastFrameSixAndOutDuringTheFade) {
    const int32_t display = MakeDisplay();
    struct Case {
        double before, after;
        bool fading;
    };
    for (const Case& c : {Case{0.95, 1.05, false}, Case{1, 1, false}, Case{1, 0.9, true}}) {
        SetVariable(display, var::death_button, c.before);
        DeadAt(kLastDeathFrame);
        if (c.fading) Confirm();
        SetVariable(display, var::death_button, c.before);
        StepAt(1);
        EXPECT_NEAR(GetVariable(display, var::death_button).real(), c.after, kDeltaTolerance) << c.before;
    }
}

TEST_F(MeleeDeathTest, TheDamageMeterRunsDownToZero) {
    DeadAt(0);
    SetVariable(m_player, var::damage_taken, 2.5);
    for (const double left : {1.5, 0.5, -0.5, 0.0}) {
        StepAt(1);
        EXPECT_NEAR(GetVariable(m_player, var::damage_taken).real(), left, kDeltaTolerance);
    }
}

// The fall moves on before the test: from 5.8 it reaches 6, not past it.
TEST_F(MeleeDeathTest, AConfirmIsIgnoredUntilThePromptShowsPastFrameSix) {
    DeadAt(5.8);
    Confirm();
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0);
    Confirm();
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
}

TEST_F(MeleeDeathTest, OneConfirmSavesClearsTheCheckpointAndStartsOneFade) {
    Script(scr_data_write, "player", "max_potions", 3, 2);
    DeadAt(kLastDeathFrame);
    Confirm();
    StepAt(1);
    Confirm();
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1) << "a second confirm during the fade does nothing";
    EXPECT_EQ(DeathTrophyLines(), 1u);
    EXPECT_EQ(Script(scr_data_read, "player", "potions", -1, 2).real(), 3);
    EXPECT_EQ(Script(scr_data_read, "player", "hp", -1, 2).real(), -1)
        << "the checkpoint's health is cleared";
}

// The transition room's loader writes its hint in the loading font, which the boot held here has
// not chosen yet.
TEST_F(MeleeDeathTest, TheBlackFadeRestartsTheLevel) {
    SetGlobal(var::font_loading, 0);
    DeadAt(kLastDeathFrame);
    Confirm();
    ASSERT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    int steps = 0;
    while (Room_CurrentIndex() != room::rm_transition && steps < 30) {
        StepAt(1);
        ++steps;
    }
    EXPECT_EQ(Room_CurrentIndex(), room::rm_transition);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0);
}

} // namespace
} // namespace vornak::game::testing
