#include "game/facade/engine_variable_access.h"

#include "engine/core/global_variables.h"
#include "engine/core/shared_array.h"
#include "engine/world/variables/variable_access.h"
#include "game/facade/game_variables_access.h"

namespace vornak::game {
namespace {

static_assert(kGameVariableIdBase == kScriptVariableIdBase,
              "the game's variable ids are the engine's script ids");

/// Self or other as the target names them; null for every other target.
CInstance* DirectInstance(CInstance* self, CInstance* other, int32_t target) {
    if (target == kTargetSelf) return self;
    if (target == kTargetOther) return other;
    return nullptr;
}

bool Read(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (target == kTargetSelf || target == kTargetOther) {
        CInstance* instance = DirectInstance(self, other, target);
        return instance != nullptr && Variable_GetOnInstance(instance, id, arrayIndex, value);
    }
    if (target == kTargetGlobal) return Variable_GlobalGetById(id, arrayIndex, value);
    if (id >= kScriptVariableIdBase)
        return Variable_GetFromTarget(target, id - kScriptVariableIdBase, arrayIndex, value);
    return Variable_GetFromTargetById(target, id, arrayIndex, value);
}

bool Write(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
           const RValue* value) {
    // Storing may make the value the owner of an ownerless array; the value record itself is
    // only read.
    auto* written = const_cast<RValue*>(value);
    if (target == kTargetSelf || target == kTargetOther) {
        CInstance* instance = DirectInstance(self, other, target);
        return instance != nullptr && Variable_SetOnInstance(instance, id, arrayIndex, written);
    }
    if (target == kTargetGlobal) return Variable_GlobalSetById(id, arrayIndex, written);
    if (id >= kScriptVariableIdBase)
        return Variable_SetInstanceVarOnTargets(target, id - kScriptVariableIdBase, arrayIndex, written);
    return Variable_SetOnTargetsChecked(target, id, arrayIndex, written);
}

} // namespace

void Game_InstallEngineVariableAccess() {
    Game_SetVariableAccess(GameVariableAccess{Read, Write});
}

} // namespace vornak::game
