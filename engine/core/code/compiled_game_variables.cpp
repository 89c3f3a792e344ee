/*
 * Walks the link's variable references twice: once to name the slots and look up built-in ids, and
 * once to give each reference its final id. The naming pass must come first, because its reset
 * empties the code variable list whose positions the second pass hands out.
 */
#include "engine/core/code/compiled_game_variables.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/code/code_variables.h"

namespace vornak {
int32_t CompiledGame_NameVariables(const CompiledGameLink& link, LinkReport& report) {
    const int32_t globals = std::max(link.globalVariableCount, 0);
    const int32_t instances = std::max(link.instanceVariableCount, 0);
    CodeVariable_Reset(globals, instances);
    int32_t position = 0;
    std::vector<std::string_view> unknown;
    CompiledGame_ForEachReference(link.variableReferences, [&](NameIdRecord& reference) {
        // With 2 globals and 3 instance variables, references 0 and 1 each name a slot in both
        // lists, reference 2 names instance slot 2 only, and reference 3 names none but still gets
        // its id looked up below.
        if (position < instances) CodeVariable_Resolve(reference.name, kVariableKindInstance, position);
        if (position < globals) CodeVariable_Resolve(reference.name, kVariableKindGlobal, position);
        ++position;
        if (reference.id != -1) return;
        reference.id = Variable_BuiltIn_Find(reference.name);
        if (reference.id < 0) unknown.emplace_back(reference.name);
    });
    report.Add("built-in variables that the engine does not provide", unknown);
    return std::max(globals, instances);
}

void CompiledGame_ResolveVariableReferences(const CompiledGameLink& link) {
    CompiledGame_ForEachReference(link.variableReferences, [](NameIdRecord& reference) {
        reference.id = CodeVariable_FindOrAddName(reference.name);
    });
}

} // namespace vornak
