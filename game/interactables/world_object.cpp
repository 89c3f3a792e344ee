#include "game/interactables/world_object.h"

#include "game/boot/boot_handlers.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

void WorldObject_InheritPreCreate(const char* name, CInstance* self, CInstance* other) {
    GameCode code(name, self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

bool WorldObject_InLoadingScreen(const GameCode& code) {
    return Boot_FlagIsTrue(code.Global(var::in_loading_screen));
}

Value WorldObject_Position(const GameCode& code) {
    return code.Call(builtin::string, code.Self(var::x)) + Value(".") +
           code.Call(builtin::string, code.Self(var::y));
}

Value WorldObject_StateKey(const GameCode& code, const char* kind) {
    return Value(kind) + WorldObject_Position(code);
}

void WorldObject_QueueSprite(const GameCode& code) {
    WorldObject_QueueSpriteAt(code, code.Self(var::my_depth));
}

void WorldObject_QueueSpriteAt(const GameCode& code, const Value& priority) {
    code.Script(scr_draw, priority, 0, code.Self(var::sprite_index), code.Self(var::image_index),
                code.Self(var::x), code.Self(var::y), code.Self(var::image_xscale),
                code.Self(var::image_yscale), 0, kWhite, 1);
}

bool WorldObject_PlayerExists(const GameCode& code) {
    return static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_player));
}

} // namespace vornak::game
