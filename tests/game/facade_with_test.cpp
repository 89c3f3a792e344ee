/*
 * Checks which instance a variable access reaches through GameCode's With, Self, Other and On.
 * Three small event functions hold the walks; the tests seed instance slots, call an event
 * directly with the bomb as self, and read the slots back. The expected numbers rest on four live
 * instances: a and b match kEnemy, c and the bomb do not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/facade/game_code.h"
#include "tests/game/engine_access_fixture.h"

namespace vornak::game {
namespace {

constexpr std::int32_t kEnemy = 1; // obj_parent of the fixture: A, and B of its child object

/// with (enemy) hp -= other.damage_received; then damage_received = 0.
void obj_bomb_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bomb_Alarm_0", self, other);
    code.With(kEnemy, [&] { code.Self(var::hp) -= code.Other(var::damage_received); });
    // Must follow the walk, since each visit reads this value again: cleared earlier, every enemy
    // would lose 0.
    code.Self(var::damage_received) = 0;
}

/// with (all) z = id order, counting the visits into the bomb's delta.
void obj_bomb_Alarm_1(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bomb_Alarm_1", self, other);
    code.With(-3, [&] {
        // The count stays on the bomb for the whole walk, even on the visit where the bomb is self
        // as well as other.
        code.Other(var::delta) += 1;
        code.Self(var::z) = code.Other(var::delta);
    });
}

/// with (all) { with (enemy) hp += 1; with (bomb) delta += 1; z += 1 }: walks inside a walk.
void obj_bomb_Alarm_2(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bomb_Alarm_2", self, other);
    code.With(-3, [&] {
        code.With(kEnemy, [&] { code.Self(var::hp) += 1; });
        code.With(100009, [&] { code.Self(var::delta) += 1; });
        // Needs self to be the outer walk's instance again after both inner walks, or z would rise
        // on the wrong one.
        code.Self(var::z) += 1;
    });
}

class FacadeWith : public test::EngineAccessTest {
  protected:
    // The base fixture is built first, so the bomb is the newest instance, which the visit order
    // test relies on.
    FacadeWith() { bomb = Add(3, 100009); }

    CInstance* bomb = nullptr;
};

TEST_F(FacadeWith, WithVisitsTheObjectsInstancesWithOtherTheCaller) {
    SetSlot(a, var::hp, 10);
    SetSlot(b, var::hp, 20);
    SetSlot(c, var::hp, 30);
    SetSlot(bomb, var::damage_received, 4);
    // The null other shows that Other inside the walk comes from With, not from this argument: 10
    // - 4 = 6 and 20 - 4 = 16.
    obj_bomb_Alarm_0(bomb, nullptr);
    EXPECT_EQ(Slot(a, var::hp), 6);
    EXPECT_EQ(Slot(b, var::hp), 16) << "the child object's instance is an enemy too";
    EXPECT_EQ(Slot(c, var::hp), 30);
    EXPECT_EQ(Slot(bomb, var::damage_received), 0) << "self is the bomb again after the with";
}

TEST_F(FacadeWith, WithOverAllRunsFromTheLastInstance) {
    SetSlot(bomb, var::delta, 0);
    obj_bomb_Alarm_1(bomb, nullptr);
    EXPECT_EQ(Slot(bomb, var::delta), 4);
    EXPECT_EQ(Slot(bomb, var::z), 1) << "the bomb was created last and is visited first";
    EXPECT_EQ(Slot(c, var::z), 2);
    EXPECT_EQ(Slot(a, var::z), 4);
}

TEST_F(FacadeWith, NestedWalksKeepTheirOwnListsAndTheListsServeAgain) {
    for (CInstance* instance : {a, b, c, bomb}) {
        SetSlot(instance, var::hp, 0);
        SetSlot(instance, var::z, 0);
    }
    SetSlot(bomb, var::delta, 0);
    // Nothing is reset between runs, so totals double: hp of a is 4, then 8.
    for (int run = 1; run <= 2; ++run) {
        obj_bomb_Alarm_2(bomb, nullptr);
        EXPECT_EQ(Slot(a, var::hp), 4 * run) << "one inner visit per outer visit";
        EXPECT_EQ(Slot(b, var::hp), 4 * run);
        EXPECT_EQ(Slot(c, var::hp), 0);
        EXPECT_EQ(Slot(bomb, var::delta), 4 * run);
        for (CInstance* instance : {a, b, c, bomb})
            EXPECT_EQ(Slot(instance, var::z), run) << "the outer walk goes on after each inner one";
    }
}

TEST_F(FacadeWith, VariablesOfOtherTargetsGoThroughTheRoom) {
    GameCode code("wzl_Script_scr_probe", bomb, c);
    code.On(2, var::zspeed) = 7.5;
    EXPECT_EQ(Slot(b, var::zspeed), 7.5);
    EXPECT_EQ(code.On(100002, var::zspeed).Get().raw()->real, 7.5);
    EXPECT_EQ(code.On(9, var::zspeed).Get().kind(), KIND_UNDEFINED) << "no instance: undefined";
    // With no walk open, Other is the instance given to the constructor, here c.
    code.Other(var::z) = 2.0;
    EXPECT_EQ(Slot(c, var::z), 2);
}

} // namespace
} // namespace vornak::game
