#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// An object that remembers the language that was current when it was made.
namespace vornak::game {

// correct_language = global.language
void obj_language_holder_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_language_holder_Create_0", self, other);
    code.Line(1);
    code.Self(var::correct_language) = code.Global(var::language);
}

// event_inherited()
void obj_language_holder_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_language_holder_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

} // namespace vornak::game
