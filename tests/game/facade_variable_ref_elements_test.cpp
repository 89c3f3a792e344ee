#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/values/shared_array.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "tests/game/engine_access_fixture.h"

// `variable[i] = v` through the facade, which stores a number straight into an element that
// exists in an array the variable may write without a copy, against the engine's general write:
// the same elements, lengths and kinds after each case, and a holder that shares the array sees
// no write.
namespace vornak::game {
namespace {

using FacadeElementWrites = test::EngineAccessTest;

/// The array's elements with their kinds, row by row, or the value's kind when it is no array.
std::string ShowArray(const Value& value) {
    if (value.kind() != KIND_ARRAY) return std::string(value.typeName()) + " " + value.text();
    std::string shown;
    const SharedArray* array = value.raw()->arr;
    for (int32_t row = 0; row < array->rowCount; ++row) {
        shown += "[";
        for (int32_t column = 0; column < array->rows[row].length; ++column) {
            const Value element = Value::CopyOf(array->rows[row].items[column]);
            shown += std::string(element.typeName()) + " " + element.text() + ";";
        }
        shown += "]";
    }
    return shown;
}

/// Who else holds the variable's array when it is written.
enum class Holder {
    kNone,
    /// The value the variable was given, which owns the array: the variable copies before it writes.
    kOwner,
    /// A copy taken out of the variable after it was given the array.
    kCopy,
};

struct ElementCase {
    const char* what;
    /// What the variable holds before the write.
    std::function<Value()> start;
    int32_t index;
    Value written;
    Holder holder;
};

TEST_F(FacadeElementWrites, ElementWritesAgreeWithTheGeneralWrite) {
    const auto numbers = [] {
        Value array;
        array.set(0, Value(1));
        array.set(1, Value(2));
        array.set(2, Value(3));
        return array;
    };
    const auto withText = [] {
        Value array;
        array.set(0, Value("text"));
        array.set(1, Value(2));
        return array;
    };
    const ElementCase cases[] = {
        {"a number into an element that exists", numbers, 1, Value(7.5), Holder::kNone},
        {"a number into an array its owner shares", numbers, 1, Value(7.5), Holder::kOwner},
        {"a number into an array copied out of the variable", numbers, 1, Value(7.5), Holder::kCopy},
        {"a number past the end", numbers, 5, Value(4), Holder::kNone},
        {"a number past the end of a shared array", numbers, 5, Value(4), Holder::kOwner},
        {"a number into a second row", numbers, ElementIndex(1, 2), Value(9), Holder::kNone},
        {"a number over a text", withText, 0, Value(6), Holder::kNone},
        {"a text over a number", numbers, 2, Value("word"), Holder::kNone},
        {"a number into a number variable", [] { return Value(3); }, 1, Value(5), Holder::kNone},
        {"a number into a text variable", [] { return Value("abc"); }, 0, Value(5), Holder::kNone},
        {"a number into an unset variable", [] { return Value(); }, 0, Value(5), Holder::kNone},
        {"a negative index", numbers, -1, Value(5), Holder::kNone},
        {"a bool into an element", numbers, 0, Value::Bool(true), Holder::kNone},
    };
    // The engine's access itself, without the facade's reach into elements in place.
    const GameVariableAccess full{detail::Engine_Read, detail::Engine_Write};
    std::int32_t nextId = 100300;
    for (const ElementCase& test : cases) {
        const auto run = [&] {
            CInstance* self = Add(3, nextId++);
            const GameCode code("wzl_Script_scr_pose", self, nullptr);
            Value holder = test.start();
            code.Self(var::hp) = holder;
            if (test.holder == Holder::kNone) holder = Value();
            if (test.holder == Holder::kCopy) holder = code.Self(var::hp).Get();
            const std::string before = ShowArray(holder);
            code.Self(var::hp, test.index) = test.written;
            if (test.holder == Holder::kOwner) {
                EXPECT_EQ(ShowArray(holder), before) << test.what << ": the owner's array is not written";
            }
            return ShowArray(code.Self(var::hp).Get()) + " / held " + ShowArray(holder);
        };
        const std::string inPlace = run();
        const GameVariableAccess engine = Game_SetVariableAccess(full);
        const std::string inFull = run();
        Game_SetVariableAccess(engine);
        EXPECT_EQ(inPlace, inFull) << test.what;
    }
}

TEST_F(FacadeElementWrites, AWriteInPlaceReachesOnlyItsInstancesElement) {
    CInstance* first = Add(3, 100400);
    CInstance* second = Add(3, 100401);
    for (CInstance* instance : {first, second}) {
        const GameCode code("wzl_Script_scr_pose", instance, nullptr);
        Value pose;
        pose.set(0, Value(0));
        pose.set(1, Value(0));
        code.Self(var::hp) = pose;
    }
    const GameCode code("wzl_Script_scr_pose", first, second);
    code.Self(var::hp, 1) = Value(4);
    code.Other(var::hp, 0) = Value(8);
    EXPECT_EQ(Element(code.Self(var::hp), 1).real(), 4.0);
    EXPECT_EQ(Element(code.Self(var::hp), 0).real(), 0.0);
    EXPECT_EQ(Element(code.Other(var::hp), 0).real(), 8.0);
    EXPECT_EQ(Element(code.Other(var::hp), 1).real(), 0.0);
    EXPECT_FALSE(g_arrayOutOfRange.outOfRange);
}

} // namespace
} // namespace vornak::game
