#include "game/facade/engine_variable_access.h"

#include "engine/core/shared_array.h"
#include "engine/world/variables/variable_access.h"
#include "game/facade/game_variables_access.h"

namespace vornak::game {
namespace {

/// Self or other as the target names them; null for every other target.
CInstance* DirectInstance(CInstance* self, CInstance* other, int32_t target) {
    if (target == kTargetSelf) return self;
    if (target == kTargetOther) return other;
    return nullptr;
}

bool Read(CInstance* self, CInstance* other, int32_t target, int32_t slot, int32_t arrayIndex,
          RValue* value) {
    if (target == kTargetSelf || target == kTargetOther) {
        CInstance* instance = DirectInstance(self, other, target);
        if (instance == nullptr) return false;
        return RValue_GetIndexed(value, Instance_VariableSlot(instance, slot), arrayIndex);
    }
    return Variable_GetFromTarget(target, slot, arrayIndex, value);
}

bool Write(CInstance* self, CInstance* other, int32_t target, int32_t slot, int32_t arrayIndex,
           const RValue* value) {
    // Storing may make the value the owner of an ownerless array; the value record itself is
    // only read.
    auto* written = const_cast<RValue*>(value);
    if (target == kTargetSelf || target == kTargetOther) {
        CInstance* instance = DirectInstance(self, other, target);
        if (instance == nullptr) return false;
        RValue_SetIndexed(Instance_VariableSlot(instance, slot), written, arrayIndex);
        return true;
    }
    return Variable_SetInstanceVarOnTargets(target, slot, arrayIndex, written);
}

} // namespace

void Game_InstallEngineVariableAccess() {
    Game_SetVariableAccess(GameVariableAccess{Read, Write});
}

} // namespace vornak::game
