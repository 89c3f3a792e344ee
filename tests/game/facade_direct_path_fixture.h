#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/compiled_function.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/value.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/vm/profiler/profiler.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak::test {

/// The fixture of the tests of the facade's direct paths beneath its calls: the built-ins that
/// `references` name (null-terminated) are resolved once the test has registered them (Resolve)
/// and forgotten afterwards, and each is called by index, as compiled code without the facade
/// calls it, to compare against.
class FacadeDirectPathTest : public CallPathTest {
  protected:
    explicit FacadeDirectPathTest(NameIdRecord* const* references) : m_references(references) {}
    ~FacadeDirectPathTest() override {
        for (NameIdRecord* const* reference = m_references; *reference != nullptr; ++reference)
            (*reference)->id = -1;
    }

    void Resolve() const {
        CompiledGameLink link{};
        link.builtinReferences = m_references;
        EXPECT_EQ(CompiledGame_ResolveBuiltinReferences(link), 0);
    }
    static int32_t Index(const char* name) {
        int32_t index = -1;
        EXPECT_TRUE(Function_Find(name, &index)) << name;
        return index;
    }
    /// What the built-in `name` answers called by index on `arguments`.
    static Value ByIndex(const char* name, std::initializer_list<Value> arguments) {
        std::vector<Value> values(arguments);
        std::vector<RValue*> pointers;
        for (Value& value : values)
            pointers.push_back(value.raw());
        Value result;
        Function_CallByIndex(nullptr, nullptr, *result.raw(), static_cast<int32_t>(pointers.size()),
                             Index(name), pointers.data());
        return result;
    }
    /// How many calls of the built-in `index` the profiler counted.
    static uint32_t ProfiledCalls(int32_t index) {
        const uint32_t key = (uint32_t{kProfileBuiltin} << 28) | static_cast<uint32_t>(index);
        for (const ProfileNode& node : Profiler_Nodes())
            if (node.key == key) return node.calls;
        return 0u;
    }
    /// How many calls of the built-in `name` the profiler counts in a frame in which `calls` runs,
    /// after one call outside the profiled frame by `before`.
    static uint32_t ProfiledCallsOf(const char* name, const std::function<void()>& before,
                                    const std::function<void()>& calls) {
        Profiler_Init(nullptr, 0, "game.win");
        before();
        Profiler_SetEnabled(true);
        Profiler_FrameBegin();
        calls();
        Profiler_FrameEnd();
        const uint32_t counted = ProfiledCalls(Index(name));
        Profiler_Free();
        return counted;
    }
    /// Replaces the built-ins `names` by one that answers 42 and counts its calls in `*calls`.
    static void ReplaceByCounter(std::initializer_list<const char*> names, int* calls) {
        static int* counter = nullptr;
        counter = calls;
        *calls = 0;
        for (const char* name : names) {
            Function_Replace(name, [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
                ++*counter;
                result = RValue_MakeReal(42);
            });
        }
    }
    /// Map handles of every sort, around the live `map`: live (also with flags and with a nesting
    /// mark), destroyed, undefined, a fraction of a live one, out of the table, NaN, and of other
    /// kinds (`array` among them). The map built-ins must be registered.
    static std::vector<Value> MapHandlesOfEverySort(const Value& map, const Value& array) {
        const Value destroyed(DsMap_Create());
        ByIndex("ds_map_destroy", {destroyed});
        Value flagged(map.real());
        flagged.raw()->flags = kFlagsAssignedProperty;
        Value marked(map.real());
        marked.raw()->kind |= DS_MARK_MAP;
        return {map,
                flagged,
                marked,
                destroyed,
                Value(),
                Value(map.real() + 0.75),
                Value(-1),
                Value(1e12),
                Value(std::nan("")),
                Value::Int64(static_cast<int64_t>(map.real())),
                Value::Bool(map.real() == 1),
                Value("0"),
                array};
    }
    /// A value's kind word and text, which two answers share when they are the same.
    static std::string Show(const Value& value) {
        return std::to_string(value.raw()->kind) + " " + value.text();
    }

  private:
    NameIdRecord* const* m_references;
};

} // namespace vornak::test
