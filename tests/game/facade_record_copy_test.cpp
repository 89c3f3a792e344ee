#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/values/shared_array.h"
#include "engine/core/values/value_error.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/record_copy.h"

// The facade's copies of values (a script's arguments as it reads them and as a call passes them,
// an array's elements): each must be the record Value::CopyOf makes, with the same references
// taken, whether the record is copied inline (a number) or through the general copy.
namespace vornak::game {
namespace {

/// The record with its flags and, for a text or an array, its payload's identity.
std::string ShowCopied(const Value& value) {
    return std::string(value.typeName()) + " " + value.text() + " flags " +
           std::to_string(value.raw()->flags) + " payload " + std::to_string(value.raw()->v64);
}

int32_t ReferencesOf(const Value& value) {
    return value.kind() == KIND_ARRAY ? value.raw()->arr->refcount.load() : 0;
}

/// The values the cases copy: numbers (one with flags), a text, an array, undefined.
std::vector<Value> CopiedValues() {
    Value flagged(-4);
    flagged.raw()->flags = kFlagsAssignedProperty;
    Value array;
    array.set(0, Value(1));
    return {Value(2.5), flagged, Value("text"), array, Value(), Value::Int64(3), Value::Bool(true)};
}

TEST(FacadeRecordCopy, ACopyIsTheGeneralCopy) {
    for (const Value& value : CopiedValues()) {
        const int32_t before = ReferencesOf(value);
        const Value general = Value::CopyOf(*value.raw());
        const int32_t afterGeneral = ReferencesOf(value);
        const Value copy = Value_CopyRecord(*value.raw());
        EXPECT_EQ(ShowCopied(copy), ShowCopied(general));
        EXPECT_EQ(ReferencesOf(value) - afterGeneral, afterGeneral - before) << "the same reference taken";
    }
}

// scr_argument_seen(argument0): the argument as the script reads it, and as a call to another script passes
// it.
RValue& scr_argument_seen(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_argument_seen", self, other, argc, args);
    return code.Return(result, code.Argument(0));
}

TEST(FacadeRecordCopy, ArgumentsAndElementsAreTheValuesPassedAndHeld) {
    const GameCode code("wzl_Script_scr_passes", nullptr, nullptr);
    Value elements;
    int32_t i = 0;
    for (const Value& value : CopiedValues()) {
        EXPECT_EQ(ShowCopied(code.Script(scr_argument_seen, value)), ShowCopied(value));
        elements.set(i, value);
        EXPECT_EQ(ShowCopied(Element(elements, i)),
                  ShowCopied(Value::CopyOf(elements.raw()->arr->rows[0].items[i])));
        ++i;
    }
}

/// What the general array read gives for array[index]: the element's copy, or the error's message.
std::string GeneralRead(Value& array, int32_t index) {
    try {
        const RValue* element = Array_GetElementForRead(array.raw(), index);
        return element == nullptr || element == array.raw() ? "undefined"
                                                            : ShowCopied(Value::CopyOf(*element));
    } catch (const ValueRuntimeError& error) {
        return error.what();
    }
}

std::string ElementRead(const Value& array, int32_t index) {
    try {
        return ShowCopied(Element(array, index));
    } catch (const ValueRuntimeError& error) {
        return error.what();
    }
}

// Elements that are there are copied inline; everything else is the general read, which also
// makes the reading value the owner of an array that has none.
TEST(FacadeRecordCopy, ElementsReadAsTheGeneralArrayRead) {
    Value row;
    for (int32_t i = 0; i < 4; ++i)
        row.set(i, i == 2 ? Value("text") : Value(i + 0.5));
    Value grid;
    grid.set(ElementIndex(1, 2), Value(7)); // its first row is empty
    const int32_t indices[] = {0, 2, 3, 4, -1, ElementIndex(1, 2), ElementIndex(1, 3), ElementIndex(2, 0)};
    for (int32_t index : indices) {
        for (Value* array : {&row, &grid}) {
            const std::string element = ElementRead(*array, index);
            Value general = *array;
            EXPECT_EQ(element, GeneralRead(general, index)) << index;
        }
        EXPECT_EQ(ElementRead(Value(3), index), "trying to index variable that is not an array");
    }
    EXPECT_EQ(Element(row, 2).text(), "text");
    EXPECT_EQ(Element(grid, ElementIndex(1, 2)).real(), 7);
    // An array whose owner is gone: the value read becomes its owner, as the general read makes it.
    Value ownerless;
    {
        Value owner;
        owner.set(0, Value(1));
        ownerless = owner;
    }
    ASSERT_EQ(ownerless.raw()->arr->owner, nullptr);
    EXPECT_EQ(Element(ownerless, 0).real(), 1);
    EXPECT_EQ(ownerless.raw()->arr->owner, ownerless.raw());
}

} // namespace
} // namespace vornak::game
