/*
 * Makes the same read through GameCode::Call and through ByIndex and compares the kind word and
 * text of the two answers with Show. The tests share a fixture that registers the built-ins,
 * resolves the references and fills one list with four entries. Where agreement alone could hide a
 * shared mistake, a test also checks a known answer, such as a size of 4. The later tests cover
 * error messages, replaced built-ins and profiler counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/builtins/array_builtins.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/ds/ds_sequence_builtins.h"
#include "engine/vm/profiler/profiler.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "tests/game/facade_direct_path_fixture.h"

// ds_exists, ds_list_size, ds_list_find_value and array_length_1d from game code, which answer
// beneath the call when they can: what they answer, the errors they report, the profiler's counts
// and a replaced built-in must be those of the engine's built-in called by index.
namespace vornak::game {
namespace {

class FacadeDirectReads : public vornak::test::FacadeDirectPathTest {
  protected:
    // The built-ins must be registered before Resolve, which looks their names up and expects none
    // to be missing. ByIndex finds them by name as well, so the list can be filled only after
    // registration.
    FacadeDirectReads() : FacadeDirectPathTest(kReferences) {
        Ds_RegisterMapBuiltins();
        Ds_RegisterListBuiltins();
        Ds_RegisterSequenceBuiltins();
        Builtins_RegisterArray();
        Resolve();
        const int32_t list = DS_ListCreateAt();
        m_list = Value(list);
        for (const Value& item : {Value(1.5), Value("text"), Value::Int64(9)})
            ByIndex("ds_list_add", {m_list, item});
        // A nested map: its mark is not part of the value read.
        DS_ListAddMap(list, DsMap_Create());
    }

    // The null at the end stops the base destructor, which walks this array to set the ids back to
    // -1. Being static, the array exists before the base constructor takes it.
    static inline NameIdRecord* const kReferences[] = {&builtin::ds_exists, &builtin::ds_list_size,
                                                       &builtin::ds_list_find_value,
                                                       &builtin::array_length_1d, nullptr};
    Value m_list;
};

TEST_F(FacadeDirectReads, ReadsAnswerAsTheBuiltinsByIndex) {
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    EXPECT_EQ(Show(code.Call(builtin::ds_list_size, m_list)), Show(ByIndex("ds_list_size", {m_list})));
    EXPECT_EQ(code.Call(builtin::ds_list_size, m_list).real(), 4);
    // Positions in range, past either end, fractions (truncated) and kinds the built-in converts.
    const Value positions[] = {Value(0),    Value(1),        Value(2),         Value(3),
                               Value(4),    Value(-1),       Value(2.7),       Value(-0.5),
                               Value(1e12), Value::Int64(1), Value::Bool(true)};
    for (const Value& position : positions) {
        EXPECT_EQ(Show(code.Call(builtin::ds_list_find_value, m_list, position)),
                  Show(ByIndex("ds_list_find_value", {m_list, position})))
            << position.text();
    }
    EXPECT_EQ(code.Call(builtin::ds_list_find_value, m_list, 1).text(), "text");
    const Value kinds[] = {Value(kDsTypeList), Value(1), Value(-1), Value(99), Value::Int64(2)};
    for (const Value& handle : {m_list, Value(99), Value(-1), Value(2.5)}) {
        for (const Value& kind : kinds) {
            EXPECT_EQ(Show(code.Call(builtin::ds_exists, handle, kind)),
                      Show(ByIndex("ds_exists", {handle, kind})))
                << handle.text() << " " << kind.text();
        }
    }
    EXPECT_TRUE(code.Call(builtin::ds_exists, m_list, kDsTypeList));
    EXPECT_FALSE(code.Call(builtin::ds_exists, 99, kDsTypeList));
}

TEST_F(FacadeDirectReads, ArrayLengthsAnswerAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    Value row;
    for (int32_t i = 0; i < 5; ++i)
        row.set(i, Value(i));
    Value second;
    // The index kArrayRowStride + 2 is column 2 of the second row, so the first row's length is 0.
    second.set(kArrayRowStride + 2, Value(1)); // its first row is empty
    Value grid;
    // The first row ends at index 3 and has length 4; the longer second row must not count.
    grid.set(3, Value(1));
    grid.set(kArrayRowStride + 7, Value(1));
    Value shared = row; // the same array held twice
    const Value measured[] = {row, second, grid, shared, Value(3), Value("abc"), Value(), m_list};
    for (const Value& value : measured) {
        EXPECT_EQ(Show(code.Call(builtin::array_length_1d, value)), Show(ByIndex("array_length_1d", {value})))
            << value.text();
    }
    EXPECT_EQ(code.Call(builtin::array_length_1d, row).real(), 5);
    EXPECT_EQ(code.Call(builtin::array_length_1d, grid).real(), 4);
    EXPECT_EQ(code.Call(builtin::array_length_1d, second).real(), 0);
}

TEST_F(FacadeDirectReads, ABadHandleIsTheBuiltinsErrorWithTheStack) {
    for (const char* name : {"ds_list_size", "ds_list_find_value"}) {
        GameCode code("wzl_Script_scr_reads_a_list", nullptr, nullptr);
        // Sets the line that the error's stack must name further down.
        code.Line(4);
        Error_ResetState();
        const bool size = std::string(name) == "ds_list_size";
        const Value byIndex = size ? ByIndex(name, {Value(99)}) : ByIndex(name, {Value(99), Value(0)});
        const std::string expected = LastErrorMessage();
        // Without this check, two calls that both reported nothing would pass as equal.
        EXPECT_NE(expected, "") << name;
        // Clears the first error, so that the message compared below can come only from the call
        // through the facade.
        Error_ResetState();
        const Value read =
            size ? code.Call(builtin::ds_list_size, 99) : code.Call(builtin::ds_list_find_value, 99, 0);
        EXPECT_EQ(Show(read), Show(byIndex)) << name;
        EXPECT_EQ(LastErrorMessage(), expected) << name;
        EXPECT_THAT(LastError(), ::testing::HasSubstr("called from - wzl_Script_scr_reads_a_list (line 4)"));
    }
    // A position given as text is the built-in's argument error.
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    const std::string textPosition = MessageOf([&] { ByIndex("ds_list_find_value", {m_list, Value("1")}); });
    EXPECT_NE(textPosition, "");
    EXPECT_EQ(MessageOf([&] { code.Call(builtin::ds_list_find_value, m_list, "1"); }), textPosition);
}

TEST_F(FacadeDirectReads, AReplacedBuiltinIsCalled) {
    // Static because a lambda with captures does not convert to the plain function pointer
    // BuiltinFn. It is set to 0 again below since it keeps its value if the test runs more than
    // once in a process.
    static int calls = 0;
    calls = 0;
    const BuiltinFn counting = [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
        ++calls;
        result = RValue_MakeReal(42);
    };
    // The references were resolved in the constructor, before this replacement, so a direct read
    // has to notice that the built-in behind its id has changed. The unreplaced built-ins would
    // answer 4 for the size and 1.5 for entry 0, not 42.
    for (const char* name : {"ds_exists", "ds_list_size", "ds_list_find_value", "array_length_1d"})
        Function_Replace(name, counting);
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    EXPECT_EQ(code.Call(builtin::ds_exists, m_list, kDsTypeList).real(), 42.0);
    EXPECT_EQ(code.Call(builtin::ds_list_size, m_list).real(), 42.0);
    EXPECT_EQ(code.Call(builtin::ds_list_find_value, m_list, 0).real(), 42.0);
    EXPECT_EQ(code.Call(builtin::array_length_1d, Value(1)).real(), 42.0);
    EXPECT_EQ(calls, 4);
}

TEST_F(FacadeDirectReads, TheProfilerCountsEachReadWhileItRuns) {
    const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
    Profiler_Init(nullptr, 0, "game.win");
    // Runs before the profiler is enabled and must not be counted: ds_list_size is called twice in
    // this test but expected once.
    code.Call(builtin::ds_list_size, m_list);
    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    code.Call(builtin::ds_exists, m_list, kDsTypeList);
    code.Call(builtin::ds_list_size, m_list);
    code.Call(builtin::ds_list_find_value, m_list, 0);
    code.Call(builtin::ds_list_find_value, m_list, 1);
    code.Call(builtin::array_length_1d, m_list);
    Profiler_FrameEnd();
    const std::pair<const char*, uint32_t> counted[] = {
        {"ds_exists", 1}, {"ds_list_size", 1}, {"ds_list_find_value", 2}, {"array_length_1d", 1}};
    for (const auto& [name, calls] : counted)
        EXPECT_EQ(ProfiledCalls(Index(name)), calls) << name;
    // Comes after the counts are read, because ProfiledCalls looks through the profiler's nodes.
    Profiler_Free();
}

} // namespace
} // namespace vornak::game
