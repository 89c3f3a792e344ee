/*
 * Fills the built-in variable table by calling one registration function per group, in a fixed
 * sequence that decides where each group lands. The table is cleared first, then the instance
 * block goes in, and the global block is marked before its first entry is added.
 */
#include "engine/world/variables/builtin_variables_init.h"

#include "engine/core/builtins/builtin_variables.h"
#include "engine/world/variables/global_builtin_variables.h"
#include "engine/world/variables/instance_builtin_variables.h"

namespace vornak {

void BuiltinVariables_Init() {
    Variable_BuiltIn_Init();
    BuiltinVariables_RegisterInstance();
    BuiltinVariables_RegisterGlobal();
}

void BuiltinVariables_RegisterInstance() {
    InstanceVariables_RegisterMotion();
    InstanceVariables_RegisterIdentity();
    InstanceVariables_RegisterImage();
    InstanceVariables_RegisterPathAndTimeline();
    // Despite the GlobalVariables_ prefix, this group sits between two instance groups; moving the
    // call would shift the table positions of the groups after it.
    GlobalVariables_RegisterEventMaps();
    InstanceVariables_RegisterPhysics();
    GlobalVariables_RegisterDisplay();
    InstanceVariables_RegisterLayer();
}

void BuiltinVariables_RegisterGlobal() {
    Variable_BuiltIn_MarkGlobalBlock();
    GlobalVariables_RegisterArguments();
    GlobalVariables_RegisterConstants();
    GlobalVariables_RegisterRoomAndScore();
    GlobalVariables_RegisterIdentity();
    GlobalVariables_RegisterRoomState();
    GlobalVariables_RegisterInput();
    GlobalVariables_RegisterCaptions();
    GlobalVariables_RegisterSystem();
    Platform_RegisterBuiltinVariables();
}

} // namespace vornak
