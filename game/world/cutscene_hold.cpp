#include "game/world/cutscene_hold.h"

#include "game/boot/boot_handlers.h"
#include "game/facade/number_kind.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

void Cutscene_HoldBySelf(const GameCode& code) {
    code.Global(var::in_cutscene) = 1;
    code.Global(var::cutscene_holder) = code.Self(var::id);
}

// Differs from the script: a scene that holds the player is ended by its own instance alone, so
// an instance gone before it ended its scene (a boss put to sleep by the activation window in his
// intro, or destroyed in it) held the player for good, and every continue of the profile saved
// there held him again. The scene ends with its holder; one that names no holder (a door, a fade)
// is left alone. The player's step asks, before it reads in_cutscene.
void Cutscene_EndIfHolderGone(GameCode& code) {
    const Value holder = code.Global(var::cutscene_holder);
    if (!NumberKind_IsNumber(holder) || holder == kNoone) return;
    if (!Boot_FlagIsTrue(code.Global(var::in_cutscene))) {
        code.Global(var::cutscene_holder) = kNoone;
        return;
    }
    if (code.Call(builtin::instance_exists, holder)) return;
    code.Script(scr_debug_message, "[Warning] Instance " + code.Call(builtin::string, holder) +
                                       ", which held the scene, is gone: the scene ends.");
    code.Global(var::in_cutscene) = 0;
    code.Global(var::cutscene_holder) = kNoone;
}

} // namespace vornak::game
