#include "game/editor/modifiers/modifier_target.h"
#include "game/interactables/world_object.h"

// The linker joins two attachment chains: it finds what it stands on, the lowest linker of a run
// hands the chain's origin to the linkers above it, and the topmost linker ties its origin to the
// origin of the nearest other chain.
namespace vornak::game {
namespace {

/// Where the linker and what it stands on wait while the nearest other linker is searched.
constexpr double kOutOfTheWay = -999;

bool IsLinker(const GameCode& code, const Value& instance) {
    return code.On(instance.int32(), var::object_index) == obj::obj_mod_linker;
}

/// Every linker above this one takes its origin, so the top of any stack holds it; a circle
/// ends the walk.
void HandOnOrigin(const GameCode& code) {
    const Value origin = code.Self(var::connected_origin);
    const Value visited = code.Call(builtin::ds_list_create);
    code.Call(builtin::ds_list_add, visited, code.Self(var::id));
    Value n = code.Self(var::connected_parent);
    while (n != kNoone && code.Call(builtin::instance_exists, n) && IsLinker(code, n)) {
        if (code.Call(builtin::ds_list_find_index, visited, n) != -1) {
            code.Call(builtin::show_debug_message, "Oh shit man, that was close..");
            break;
        }
        code.On(n.int32(), var::connected_origin) = origin;
        code.Call(builtin::ds_list_add, visited, n);
        n = code.On(n.int32(), var::connected_parent);
    }
    code.Call(builtin::ds_list_destroy, visited);
}

/// The linker nearest to where this one stood, this one and what it stands on taken out of the
/// search.
Value NearestOtherLinker(const GameCode& code) {
    const Value child = code.Self(var::connected_child);
    if (code.Call(builtin::instance_exists, child)) {
        code.On(child.int32(), var::x) = kOutOfTheWay;
        code.On(child.int32(), var::y) = kOutOfTheWay;
    }
    code.Self(var::x) = kOutOfTheWay;
    code.Self(var::y) = kOutOfTheWay;
    const Value nearest = code.Call(builtin::instance_nearest, code.Self(var::xprevious),
                                    code.Self(var::yprevious), obj::obj_mod_linker);
    code.Self(var::x) = code.Self(var::xprevious);
    code.Self(var::y) = code.Self(var::yprevious);
    return nearest;
}

} // namespace

void obj_mod_linker_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_mod_linker_PreCreate_0", self, other);
}

void obj_mod_linker_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_linker_Create_0", self, other);
    code.Line(1);
    code.Self(var::connected_child) = kNoone;
    code.Self(var::child_x) = 0;
    code.Self(var::child_y) = 0;
    code.Self(var::connected_parent) = kNoone;
    code.Self(var::connected_origin) = kNoone;
    code.Line(2);
    code.Self(var::alarm, 0) = 1;
}

// A linker that reported a fault stays, for its marker to point at.
void obj_mod_linker_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_linker_Alarm_0", self, other);
    code.Line(1);
    if (!code.Self(var::in_error)) code.Call(builtin::instance_destroy);
}

// User event 0: the instance it stands on learns of it.
void obj_mod_linker_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_linker_Other_10", self, other);
    code.Line(1);
    if (code.Self(var::connected_child) == kNoone) return;
    code.Line(2);
    const Value child = modifiers::AttachedInstance(code);
    code.Self(var::connected_child) = child;
    code.Line(3);
    if (child != kNoone) {
        code.On(child.int32(), var::connected_parent) = code.Self(var::id);
    } else {
        code.Call(builtin::show_debug_message, "Noone child?");
    }
}

// User event 2: a linker standing on a non-linker is its chain's origin's keeper.
void obj_mod_linker_Other_12(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_linker_Other_12", self, other);
    code.Line(1);
    const Value child = code.Self(var::connected_child);
    if (child == kNoone || !code.Call(builtin::instance_exists, child) || IsLinker(code, child)) return;
    code.Line(2);
    code.Self(var::connected_origin) = child;
    code.Line(3);
    HandOnOrigin(code);
}

// User event 1: the top linker of a chain joins its origin to the nearest other chain's.
void obj_mod_linker_Other_11(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_mod_linker_Other_11", self, other);
    code.Line(1);
    const Value origin = code.Self(var::connected_origin);
    if (code.Self(var::connected_parent) != kNoone || origin == code.Self(var::id)) return;
    code.Line(2);
    code.Call(builtin::show_debug_message, "Trying to find the missing link...");
    code.Line(3);
    if (!code.Call(builtin::instance_exists, origin)) {
        code.Script(scr_editor_error, "Origin of the connection is invalid");
        return;
    }
    code.Line(4);
    const Value m = NearestOtherLinker(code);
    code.Line(7);
    code.Call(builtin::show_debug_message, code.Call(builtin::string, code.Self(var::x)) + "/" +
                                               code.Call(builtin::string, code.Self(var::y)) + " | " +
                                               code.Call(builtin::string, code.On(m.int32(), var::x)) + "/" +
                                               code.Call(builtin::string, code.On(m.int32(), var::y)));
    code.Line(8);
    // m is never noone: this linker itself is found when no other is nearer
    const Value o = code.On(m.int32(), var::connected_origin);
    if (!code.Call(builtin::instance_exists, o) || o == origin) {
        code.Script(scr_editor_error, "Linker connection failed");
        return;
    }
    code.Line(9);
    code.On(m.int32(), var::connected_parent) = code.Self(var::id);
    code.On(origin.int32(), var::connected_child) = o;
    code.On(o.int32(), var::connected_parent) = origin;
}

} // namespace vornak::game
