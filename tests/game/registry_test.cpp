/*
 * Checks the tables through which the game's variables, built-ins and functions are handed to the
 * engine. Ids are positions in sorted lists, so order, uniqueness and the closing null are tested
 * entry by entry, and the link record is then compared with those same tables.
 */
#include "game/registry/game_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/registry/game_builtins.h"
#include "game/registry/game_variables.h"

namespace vornak::game {
namespace {

TEST(GameRegistry, VariablesAreInStrictAlphabeticalOrderAndTheirIdsArePositions) {
    // Each name is compared with the one before it; strictly less also rules out duplicates.
    for (int32_t id = 1; id < var::kCount; ++id) {
        EXPECT_LT(std::string_view(var::kNames[id - 1]), std::string_view(var::kNames[id]))
            << "game/game_variables.def is out of order at " << var::kNames[id];
    }
    NameIdRecord* const* references = Registry_VariableReferences();
    for (int32_t id = 0; id < var::kCount; ++id) {
        ASSERT_NE(references[id], nullptr);
        EXPECT_EQ(references[id]->id, id);
        EXPECT_STREQ(references[id]->name, var::kNames[id]);
    }
    // The position runs on from the game's own variables: with 100 of them, the first built-in
    // would sit at 100 and the null right after the last built-in.
    int32_t position = var::kCount;
    for (NameIdRecord* const* builtin = var::kBuiltinReferences; *builtin != nullptr; ++builtin, ++position) {
        EXPECT_EQ(references[position], *builtin) << "the built-in variables follow the game's own";
        EXPECT_EQ((*builtin)->id, -1) << (*builtin)->name << " is resolved at load, not before";
        // The first entry has no predecessor, so builtin[-1] may be read only from the second on.
        if (builtin != var::kBuiltinReferences) {
            EXPECT_LT(std::string_view(builtin[-1]->name), std::string_view((*builtin)->name))
                << "game/game_builtin_variables.def is out of order at " << (*builtin)->name;
        }
    }
    EXPECT_EQ(references[position], nullptr);
    EXPECT_STREQ(var::kNames[var::hp], "hp") << "an id is the position of its name in the list";
}

TEST(GameRegistry, BuiltinReferencesAreSortedUniqueAndNullTerminated) {
    for (NameIdRecord* const* at = builtin::kReferences; *at != nullptr; ++at) {
        EXPECT_EQ((*at)->id, -1) << (*at)->name << " is resolved at load, not before";
        if (at != builtin::kReferences) {
            EXPECT_LT(std::string_view(at[-1]->name), std::string_view((*at)->name));
        }
    }
}

TEST(GameRegistry, FunctionsHaveOneBodyAPrefixedNameAndAreFoundByIt) {
    const CompiledFunction* functions = Registry_Functions();
    for (int32_t i = 0; i < Registry_FunctionCount(); ++i) {
        const CompiledFunction& function = functions[i];
        const std::string name = function.name;
        // Comparing the two tests with != demands exactly one body: both set or both null fails.
        EXPECT_NE(function.script != nullptr, function.event != nullptr) << name;
        EXPECT_TRUE(name.rfind(function.script != nullptr ? "wzl_Script_" : "wzl_Object_", 0) == 0) << name;
        // Addresses are compared, not names, so of two entries with the same name at least one
        // fails.
        EXPECT_EQ(Registry_Find(name), &function) << name << " is listed twice";
    }
    EXPECT_EQ(Registry_Find("wzl_Script_not_in_the_game"), nullptr);
}

TEST(GameRegistry, FillsTheLinkRecord) {
    // Zeroed first, so a field left unfilled shows up as 0 or null.
    CompiledGameLink link{};
    Registry_FillLink(&link);
    EXPECT_EQ(link.globalVariableCount, var::kCount);
    EXPECT_EQ(link.instanceVariableCount, var::kCount);
    EXPECT_EQ(link.compiledFunctionCount, Registry_FunctionCount());
    EXPECT_EQ(link.compiledFunctions, Registry_Functions());
    EXPECT_EQ(link.builtinReferences, builtin::kReferences);
    EXPECT_EQ(link.variableReferences, Registry_VariableReferences());
}

} // namespace
} // namespace vornak::game
