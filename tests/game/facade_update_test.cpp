/*
 * Performs the same update on two instances set up alike, once with the compound operator and once
 * as a read, an operator and a write, and expects the same kind and text in the variable
 * afterwards. Each case supplies a function that names its variable from a running GameCode, so
 * the same steps serve self, other, an instance id, a built-in and an array element. Two further
 * tests cover an update with no self, and one served by a different installed access.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "tests/game/engine_access_fixture.h"

// `a += b` and `a -= b` through the facade against the read, the operator and the write they
// stand for, on twin instances, over the variables and operands that take the one-look-up path
// and those that do not.
namespace vornak::game {
namespace {

using FacadeUpdate = test::EngineAccessTest;

/// How a case names its variable from a running function.
using Naming = std::function<VariableRef(const GameCode& code, CInstance* self)>;

// The start value is written through the same naming as the update, and subtract picks -= over +=.
// A start of 10 with an operand of 2.5 should end at 12.5, or at 7.5 when subtracting.
struct UpdateCase {
    const char* what;
    Naming variable;
    Value start;
    Value operand;
    bool subtract;
};

// Puts the type name before the text, so that two values that print alike but differ in kind do
// not compare equal.
std::string Show(const Value& value) {
    return std::string(value.typeName()) + " " + value.text();
}

TEST_F(FacadeUpdate, UpdatesAgreeWithAReadAndAWrite) {
    const NameIdRecord x{"x", Id("x")};
    const NameIdRecord direction{"direction", Id("direction")};
    const UpdateCase cases[] = {
        {"self's number", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, 10, 2.5,
         false},
        {"self's number less", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, 10, 2.5,
         true},
        {"other's number", [](const GameCode& code, CInstance*) { return code.Other(var::hp); }, 4, 1, false},
        {"a text joined", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, "ab", "c",
         false},
        {"a bool", [](const GameCode& code, CInstance*) { return code.Self(var::hp); }, Value::Bool(true), 1,
         false},
        {"x", [&](const GameCode& code, CInstance*) { return code.Self(x); }, 3, 0.25, false},
        {"a built-in through its setter",
         [&](const GameCode& code, CInstance*) { return code.Self(direction); }, 90, 45, true},
        {"an instance by id",
         [](const GameCode& code, CInstance* self) { return code.On(self->id, var::hp); }, 6, 2, false},
        {"an element",
         [](const GameCode& code, CInstance*) { return code.Self(var::hp, ElementIndex(0, 1)); }, 1, 2,
         false},
    };
    // A case uses four ids, two twins and their two others, so the counter moves on by four and no
    // instance is shared between cases.
    std::int32_t nextId = 100040;
    for (const UpdateCase& test : cases) {
        CInstance* twins[2] = {Add(3, nextId), Add(3, nextId + 1)};
        CInstance* others[2] = {Add(3, nextId + 2), Add(3, nextId + 3)};
        nextId += 4;
        for (int i = 0; i < 2; ++i) {
            // Numbers everywhere else, so that an update reaching the wrong variable shows.
            SetSlot(twins[i], var::hp, 100);
            SetSlot(others[i], var::hp, 200);
            // This frame ends with the loop body, so the update below runs in a frame of its own
            // with nothing left over from the setup.
            const GameCode code("wzl_Script_scr_update", twins[i], others[i]);
            test.variable(code, twins[i]) = test.start;
        }
        {
            const GameCode code("wzl_Script_scr_update", twins[0], others[0]);
            VariableRef variable = test.variable(code, twins[0]);
            if (test.subtract) {
                variable -= test.operand;
            } else {
                variable += test.operand;
            }
        }
        {
            const GameCode code("wzl_Script_scr_update", twins[1], others[1]);
            VariableRef variable = test.variable(code, twins[1]);
            // The second twin takes the long way round: a full read, the operator on plain values
            // and a full write. Its outcome is what the compound operator must match.
            variable = test.subtract ? variable.Get() - test.operand : variable.Get() + test.operand;
        }
        const GameCode first("wzl_Script_scr_update", twins[0], others[0]);
        const GameCode second("wzl_Script_scr_update", twins[1], others[1]);
        EXPECT_EQ(Show(test.variable(first, twins[0])), Show(test.variable(second, twins[1]))) << test.what;
        // The variable hp is compared on self and other even when the case names another variable,
        // so a stray write to either shows against the 100 and 200 set earlier.
        EXPECT_EQ(Show(first.Self(var::hp)), Show(second.Self(var::hp))) << test.what;
        EXPECT_EQ(Show(first.Other(var::hp)), Show(second.Other(var::hp))) << test.what;
    }
}

/// The error `run` raises, empty when it raises none.
std::string FailureOf(const std::function<void()>& run) {
    // Catches errors derived from std::exception; anything else passes through and fails the test.
    try {
        run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST_F(FacadeUpdate, WithoutSelfTheUpdateFailsAsTheReadAndTheWriteDo) {
    const GameCode code("wzl_Script_scr_update", nullptr, nullptr);
    VariableRef variable = code.Self(var::hp);
    const std::string inFull = FailureOf([&] { variable = variable.Get() + 1; });
    // Makes sure the long form really fails, since two empty strings would also compare equal
    // below.
    EXPECT_NE(inFull, "");
    EXPECT_EQ(FailureOf([&] { variable += 1; }), inFull);
}

/// An access of its own that keeps one number, as a test or a tool installs one.
double g_kept = 0;

// Ignores the target, the id and the index, so whichever variable is named reads as the one kept
// number.
bool ReadKept(CInstance*, CInstance*, int32_t, int32_t, int32_t, RValue* value) {
    *value = RValue_MakeReal(g_kept);
    return true;
}

bool WriteKept(CInstance*, CInstance*, int32_t, int32_t, int32_t, const RValue* value) {
    g_kept = value->real;
    return true;
}

// The instance's own slot holds 10 and the access holds 3. Adding 2 must give 5 in the access; an
// update that went straight to the slot would leave 12 there.
TEST_F(FacadeUpdate, AnotherInstalledAccessServesTheUpdate) {
    SetSlot(a, var::hp, 10);
    g_kept = 3;
    Game_SetVariableAccess({ReadKept, WriteKept});
    const GameCode code("wzl_Script_scr_update", a, nullptr);
    code.Self(var::hp) += 2;
    EXPECT_EQ(g_kept, 5);
    EXPECT_EQ(Slot(a, var::hp), 10) << "the instance itself is not reached";
}

} // namespace
} // namespace vornak::game
