#pragma once

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

/// What the modifiers share: each finds the instance it was placed on by meeting it, with its own
/// mask, at the position the record stored for it.
namespace vornak::game::modifiers {

/// The instance of the stored object (`connected_child`) that the caller's mask meets at the
/// stored position (`child_x`, `child_y`), or noone.
inline Value AttachedInstance(const GameCode& code) {
    return code.Call(builtin::instance_place, code.Self(var::child_x), code.Self(var::child_y),
                     code.Self(var::connected_child));
}

/// Whether `target`'s object is a direct child of the enemy parent (further ancestors do not count).
inline bool IsDirectEnemy(const GameCode& code, const Value& target) {
    return code.Call(builtin::object_get_parent, code.On(target.int32(), var::object_index)) ==
           obj::obj_enemy_parent;
}

/// The wait a chain member carries: only path modifiers hold one.
inline Value WaitOf(const GameCode& code, const Value& member) {
    if (code.On(member.int32(), var::object_index) != obj::obj_mod_path) return Value(0);
    return code.On(member.int32(), var::my_speed);
}

} // namespace vornak::game::modifiers
