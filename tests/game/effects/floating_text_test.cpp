/*
 * Checks the floating damage text: how long it lives, how it is drawn and when a hit makes one.
 * The first two tests create a text and run its step or draw event by hand, while the last lets
 * the player's damage script make it.
 */
#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

class FloatingTextTest : public EffectsTest {
  protected:
    static CInstance* Text(double x, double y, const char* text) {
        CInstance* popup = Create(obj::obj_floating_text, x, y);
        SetVariable(popup, var::text, text);
        return popup;
    }
};

TEST_F(FloatingTextTest, ItsLifeIsThirtyStepsAtDeltaOne) {
    // The text ends on the step that brings the summed delta to 30 or more: 17 steps of 1.75 make
    // 29.75, so it takes 18, and 0.25 needs 120.
    for (const auto& [delta, steps] : {std::pair{1.75, 18}, std::pair{0.25, 120}, std::pair{1.0, 30}}) {
        CInstance* popup = Text(0, 0, "");
        const int32_t id = IdOf(popup);
        int lived = 0;
        while (Alive(id) && lived < 1000) {
            StepAt(obj_floating_text_Step_0, popup, delta);
            ++lived;
        }
        EXPECT_EQ(lived, steps) << "delta " << delta;
    }
}

TEST_F(FloatingTextTest, TheFirstDrawingStartsAtXTheNextAreCentredAndTheDrawStateIsReset) {
    CInstance* popup = Text(200, 150, "1234");
    SetVariable(popup, var::alpha, 0.4);
    SetVariable(popup, var::color, 255);
    CallRecorder recorder({"draw_text_transformed", "draw_set_alpha", "draw_set_colour"});
    obj_floating_text_Draw_73(popup, popup);
    const std::vector<RecordedCall> first = recorder.CallsOf("draw_text_transformed");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].args[0].real(), 200);
    // The width is known only once the text has been drawn, which is why the first drawing cannot
    // be centred.
    const double width = GetVariable(popup, var::width).real();
    EXPECT_GT(width, 0);
    EXPECT_EQ(recorder.CallsOf("draw_set_alpha").front().args[0].real(), 0.4);
    // Alpha and colour are shared by everything drawn later, so the last calls must put back 1 and
    // white.
    EXPECT_EQ(recorder.CallsOf("draw_set_alpha").back().args[0].real(), 1);
    EXPECT_EQ(recorder.CallsOf("draw_set_colour").front().args[0].real(), 255);
    EXPECT_EQ(recorder.CallsOf("draw_set_colour").back().args[0].real(), 16777215);
    recorder.Clear();
    obj_floating_text_Draw_73(popup, popup);
    EXPECT_EQ(recorder.CallsOf("draw_text_transformed").at(0).args[0].real(), 200 - width * 0.5);
}

TEST_F(FloatingTextTest, APlayersHitShowsItsDamageOverTheEnemyAndAFeebleOneShowsNone) {
    CInstance* enemy = TargetAt(500, 400);
    RunAs(m_player, scr_player_damage_enemy, Vector({15, 0, 0, 0, 0, 0}), 1, ListOf({enemy}), 30, 1);
    ASSERT_EQ(InstanceCount(obj::obj_floating_text), 1);
    CInstance* popup = FirstOf(obj::obj_floating_text);
    EXPECT_EQ(GetVariable(popup, var::x).real(), 500);
    EXPECT_EQ(GetVariable(popup, var::y).real(), 390);
    EXPECT_THAT(GetVariable(popup, var::text).text(), ::testing::HasSubstr("#icon"));

    CInstance* other = TargetAt(700, 400);
    RunAs(m_player, scr_player_damage_enemy, Vector({0.5, 0, 0, 0, 0, 0}), 1, ListOf({other}), 30, 1);
    // No step has run since the first hit, so its text is still there and the count stays at 1.
    EXPECT_EQ(InstanceCount(obj::obj_floating_text), 1);
}

} // namespace
} // namespace vornak::game::testing
