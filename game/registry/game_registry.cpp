/*
 * Gathers the compiled functions, the variable references and the built-in function references
 * into the tables that a CompiledGameLink points to. The function table is expanded from
 * game_functions.def at compile time, while the variable list and the name index are each built on
 * first use and then kept. The link receives pointers into these tables, not copies.
 */
#include "game/registry/game_registry.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "game/registry/game_builtins.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"

namespace vornak::game {
namespace {

// The list may be empty; the closing entry keeps the array well-formed and is not counted.
const CompiledFunction kFunctions[] = {
#define GAME_SCRIPT(name) {"wzl_Script_" #name, &name, nullptr},
#define GAME_EVENT(name) {"wzl_Object_" #name, nullptr, &name},
#include "game/game_functions.def"
#undef GAME_SCRIPT
#undef GAME_EVENT
    {nullptr, nullptr, nullptr}};

// Leaves out the closing null entry, so an empty list counts 0.
constexpr int32_t kFunctionCount = static_cast<int32_t>(std::size(kFunctions)) - 1;

/// The game's own variables with their fixed ids, then the built-in variable references.
struct VariableReferences {
    // `pointers` holds addresses inside `records`, so a copied or moved object would still point
    // into the old one. Each record sits at the index equal to its id.
    VariableReferences() {
        for (int32_t id = 0; id < var::kCount; ++id) {
            records[static_cast<size_t>(id)] = NameIdRecord{var::kNames[id], id};
            pointers.push_back(&records[static_cast<size_t>(id)]);
        }
        for (NameIdRecord* const* builtin = var::kBuiltinReferences; *builtin != nullptr; ++builtin)
            pointers.push_back(*builtin);
        pointers.push_back(nullptr);
    }
    std::array<NameIdRecord, var::kCount> records;
    std::vector<NameIdRecord*> pointers;
};

} // namespace

const CompiledFunction* Registry_Functions() {
    return kFunctions;
}

int32_t Registry_FunctionCount() {
    return kFunctionCount;
}

const CompiledFunction* Registry_Find(std::string_view stackTraceName) {
    // The keys are views of the string literals in kFunctions, which live as long as the program.
    // Should a name occur twice, emplace keeps the first entry.
    static const std::unordered_map<std::string_view, const CompiledFunction*> byName = [] {
        std::unordered_map<std::string_view, const CompiledFunction*> map;
        for (int32_t i = 0; i < kFunctionCount; ++i) {
            map.emplace(kFunctions[i].name, &kFunctions[i]);
        }
        return map;
    }();
    const auto found = byName.find(stackTraceName);
    return found != byName.end() ? found->second : nullptr;
}

NameIdRecord* const* Registry_VariableReferences() {
    static VariableReferences references;
    return references.pointers.data();
}

void Registry_FillLink(CompiledGameLink* link) {
    // Both counts cover the game's own variables only; the built-in references come after them in
    // the list, before its null.
    link->globalVariableCount = var::kCount;
    link->instanceVariableCount = var::kCount;
    link->compiledFunctionCount = kFunctionCount;
    link->variableReferences = Registry_VariableReferences();
    link->builtinReferences = builtin::kReferences;
    link->compiledFunctions = kFunctions;
}

} // namespace vornak::game
