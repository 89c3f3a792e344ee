/*
 * Adapts script calls to the engine's instance functions: an entry wraps argc and argv in
 * BuiltinArgs, reads typed arguments by position, calls the matching function and, where the
 * script gets an answer, writes it to result. Lookups and creations answer with an instance or a
 * number that stands for none, while the change, destroy and activation entries leave result
 * untouched. The whole-room and region forms work on the lists from Activation_CurrentRoomLists;
 * the object forms pass self and other instead.
 */
#include "engine/world/instances/instance_builtins.h"

#include "engine/core/builtins/builtin.h"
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

// Null becomes kTargetNoone, so the script gets a number in either case.
void SetId(RValue& result, const CInstance* instance) {
    result = RValue_MakeReal(instance != nullptr ? instance->id : kTargetNoone);
}

/// The n-th instance of the room's active list, or null.
CInstance* NthListed(std::int32_t n) {
    InstanceList* list = Rooms().Room_InstanceList();
    CInstance* instance = list != nullptr ? list->head : nullptr;
    // With n = 2 this steps past the head and its successor and stops at the third instance.
    for (; instance != nullptr && n > 0; --n)
        instance = instance->listNext;
    // A negative n skips the loop and fails this test, so it gives null, as does an n beyond the
    // end of the list.
    return n == 0 ? instance : nullptr;
}

} // namespace

VORNAK_BUILTIN(instance_find) {
    const BuiltinArgs args(argc, argv);
    const auto [object, n] = args.Read<std::int32_t, std::int32_t>();
    result = Instance_ResultValue(Instance_Find(self, other, object, n), kTargetNoone);
}
VORNAK_BUILTIN(instance_exists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Instance_Exists(self, other, args.Int32(0)) ? 1 : 0);
}
VORNAK_BUILTIN(instance_number) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Instance_Number(self, other, args.Int32(0)));
}
VORNAK_BUILTIN(instance_nearest) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, object] = args.Read<float, float, std::int32_t>();
    // Instance_Nearest searches for kTargetAll and object indices only, so an instance id gives
    // kTargetNoone.
    SetId(result, Instance_Nearest(x, y, object));
}
VORNAK_BUILTIN(instance_furthest) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, object] = args.Read<float, float, std::int32_t>();
    SetId(result, Instance_Furthest(x, y, object));
}
VORNAK_BUILTIN(instance_create_depth) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, depth, object] = args.Read<float, float, float, std::int32_t>();
    CInstance* created = Instance_CreateDepth(object, x, y, depth);
    result = Instance_ResultValue(created, -1);
}
VORNAK_BUILTIN(instance_create_layer) {
    const BuiltinArgs args(argc, argv);
    // Read by index because argument 2, between the position and the object, may be a string or a
    // number.
    const std::int32_t object = args.Int32(3);
    const auto [x, y] = args.Read<float, float>();
    // A string is looked up as a layer name and anything else is read as a layer id. The two fail
    // differently: an unknown name raises a runtime error, an unknown id only prints to the debug
    // console.
    CInstance* created = args.Kind(2) == KIND_STRING
                             ? Instance_CreateLayerByName(object, x, y, args.String(2))
                             : Instance_CreateLayer(object, x, y, args.Int32(2));
    result = Instance_ResultValue(created, kTargetNoone);
}
VORNAK_BUILTIN(instance_copy) {
    const BuiltinArgs args(argc, argv);
    const CInstance* copy = Instance_Copy(self, args.Bool(0));
    SetId(result, copy);
}
VORNAK_BUILTIN(instance_change) {
    const BuiltinArgs args(argc, argv);
    // Instance_Change reads the instance's object index at once, so a call without self has to
    // stop here.
    if (self == nullptr) return;
    const auto [object, performEvents] = args.Read<std::int32_t, bool>();
    Instance_Change(self, object, performEvents);
}
VORNAK_BUILTIN(instance_destroy) {
    const BuiltinArgs args(argc, argv);
    // Both arguments are optional, so argc is tested before each read: no arguments destroys self
    // with events, one destroys that target with events.
    const std::int32_t target = argc > 0 ? args.Int32(0) : kTargetSelf;
    const bool performEvents = argc > 1 ? args.Bool(1) : true;
    Instance_Destroy(self, other, target, performEvents);
}
VORNAK_BUILTIN(instance_id_get) {
    const BuiltinArgs args(argc, argv);
    // The index is a position in the active list, so it can mean another instance once one is
    // added or removed.
    SetId(result, NthListed(args.Int32(0)));
}

VORNAK_BUILTIN(instance_deactivate_all) {
    const BuiltinArgs args(argc, argv);
    Instance_DeactivateAll(Activation_CurrentRoomLists(), self, args.Bool(0));
}
VORNAK_BUILTIN(instance_deactivate_object) {
    const BuiltinArgs args(argc, argv);
    Instance_DeactivateObject(self, other, args.Int32(0));
}
VORNAK_BUILTIN(instance_deactivate_region) {
    const BuiltinArgs args(argc, argv);
    const auto [left, top, width, height, inside, notMe] =
        args.Read<float, float, float, float, bool, bool>();
    Instance_DeactivateRegion(Activation_CurrentRoomLists(), self, left, top, width, height, inside, notMe);
}
VORNAK_BUILTIN(instance_activate_all) {
    Instance_ActivateAll(Activation_CurrentRoomLists());
}
VORNAK_BUILTIN(instance_activate_object) {
    const BuiltinArgs args(argc, argv);
    Instance_ActivateObject(self, other, args.Int32(0));
}
VORNAK_BUILTIN(instance_activate_region) {
    const BuiltinArgs args(argc, argv);
    const auto [left, top, width, height, inside] = args.Read<float, float, float, float, bool>();
    // Unlike the deactivating form, this takes neither self nor a notMe flag.
    Instance_ActivateRegion(Activation_CurrentRoomLists(), left, top, width, height, inside);
}

} // namespace vornak
