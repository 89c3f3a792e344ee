#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/builtins/type_builtins.h"
#include "engine/core/code/script_arguments.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/ds/ds_sequence_builtins.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "tests/game/facade_direct_path_fixture.h"

// scr_ds_map_get from game code, which reads the map beneath the script's call when it can, and
// game code's read of a map that may be gone (ds_exists, then ds_map_find_value), read beneath the
// two calls: what they answer (with the references taken), the errors, the profiler's counts and
// replaced built-ins must be those of the script's own body and of the two calls by index.
namespace vornak::game {
namespace {

class FacadeMapGet : public vornak::test::FacadeDirectPathTest {
  protected:
    FacadeMapGet() : FacadeDirectPathTest(kReferences) {
        Builtins_RegisterType();
        Ds_RegisterSequenceBuiltins();
        Ds_RegisterMapBuiltins();
        Ds_RegisterListBuiltins();
        Resolve();
        m_map = Value(DsMap_Create());
        m_array.set(0, Value(1));
        Store("hp", Value(12));
        Store("text", Value("stored text"));
        Store(5, Value(-5));
        Store("gone", Value());
        Store("array", m_array);
        Store("wide", Value::Int64(7));
        // A nested list: its mark is not part of the value read.
        ByIndex("ds_map_add_list", {m_map, Value("list"), Value(DS_ListCreateAt())});
    }

    void Store(const Value& key, const Value& value) const { ByIndex("ds_map_set", {m_map, key, value}); }

    /// The script's body itself, called as game code calls a script.
    static Value Body(const Value& map, const Value& key, const Value& fallback) {
        Value result(0.0);
        PackedArguments<3> packed{Value(map), Value(key), Value(fallback)};
        const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
        scr_ds_map_get(nullptr, nullptr, *result.raw(), packed.Count(), packed.Pointers());
        return result;
    }
    static Value FromGameCode(const Value& map, const Value& key, const Value& fallback) {
        const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
        return code.Script(scr_ds_map_get, map, key, fallback);
    }
    /// ds_exists(map, ds_type_map), then ds_map_find_value(map, key), by index.
    static Value FoundByIndex(const Value& map, const Value& key) {
        if (!ByIndex("ds_exists", {map, Value(1)})) return Value();
        return ByIndex("ds_map_find_value", {map, key});
    }
    static Value FoundFromGameCode(const Value& map, const Value& key) {
        const GameCode code("wzl_Script_scr_reads", nullptr, nullptr);
        return code.FindInMapIfExists(map, key);
    }
    std::vector<Value> Maps() const { return MapHandlesOfEverySort(m_map, m_array); }
    /// Keys stored (of every kind of value), absent, holding undefined, and near a stored one.
    static std::vector<Value> Keys() {
        return {Value("hp"),   Value("text"), Value(5),        Value(5.0000001),
                Value("5"),    Value("gone"), Value("array"),  Value("wide"),
                Value("list"), Value(),       Value("absent"), Value::Bool(true)};
    }
    /// The answer with its flags and payload (a text's or an array's identity), and the
    /// references to m_array the answer holds.
    std::string Answer(const Value& answer) const {
        return Show(answer) + " flags " + std::to_string(answer.raw()->flags) + " payload " +
               std::to_string(answer.raw()->v64) + " array references " +
               std::to_string(m_array.raw()->arr->refcount.load());
    }

