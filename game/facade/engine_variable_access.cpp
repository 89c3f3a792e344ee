/*
 * Carries variable reads and writes to the engine once its functions are installed as the shared
 * access. Self and other are settled inline in the header; the remaining targets come to the two
 * target functions here, which pick an engine call by target and id.
 */
#include "game/facade/engine_variable_access.h"

#include "engine/core/objects/global_variables.h"

namespace vornak::game {

static_assert(kGameVariableIdBase == kScriptVariableIdBase,
              "the game's variable ids are the engine's script ids");

namespace detail {

bool Engine_ReadTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (target == kTargetGlobal) return Variable_GlobalGetById(id, arrayIndex, value);
    // Script ids become slots counted from zero, so kScriptVariableIdBase + 3 is slot 3; globals,
    // tested first, keep their full id.
    if (id >= kScriptVariableIdBase)
        return Variable_GetFromTarget(target, id - kScriptVariableIdBase, arrayIndex, value);
    return Variable_GetFromTargetById(target, id, arrayIndex, value);
}

bool Engine_WriteTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (target == kTargetGlobal) return Variable_GlobalSetById(id, arrayIndex, value);
    if (id >= kScriptVariableIdBase)
        return Variable_SetInstanceVarOnTargets(target, id - kScriptVariableIdBase, arrayIndex, value);
    return Variable_SetOnTargetsChecked(target, id, arrayIndex, value);
}

} // namespace detail

bool Game_ReadVariable(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                       RValue* value) {
    const GameVariableAccess& access = Game_VariableAccess();
    if (access.engine) return detail::Engine_Read(self, other, target, id, arrayIndex, value);
    return access.get(self, other, target, id, arrayIndex, value);
}

bool Game_WriteVariable(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                        const RValue* value) {
    const GameVariableAccess& access = Game_VariableAccess();
    if (access.engine) return detail::Engine_Write(self, other, target, id, arrayIndex, value);
    return access.set(self, other, target, id, arrayIndex, value);
}

void Game_InstallEngineVariableAccess() {
    // The true flag makes reads and writes call the engine's functions directly, past the stored
    // pointers, so it must accompany only these two.
    Game_SetVariableAccess(GameVariableAccess{detail::Engine_Read, detail::Engine_Write, true});
}

} // namespace vornak::game
