#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Links between placed things: an activator queues one request with the link holder, whose Step
// later runs the activation event on every target, so an activation outlives its activator and
// reaches targets that are deactivated when it is made.
namespace vornak::game {
namespace {

constexpr double kUnsetPosition = -1;
constexpr double kActivationEvent = 10;

/// Elements of a queued request (an array of the activator's arguments).
enum RequestElement : int32_t { kTargets = 0, kActivatorX = 1, kActivatorY = 2, kPrepared = 3, kEvent = 4 };
constexpr int32_t kPlainRequestLength = 3;

bool IsFiveElementRequest(const GameCode& code, const Value& request) {
    return code.Call(builtin::array_length_1d, request) > kPlainRequestLength;
}

bool ListExists(const GameCode& code, const Value& list) {
    return static_cast<bool>(code.Call(builtin::ds_exists, list, kDsTypeList));
}

/// A five-element request works on a copy of the activator's list, made on its first scan, so
/// that the activator can fire the same list again later; its event number.
Value PrepareRequest(const GameCode& code, int32_t index, Value& request, Value& targets) {
    if (!request.at(kPrepared)) {
        const Value copy = code.Call(builtin::ds_list_create);
        code.Call(builtin::ds_list_copy, copy, targets);
        code.Call(builtin::array_set, request, kPrepared, 1);
        code.Call(builtin::array_set, request, kTargets, copy);
        code.Call(builtin::ds_list_replace, code.Self(var::link_list), index, request);
        targets = copy;
    }
    return request.at(kEvent);
}

/// Fires every live target of `targets` and takes it off the list; a target that is not live is
/// asked to come back and kept for a later step. The number of targets kept.
int32_t FireTargets(GameCode& code, const Value& targets, const Value& ax, const Value& ay,
                    const Value& event) {
    int32_t kept = 0;
    if (!ListExists(code, targets)) return kept;
    const int32_t number = code.Call(builtin::floor, event).int32();
    while (Value(kept) < code.Call(builtin::ds_list_size, targets)) {
        const Value target = code.Call(builtin::ds_list_find_value, targets, kept);
        if (!code.Call(builtin::instance_exists, target)) {
            ++kept;
            code.Call(builtin::instance_activate_object, target);
            continue;
        }
        code.With(target.int32(), [&] {
            if (ax != kUnsetPosition && ay != kUnsetPosition) {
                code.Self(var::activator_x) = ax;
                code.Self(var::activator_y) = ay;
            }
            code.Call(builtin::event_user, number);
        });
        code.Call(builtin::ds_list_delete, targets, kept);
    }
    return kept;
}

/// Whether the list of a queued request is the holder's: a plain request hands its list over, a
/// five-element one only owns the copy it has made.
bool HolderOwnsList(const GameCode& code, const Value& request) {
    return !IsFiveElementRequest(code, request) || request.at(kPrepared);
}

} // namespace

// scr_link_activate(list, x, y [, copied, event]): queues the activation of the targets in `list`
// with the link holder. With three arguments the holder takes the list over, so the caller lets go
// of it: its linked_with no longer names it, and nothing of the caller frees it behind the holder.
RValue& scr_link_activate(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_link_activate", self, other, argc, args);
    code.Line(1);
    const Value list = code.Argument(0);
    if (list == -1) return code.Return(result, 0);
    code.Line(2);
    if (!code.Call(builtin::instance_exists, obj::obj_link_holder)) {
        // Outside a level made by the loader there is no queue: the request is dropped.
        code.Call(builtin::show_debug_message, "[Warning] No link holder: link activation dropped");
        return code.Return(result, 0);
    }
    const Value request = code.Call(builtin::array_create, argc);
    for (int32_t i = 0; i < argc; ++i) {
        code.Call(builtin::array_set, request, i, code.Argument(i));
    }
    code.Call(builtin::ds_list_add, code.On(obj::obj_link_holder, var::link_list), request);
    code.Line(3);
    if (argc == kPlainRequestLength && self != nullptr && code.Self(var::linked_with) == list)
        code.Self(var::linked_with) = -1;
    return code.Return(result, 0);
}

void obj_link_holder_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_link_holder_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_link_holder_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_link_holder_Create_0", self, other);
    code.Line(1);
    code.Self(var::link_list) = code.Call(builtin::ds_list_create);
}

// Works off the queue; requests appended while it runs (a target that fires links of its own)
// are reached in the same scan.
void obj_link_holder_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_link_holder_Step_0", self, other);
    code.Line(1);
    if (code.Global(var::pause) > 0) return;
    code.Line(2);
    const Value queue = code.Self(var::link_list);
    int32_t i = 0;
    while (Value(i) < code.Call(builtin::ds_list_size, queue)) {
        Value request = code.Call(builtin::ds_list_find_value, queue, i);
        Value targets = request.at(kTargets);
        const Value event = IsFiveElementRequest(code, request) ? PrepareRequest(code, i, request, targets)
                                                                : Value(kActivationEvent);
        code.Line(3);
        if (FireTargets(code, targets, request.at(kActivatorX), request.at(kActivatorY), event) > 0) {
            ++i;
            continue;
        }
        code.Line(4);
        if (ListExists(code, targets)) code.Call(builtin::ds_list_destroy, targets);
        code.Call(builtin::ds_list_delete, queue, i);
    }
}

// Frees the lists the holder owns; a request never scanned still names its activator's own list,
// which is not the holder's to free.
void obj_link_holder_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_link_holder_CleanUp_0", self, other);
    code.Line(1);
    const Value queue = code.Self(var::link_list);
    const Value queued = code.Call(builtin::ds_list_size, queue);
    for (int32_t i = 0; Value(i) < queued; ++i) {
        const Value request = code.Call(builtin::ds_list_find_value, queue, i);
        const Value targets = request.at(kTargets);
        if (HolderOwnsList(code, request) && ListExists(code, targets))
            code.Call(builtin::ds_list_destroy, targets);
    }
    code.Line(2);
    code.Call(builtin::ds_list_destroy, queue);
    code.Line(3);
    code.Call(builtin::show_debug_message,
              "Links cleared for " + code.Call(builtin::string, queued) + " list's");
}

} // namespace vornak::game