    static inline NameIdRecord* const kReferences[] = {&builtin::is_undefined, &builtin::ds_exists,
                                                       &builtin::ds_map_find_value, nullptr};
    Value m_map;
    Value m_array;
};

// Every handle with every key and defaults of every kind.
TEST_F(FacadeMapGet, AnswersAsTheScriptsBody) {
    const std::vector<Value> defaults = {Value(-1), Value("default text"), Value(), m_array, Value::Int64(3)};
    for (const Value& map : Maps()) {
        for (const Value& key : Keys()) {
            for (const Value& fallback : defaults) {
                std::string byBody, fromGameCode;
                const std::string bodyError = MessageOf([&] { byBody = Answer(Body(map, key, fallback)); });
                const std::string gameCodeError =
                    MessageOf([&] { fromGameCode = Answer(FromGameCode(map, key, fallback)); });
                EXPECT_EQ(fromGameCode, byBody) << map.text() << " " << key.text() << " " << fallback.text();
                EXPECT_EQ(gameCodeError, bodyError) << map.text() << " " << key.text();
            }
        }
    }
    EXPECT_EQ(FromGameCode(m_map, "hp", -1).real(), 12);
    EXPECT_EQ(FromGameCode(m_map, "gone", "default text").text(), "default text");
    EXPECT_EQ(FromGameCode(Value(), "hp", "default text").text(), "default text");
}

TEST_F(FacadeMapGet, AMapThatMayBeGoneIsReadAsTheTwoCallsByIndex) {
    for (const Value& map : Maps()) {
        for (const Value& key : Keys()) {
            std::string byIndex, fromGameCode;
            const std::string indexError = MessageOf([&] { byIndex = Answer(FoundByIndex(map, key)); });
            const std::string gameCodeError =
                MessageOf([&] { fromGameCode = Answer(FoundFromGameCode(map, key)); });
            EXPECT_EQ(fromGameCode, byIndex) << map.text() << " " << key.text();
            EXPECT_EQ(gameCodeError, indexError) << map.text() << " " << key.text();
        }
    }
    EXPECT_EQ(FoundFromGameCode(m_map, "hp").real(), 12);
    EXPECT_EQ(FoundFromGameCode(Value(-1), "hp").kind(), KIND_UNDEFINED);
}

/// A built-in replaced by one answering 42, what the script and the read of a map that may be
/// gone then answer, and how often the read calls the replacement.
struct Replaced {
    const char* name;
    double scriptAnswer;
    double foundAnswer;
    int foundCalls;
};

class FacadeMapGetReplaced : public FacadeMapGet, public ::testing::WithParamInterface<Replaced> {};

TEST_P(FacadeMapGetReplaced, TheReplacementIsCalled) {
    int calls = 0;
    ReplaceByCounter({GetParam().name}, &calls);
    EXPECT_EQ(FromGameCode(m_map, "hp", -1).real(), GetParam().scriptAnswer);
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_EQ(FoundFromGameCode(m_map, "hp").real(), GetParam().foundAnswer);
    EXPECT_EQ(calls, GetParam().foundCalls);
}

// A replaced is_undefined calls every map undefined; a replaced ds_exists finds the map there.
INSTANTIATE_TEST_SUITE_P(EachBuiltin, FacadeMapGetReplaced,
                         ::testing::Values(Replaced{"is_undefined", -1, 12, 0},
                                           Replaced{"ds_exists", 12, 12, 1},
                                           Replaced{"ds_map_find_value", 42, 42, 1}));

TEST_F(FacadeMapGet, TheProfilerCountsTheScriptsBuiltinsWhileItRuns) {
    struct Counted {
        const char* name;
        uint32_t calls;
    };
    // is_undefined asks of the map and of the value read.
    for (const Counted& counted :
         {Counted{"is_undefined", 2}, Counted{"ds_exists", 1}, Counted{"ds_map_find_value", 1}}) {
        const auto read = [&] { FromGameCode(m_map, "hp", -1); };
        EXPECT_EQ(ProfiledCallsOf(counted.name, read, read), counted.calls) << counted.name;
    }
    for (const char* name : {"ds_exists", "ds_map_find_value"}) {
        const auto read = [&] { FoundFromGameCode(m_map, "hp"); };
        EXPECT_EQ(ProfiledCallsOf(name, read, read), 1u) << name;
    }
}

} // namespace
} // namespace vornak::game
