/*
 * Wraps the game's calls so that world objects are keyed, queued and faded in one way. The
 * functions act through the GameCode they are handed; only InheritPreCreate opens its own.
 * StandStill computes my_depth once and QueueSprite reads it back later, so an object that moves
 * must set it again, while QueueReadable works out its key at each call.
 */
#include "game/interactables/world_object.h"

#include "game/boot/boot_handlers.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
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
    return code.Call(builtin::string, code.Self(var::x)) + "." +
           code.Call(builtin::string, code.Self(var::y));
}

// Kind "Door" at (64, 128) gives "Door64.128". Two objects of one kind on the same spot share a
// key, and a moved object no longer has the key it saved under.
Value WorldObject_StateKey(const GameCode& code, const char* kind) {
    return Value(kind) + WorldObject_Position(code);
}

void WorldObject_StandStill(GameCode& code) {
    code.Line(1);
    code.Script(scr_shadow_create);
    code.Line(2);
    code.Self(var::my_depth) = DrawQueue_Key(code.Self(var::y), code.Self(var::x));
    code.Line(3);
    code.Self(var::image_speed) = 0;
    code.Self(var::image_index) = 0;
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

void WorldObject_QueueReadable(const GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // At x = 1024, y = 300 the key is 300 + 5 = 305, queued here as 297.
    code.Script(scr_draw, DrawQueue_Key(y, x) - 8, 0, code.Self(var::sprite_index),
                code.Self(var::image_index), x, y, 1, 1, 0, kWhite, code.Global(var::alpha_depth_value));
}

// Stays true from frame 5 on while the act lasts, so a caller that must act once needs its own
// guard. The comparison is >= because image_index can move in fractions, say from 4.8 to 5.2.
// Check that a player exists first, as the tutorial sign does.
bool WorldObject_PlayerLootsNow(const GameCode& code) {
    constexpr double kLootAct = 14;
    constexpr double kTakeFrame = 5;
    return code.On(obj::obj_player, var::current_act) == kLootAct &&
           code.On(obj::obj_player, var::image_index) >= kTakeFrame;
}

void WorldObject_FadeOut(const GameCode& code) {
    // Alpha starts at 1 and loses 0.1 a step; CloseSignBox passes 0.1 and -0.1 to fade in instead.
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), code.Self(var::sprite_index),
                code.Self(var::image_index), 30, 0.1, 1, 1, 1, 0, 0, 0, -1, 0, 0, 1, kWhite, 0.1, 0, 0);
}

} // namespace vornak::game
