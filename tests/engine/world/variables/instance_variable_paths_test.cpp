/*
 * Checks reads, whole writes and in-place updates of script and built-in variables by giving two
 * fresh instances the same start and sending each down its own path. DescribeValue turns a value
 * into text, ExpectAlike compares two such texts, and Observe adds the position and drawing state
 * of the instance. Both twins must be prepared identically and in the same order, because any
 * difference in setup shows up as a disagreement between the paths. The room's relink counter is
 * common to both twins, so the updates run one after the other and the count is split by
 * subtraction.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/engine/world/variables_fixture.h"

// The inline paths of the instance variable access against the general forms they stand in for:
// each case runs once through each on a twin instance of its own, and the two must leave the
// same values, kinds, flags, reference counts and array owners behind.
namespace vornak {
namespace {

// The slot number in an instance's map, as against the id below, which is what the access
// functions take. Ids from kScriptVariableIdBase up are script variables, and subtracting the base
// gives the slot back.
constexpr std::int32_t kTwinVariable = 3;
constexpr std::int32_t kTwinVariableId = kScriptVariableIdBase + kTwinVariable;

/// A value as code can tell it apart: kind, flags and payload; for a shared payload its count
/// and, for an array, whether `holder` owns it.
std::string DescribeValue(const RValue& value, const RValue* holder) {
    // Longer text is cut by snprintf, and a difference past the cut would go unseen, so test
    // strings should stay short. The flags are appended outside this buffer and are not cut.
    char text[96];
    switch (RValue_Kind(&value)) {
    case KIND_STRING:
        std::snprintf(text, sizeof text, "string \"%s\" refs %d", RValue_GetCString(&value),
                      value.str->refcount.load());
        break;
    case KIND_ARRAY: {
        // Row 0 must exist. Element 1 is the one that the array contents of these tests fill; -1
        // stands for a row too short to have it.
        const ArrayRow& row = value.arr->rows[0];
        // The first match wins: with a null holder, an array without an owner is described as
        // "owned". That does no harm to a comparison as long as both sides pass null.
        std::snprintf(text, sizeof text, "array of %d rows, [0][1] %g, refs %d, %s", value.arr->rowCount,
                      row.length > 1 ? row.items[1].real : -1.0, value.arr->refcount.load(),
                      value.arr->owner == holder    ? "owned"
                      : value.arr->owner == nullptr ? "ownerless"
                                                    : "owned elsewhere");
        break;
    }
    default:
        // The payload is shown as its raw 64 bits, so numbers that would print alike but differ in
        // their last bit, or 0 and -0, count as different.
        std::snprintf(text, sizeof text, "kind %u payload %llx", RValue_Kind(&value),
                      static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value.v64)));
    }
    return std::string(text) + " flags " + std::to_string(value.flags);
}

/// What a variable slot starts a case with (nothing: no entry in the map yet).
struct Content {
    const char* name;
    // Gets the slot itself, and runs once for each twin, so that each builds its own content in
    // place.
    std::function<void(RValue* slot)> fill;
};

// Tests depend on the order and the names: entry 0 has to stay the empty one, as two tests take it
// by index, and the update cases look up their content by name.
const Content kTwinContents[] = {
    {"missing", nullptr},
    {"number", [](RValue* slot) { *slot = RValue_MakeReal(2.5); }},
    {"number with attributes",
     [](RValue* slot) {
         *slot = RValue_MakeReal(-4);
         // Set after the number, because the assignment before it replaces the whole value, flags
         // included.
         slot->flags = kFlagsAssignedProperty;
     }},
    {"string", [](RValue* slot) { RValue_SetString(slot, "abc"); }},
    {"bool", [](RValue* slot) { *slot = RValue_MakeBool(true); }},
    {"int32", [](RValue* slot) { *slot = RValue_MakeInt32(7); }},
    {"undefined", [](RValue* slot) { *slot = RValue_MakeEmpty(KIND_UNDEFINED); }},
    {"array", [](RValue* slot) {
         // Index 1 is the element that DescribeValue prints and that the array case of the updates
         // changes.
         const RValue element = RValue_MakeReal(1);
         Array_AssignElement(slot, &element, 1);
     }}};

/// Two instances whose variable starts with the same content.
struct Twins {
    CInstance* inline_;
    CInstance* general;

    // Asking for the slot of a fresh instance yields a place to write to, which MakeTwins relies
    // on. The pointer is looked up anew at each call rather than kept, since the map may have
    // changed in between.
    RValue* InlineSlot() const { return Instance_VariableSlot(inline_, kTwinVariable); }
    RValue* GeneralSlot() const { return Instance_VariableSlot(general, kTwinVariable); }
};

/// The values that the two paths left, each described against its own holder.
void ExpectAlike(const RValue& viaInline, const RValue* inlineHolder, const RValue& viaGeneral,
                 const RValue* generalHolder, const std::string& what) {
    // The slots of two instances have different addresses, so owners cannot be compared directly;
    // each is first reduced to whether it is the value's own holder.
    EXPECT_EQ(DescribeValue(viaInline, inlineHolder), DescribeValue(viaGeneral, generalHolder)) << what;
}

class VariablePaths : public test::VariablesTest {
  protected:
    Twins MakeTwins(const Content& content) {
        // Braces evaluate their elements from left to right, so the two increments are well
        // ordered: the first pair gets ids 100050 and 100051, the next 100052 and 100053.
        const Twins twins{Add(1, m_nextId++), Add(1, m_nextId++)};
        if (content.fill != nullptr) {
            content.fill(twins.InlineSlot());
            content.fill(twins.GeneralSlot());
        }
        return twins;
    }

    std::int32_t m_nextId = 100050;
};

TEST_F(VariablePaths, ReadsOfAWholeVariableAgreeWithTheGeneralRead) {
    for (const Content& content : kTwinContents) {
        const Twins twins = MakeTwins(content);
        // Both results stay alive through the comparisons, so a reference that one path adds and
        // the other does not shows in the counts of strings and arrays.
        Value viaInline, viaGeneral;
        EXPECT_EQ(Variable_GetOnInstance(twins.inline_, kTwinVariableId, kNoArrayIndex, viaInline.raw()),
                  Variable_GetOnInstanceSlow(twins.general, kTwinVariableId, kNoArrayIndex, viaGeneral.raw()))
            << content.name;
        ExpectAlike(*viaInline.raw(), twins.InlineSlot(), *viaGeneral.raw(), twins.GeneralSlot(),
                    content.name);
        // The variables themselves are compared too, since a read may change the count of what it
        // shares. The slots are asked for after the reads, so that the missing content is still
        // missing when it is read.
        ExpectAlike(*twins.InlineSlot(), twins.InlineSlot(), *twins.GeneralSlot(), twins.GeneralSlot(),
                    content.name);
    }
}

TEST_F(VariablePaths, WritesOfAWholeVariableAgreeWithTheGeneralWrite) {
    // Functions rather than values: each twin needs a string or array of its own, as a shared one
    // would mix the reference counts of both paths. Eight contents by five values make 40 pairs.
    const std::function<Value()> written[] = {
        [] { return Value(7.25); },
        [] { return Value("xyz"); },
        [] { return Value::Bool(false); },
        [] { return Value(); },
        [] {
            Value array;
            array.set(1, Value(3));
            return array;
        },
    };
    for (const Content& content : kTwinContents) {
        for (const auto& make : written) {
            const Twins twins = MakeTwins(content);
            // What the slots held, kept to see each write let go of its reference alike.
            const Value heldInline = Value::CopyOf(*twins.InlineSlot());
            // The copy keeps the old string or array alive past the write that replaces it, so its
            // count can still be looked at.
            const Value heldGeneral = Value::CopyOf(*twins.GeneralSlot());
            Value forInline = make(), forGeneral = make();
            const std::string what =
                std::string(content.name) + " <- " + DescribeValue(*forInline.raw(), nullptr);
            EXPECT_EQ(
                Variable_SetOnInstance(twins.inline_, kTwinVariableId, kNoArrayIndex, forInline.raw()),
                Variable_SetOnInstanceSlow(twins.general, kTwinVariableId, kNoArrayIndex, forGeneral.raw()))
                << what;
            ExpectAlike(*twins.InlineSlot(), twins.InlineSlot(), *twins.GeneralSlot(), twins.GeneralSlot(),
                        what);
            // The source of the write is described as well: its count and owner show whether the
            // slot now shares its payload, and both paths must treat it the same way.
            ExpectAlike(*forInline.raw(), forInline.raw(), *forGeneral.raw(), forGeneral.raw(), what);
            ExpectAlike(*heldInline.raw(), nullptr, *heldGeneral.raw(), nullptr, what);
        }
    }
}

TEST_F(VariablePaths, BuiltinsReadInPlaceAgreeWithTheirGetters) {
    const char* const names[] = {"x",
                                 "y",
                                 "xprevious",
                                 "yprevious",
                                 "sprite_index",
                                 "image_index",
                                 "image_number",
                                 "image_xscale",
                                 "image_yscale",
                                 "image_angle",
                                 "image_speed"};
    // Every field a value of its own, so that a read of the wrong one shows.
    const Twins twins = MakeTwins(kTwinContents[0]);
    // image_number has no assignment here, as it is read-only; it follows from the sprite.
    for (CInstance* instance : {twins.inline_, twins.general}) {
        instance->SetPosition(10.5f, -20.25f);
        instance->xprevious = 3.75f;
        instance->yprevious = -1.5f;
        // Set before the image index, and for both twins alike, so that image_number is read from
        // the same sprite.
        instance->SetSpriteIndex(4);
        instance->imageIndex = 2.125f;
        instance->SetImageXScale(-0.625f);
        instance->SetImageYScale(1.875f);
        instance->SetImageAngle(33.3f);
        instance->imageSpeed = 0.375f;
    }
    for (const char* name : names) {
        const std::int32_t id = Id(name);
        Value general;
        Variable_GetOnInstanceSlow(twins.general, id, kNoArrayIndex, general.raw());

        InstanceNumber number;
        // The lookup for reading also accepts variables that the test of in-place writes leaves
        // out, such as image_number and xprevious. It has to be an ASSERT, because the calls below
        // use the number that it fills in.
        ASSERT_TRUE(Variable_FindNumberToRead(twins.inline_, id, kNoArrayIndex, &number)) << name;
        Value found, read;
        Variable_GetNumber(twins.inline_, number, found.raw());
        ExpectAlike(*found.raw(), nullptr, *general.raw(), nullptr, name);
        EXPECT_EQ(Variable_NumberOf(twins.inline_, number), general.raw()->real) << name;
        // The third way to the same field: after the found number as a value and as a plain
        // double, the ordinary entry point has to agree too.
        EXPECT_TRUE(Variable_GetOnInstance(twins.inline_, id, kNoArrayIndex, read.raw())) << name;
        ExpectAlike(*read.raw(), nullptr, *general.raw(), nullptr, name);
    }
}

/// `variable op= operand` as it reads: the variable read, the operator, the variable written.
void UpdateInFull(CInstance* instance, std::int32_t id, std::int32_t index, double operand, bool subtract) {
    Value current;
    Variable_GetOnInstance(instance, id, index, current.raw());
    // Value's operators settle the arithmetic by kind, so this form also serves a bool, an int32
    // or an array element, which are not found as numbers in place.
    Value updated = subtract ? current - Value(operand) : current + Value(operand);
    Variable_SetOnInstance(instance, id, index, updated.raw());
}

/// Whatever game code can see of the variable `id` (and the position) of the instance, and what
/// its collision and drawing go by.
std::string Observe(CInstance* instance, std::int32_t id) {
    Value value;
    // Both twins are observed through the general read, so a difference comes from what the update
    // left behind and not from the way of looking.
    Variable_GetOnInstanceSlow(instance, id, kNoArrayIndex, value.raw());
    // Built-in variables have no slot in the map, so their holder is null; a script variable's
    // array is judged against its own slot.
    const RValue* holder =
        id >= kScriptVariableIdBase ? Instance_VariableSlot(instance, id - kScriptVariableIdBase) : nullptr;
    return DescribeValue(*value.raw(), holder) + " at " + std::to_string(instance->GetX()) + "," +
           std::to_string(instance->GetY()) +
           ((instance->instanceFlags & kInstanceBoxOutOfDate) != 0 ? " box out of date" : "") +
           ((instance->instanceFlags & kInstancePlainDrawing) != 0 ? " drawn plain" : "");
}

// Where the variable is found in place, the first twin is read, computed and written through the
// found number; otherwise it goes through UpdateInFull like its twin. For instance, "a number
// plus" takes 2.5 + 1.5 to 4, and "x" takes 10 + 3.25 to 13.25.
TEST_F(VariablePaths, UpdatesInPlaceAgreeWithAReadAndAWrite) {
    struct Case {
        const char* what;
        const char* content; ///< of the script variable, by name in kTwinContents
        // When set, the update goes to this variable, and the content only fills a script variable
        // that the update leaves alone.
        const char* builtin; ///< a built-in variable instead, or null
        std::int32_t index;
        double operand;
        bool subtract;
        bool retired;
        // Stated for each case so that a variable dropping out of the fast path fails the test;
        // the values alone would still agree.
        bool inPlace; ///< whether the variable is found as a number in place
    };
    const Case cases[] = {
        {"a number plus", "number", nullptr, kNoArrayIndex, 1.5, false, false, true},
        {"a number minus", "number", nullptr, kNoArrayIndex, 1.5, true, false, true},
        {"attributes go as on a write", "number with attributes", nullptr, kNoArrayIndex, 1, false, false,
         true},
        {"a bool", "bool", nullptr, kNoArrayIndex, 1, false, false, false},
        {"an int32", "int32", nullptr, kNoArrayIndex, 1, true, false, false},
        {"an array element", "array", nullptr, 1, 2, false, false, false},
        {"x", "number", "x", kNoArrayIndex, 3.25, false, false, true},
        {"y", "number", "y", kNoArrayIndex, 0.1, true, false, true},
        {"x unchanged", "number", "x", kNoArrayIndex, 0, false, false, true},
        {"x of a retired instance", "number", "x", kNoArrayIndex, 5, false, true, true},
        {"a built-in through its setter", "number", "direction", kNoArrayIndex, 30, false, false, false},
        {"image_index", "number", "image_index", kNoArrayIndex, 0.75, false, false, true},
        {"image_angle", "number", "image_angle", kNoArrayIndex, 30, false, false, true},
        {"image_xscale", "number", "image_xscale", kNoArrayIndex, 0.5, true, false, true},
        {"image_yscale", "number", "image_yscale", kNoArrayIndex, 2, false, false, true},
        {"image_xscale unchanged", "number", "image_xscale", kNoArrayIndex, 0, false, false, true},
        {"image_angle of a retired instance", "number", "image_angle", kNoArrayIndex, 45, true, true, true},
    };
    for (const Case& test : cases) {
        const Content* content = nullptr;
        for (const Content& candidate : kTwinContents) {
            if (std::string(candidate.name) == test.content) content = &candidate;
        }
        ASSERT_NE(content, nullptr) << test.what;
        const Twins twins = MakeTwins(*content);
        const std::int32_t id = test.builtin != nullptr ? Id(test.builtin) : kTwinVariableId;
        for (CInstance* instance : {twins.inline_, twins.general}) {
            // The move comes before the flag is cleared, since moving marks the box as out of
            // date. Retiring comes last, so that the setup is applied to a living instance.
            instance->SetPosition(10, 20);
            instance->instanceFlags &= ~kInstanceBoxOutOfDate;
            // Drawn plain until a scale or the angle changes.
            instance->instanceFlags |= kInstancePlainDrawing;
            if (test.retired) instance->Retire();
        }

        const int relinksBefore = m_room.relinks;
        InstanceNumber number;
        // The number is filled in only when this returns true, so the branch below must not use it
        // otherwise.
        const bool inPlace = Variable_FindNumberOnInstance(twins.inline_, id, test.index, &number);
        if (inPlace) {
            Value inPlaceRead, generalRead;
            Variable_GetNumber(twins.inline_, number, inPlaceRead.raw());
            Variable_GetOnInstanceSlow(twins.general, id, test.index, generalRead.raw());
            ExpectAlike(*inPlaceRead.raw(), nullptr, *generalRead.raw(), nullptr,
                        std::string(test.what) + ", read");
            EXPECT_EQ(Variable_NumberOf(twins.inline_, number), generalRead.raw()->real) << test.what;
            const double current = Variable_NumberOf(twins.inline_, number);
            const RValue updated =
                RValue_MakeReal(test.subtract ? current - test.operand : current + test.operand);
            Variable_SetNumber(twins.inline_, number, &updated);
        } else {
            UpdateInFull(twins.inline_, id, test.index, test.operand, test.subtract);
        }
        const int inlineRelinks = m_room.relinks - relinksBefore;
        UpdateInFull(twins.general, id, test.index, test.operand, test.subtract);
        // With 5 relinks before, 6 after the first twin and 7 after the second, this gives 7 - 5 -
        // 1 = 1, equal to the first twin's 6 - 5 = 1.
        const int generalRelinks = m_room.relinks - relinksBefore - inlineRelinks;

        EXPECT_EQ(inPlace, test.inPlace) << test.what;
        EXPECT_EQ(Observe(twins.inline_, id), Observe(twins.general, id)) << test.what;
        // Catches a path that stores the right position but relinks too often or not at all, which
        // the observed values would not show.
        EXPECT_EQ(inlineRelinks, generalRelinks) << test.what;
    }
}

// Seven variables, each on a living and on a retired pair. The variables start from their
// defaults, and the flags are forced to a known state so that a path that forgets to change them
// is noticed.
TEST_F(VariablePaths, BuiltinsWrittenInPlaceAgreeWithTheirSetters) {
    const char* const names[] = {"x",           "y",          "image_index", "image_xscale", "image_yscale",
                                 "image_angle", "image_speed"};
    for (const char* name : names) {
        for (const bool retired : {false, true}) {
            const std::string what = std::string(name) + (retired ? " of a retired instance" : "");
            const Twins twins = MakeTwins(kTwinContents[0]);
            for (CInstance* instance : {twins.inline_, twins.general}) {
                instance->instanceFlags &= ~kInstanceBoxOutOfDate;
                instance->instanceFlags |= kInstancePlainDrawing;
                if (retired) instance->Retire();
            }
            const std::int32_t id = Id(name);
            // 13/16 is exact in single precision, so storing it in a float field loses nothing. It
            // is also neither 0 nor 1, so a scale or angle set to it no longer draws plain.
            Value written(0.8125);
            // Makes sure that the id is one the ordinary write handles in place; otherwise the two
            // calls below could agree without that path having run.
            ASSERT_TRUE(Variable_WrittenInPlace(Variable_InPlaceKind(id))) << what;
            EXPECT_TRUE(Variable_SetOnInstance(twins.inline_, id, kNoArrayIndex, written.raw())) << what;
            EXPECT_TRUE(Variable_SetOnInstanceSlow(twins.general, id, kNoArrayIndex, written.raw())) << what;
            // Looks at all seven variables after each write, so that one landing in a neighbouring
            // field is found.
            for (const char* seen : names)
                EXPECT_EQ(Observe(twins.inline_, Id(seen)), Observe(twins.general, Id(seen)))
                    << what << ": " << seen;
        }
    }
}

} // namespace
} // namespace vornak
