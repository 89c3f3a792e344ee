/*
 * Writes experience into the level-up handler of a booted game, steps it, and reads back what it
 * made of it. A step turns at most one threshold of experience into one level, so a large gain is
 * spread over several steps. The loading-screen flag holds this up without losing the experience.
 * A second fixture checks that the language holder keeps a copy of the global language.
 */
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

class LevelUpHandlerTest : public GameTest {
  protected:
    void SetUp() override { Boot(); }
    double Handler(int32_t slot) const { return GetVariable(obj::obj_levelup_handler, slot).real(); }
    void ExpectLevel(double xp, double level, double next) const {
        EXPECT_EQ(Handler(var::player_xp), xp);
        EXPECT_EQ(Handler(var::player_level), level);
        EXPECT_EQ(Handler(var::player_level_points), level);
        EXPECT_EQ(Handler(var::player_next_level), next);
    }
};

TEST_F(LevelUpHandlerTest, StartsAtLevelZeroWithTheFirstThresholdAt1000) {
    ExpectLevel(0, 0, 1000);
}

TEST_F(LevelUpHandlerTest, TurnsALargeGainIntoOneLevelAStep) {
    // 3000 less the first threshold of 1000 leaves 2000 at level 1, and less the second of 1500
    // leaves 500 at level 2.
    SetVariable(obj::obj_levelup_handler, var::player_xp, Value(3000));
    Step();
    ExpectLevel(2000, 1, 1500);
    Step();
    ExpectLevel(500, 2, 2000);
    Step(3);
    ExpectLevel(500, 2, 2000); // 500 is short of the next 2000
}

TEST_F(LevelUpHandlerTest, TheExactThresholdGainsTheLevel) {
    SetVariable(obj::obj_levelup_handler, var::player_xp, Value(1000));
    Step();
    ExpectLevel(0, 1, 1500);
}

TEST_F(LevelUpHandlerTest, NoLevelIsGainedWhileALevelLoadsAndThePendingOnesFollowAfter) {
    SetGlobal(var::in_loading_screen, Value(1));
    // 2500 is exactly 1000 + 1500, so the two steps after loading end on zero experience.
    SetVariable(obj::obj_levelup_handler, var::player_xp, Value(2500));
    Step(4);
    ExpectLevel(2500, 0, 1000);
    SetGlobal(var::in_loading_screen, Value(0));
    Step(2);
    ExpectLevel(0, 2, 2000);
}

TEST_F(LevelUpHandlerTest, TheHudShinesOnALevelUp) {
    const Value hud = CallBuiltin(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_UI);
    // Only its shine target is looked at: it fades at a set rate and draws nothing this early in the boot.
    SetGlobal(var::delta, Value(1));
    SetVariable(hud.int32(), var::visible, Value::Bool(false));
    SetVariable(obj::obj_levelup_handler, var::player_xp, Value(1000));
    Step();
    EXPECT_EQ(GetVariable(hud.int32(), var::level_shine_target).real(), 3);
}

class LanguageHolderTest : public GameTest {};

TEST_F(LanguageHolderTest, KeepsTheLanguageOfItsCreation) {
    Boot();
    SetGlobal(var::language, Value(19));
    CallBuiltin(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_language_holder);
    // The holder already exists here, so reading the global late would give 21.
    SetGlobal(var::language, Value(21));
    EXPECT_EQ(GetVariable(obj::obj_language_holder, var::correct_language).real(), 19);
}

} // namespace
} // namespace vornak::game::testing
