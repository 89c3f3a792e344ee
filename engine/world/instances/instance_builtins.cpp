#include "engine/world/instances/instance_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_copy.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/instances/instance_reference.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

float F(const RValue* args, std::int32_t i) {
    return Arg_GetFloat(args, i);
}

void SetId(RValue& result, const CInstance* instance) {
    result = RValue_MakeReal(instance != nullptr ? instance->id : kTargetNoone);
}

/// The n-th instance of the room's active list, or null.
CInstance* NthListed(std::int32_t n) {
    InstanceList* list = Rooms().Room_InstanceList();
    CInstance* instance = list != nullptr ? list->head : nullptr;
    for (; instance != nullptr && n > 0; --n)
        instance = instance->listNext;
    return n == 0 ? instance : nullptr;
}

} // namespace

VORNAK_WORLD_BUILTIN(instance_find) {
    result = Instance_ResultValue(Instance_Find(self, other, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)),
                                  kTargetNoone);
}
VORNAK_WORLD_BUILTIN(instance_exists) {
    result = RValue_MakeReal(Instance_Exists(self, other, Arg_GetInt32(args, 0)) ? 1 : 0);
}
VORNAK_WORLD_BUILTIN(instance_number) {
    result = RValue_MakeReal(Instance_Number(self, other, Arg_GetInt32(args, 0)));
}
VORNAK_WORLD_BUILTIN(instance_nearest) {
    SetId(result, Instance_Nearest(F(args, 0), F(args, 1), Arg_GetInt32(args, 2)));
}
VORNAK_WORLD_BUILTIN(instance_furthest) {
    SetId(result, Instance_Furthest(F(args, 0), F(args, 1), Arg_GetInt32(args, 2)));
}
VORNAK_WORLD_BUILTIN(instance_create_depth) {
    CInstance* created = Instance_CreateDepth(Arg_GetInt32(args, 3), F(args, 0), F(args, 1), F(args, 2));
    result = Instance_ResultValue(created, -1);
}
VORNAK_WORLD_BUILTIN(instance_create_layer) {
    const std::int32_t object = Arg_GetInt32(args, 3);
    CInstance* created =
        RValue_Kind(&args[2]) == KIND_STRING
            ? Instance_CreateLayerByName(object, F(args, 0), F(args, 1), Arg_GetString(args, 2))
            : Instance_CreateLayer(object, F(args, 0), F(args, 1), Arg_GetInt32(args, 2));
    result = Instance_ResultValue(created, kTargetNoone);
}
VORNAK_WORLD_BUILTIN(instance_copy) {
    const CInstance* copy = Instance_Copy(self, Arg_GetBool(args, 0));
    SetId(result, copy);
}
VORNAK_WORLD_BUILTIN(instance_change) {
    if (self != nullptr) Instance_Change(self, Arg_GetInt32(args, 0), Arg_GetBool(args, 1));
}
VORNAK_WORLD_BUILTIN(instance_destroy) {
    const std::int32_t target = argc > 0 ? Arg_GetInt32(args, 0) : kTargetSelf;
    const bool performEvents = argc > 1 ? Arg_GetBool(args, 1) : true;
    Instance_Destroy(self, other, target, performEvents);
}
VORNAK_WORLD_BUILTIN(instance_id_get) {
    SetId(result, NthListed(Arg_GetInt32(args, 0)));
}

VORNAK_WORLD_BUILTIN(instance_deactivate_all) {
    Instance_DeactivateAll(Activation_CurrentRoomLists(), self, Arg_GetBool(args, 0));
}
VORNAK_WORLD_BUILTIN(instance_deactivate_object) {
    Instance_DeactivateObject(self, other, Arg_GetInt32(args, 0));
}
VORNAK_WORLD_BUILTIN(instance_deactivate_region) {
    Instance_DeactivateRegion(Activation_CurrentRoomLists(), self, F(args, 0), F(args, 1), F(args, 2),
                              F(args, 3), Arg_GetBool(args, 4), Arg_GetBool(args, 5));
}
VORNAK_WORLD_BUILTIN(instance_activate_all) {
    Instance_ActivateAll(Activation_CurrentRoomLists());
}
VORNAK_WORLD_BUILTIN(instance_activate_object) {
    Instance_ActivateObject(self, other, Arg_GetInt32(args, 0));
}
VORNAK_WORLD_BUILTIN(instance_activate_region) {
    Instance_ActivateRegion(Activation_CurrentRoomLists(), F(args, 0), F(args, 1), F(args, 2), F(args, 3),
                            Arg_GetBool(args, 4));
}

} // namespace vornak
